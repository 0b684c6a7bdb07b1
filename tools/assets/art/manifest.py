# The size and cell layout of every picture, with the reason the game needs it; the
# generators check their output against this table and write resources/MANIFEST from it.

# name: (width, height, cell width, cell height, cell count, reason)
IMAGES = {
    "saltreachtitle": (640, 480, 640, 480, 1, "title screen drawn whole at (0, 0); eye socket under the glow at (329, 221), version text centred on x 537, loading bar slot at (153, 407, 322, 25), play link at y 375"),
    "titleeyeglow": (18, 90, 18, 15, 6, "eye glow on the title, 6 frames of 18 x 15 stacked downwards, played 0..5..0"),
    "smsparkle": (280, 20, 20, 20, 14, "title sparkle, 14 frames of 20 x 20 in one row, drawn additively"),
    "backdrop": (640, 480, 640, 480, 1, "whole screen: sidebar from x 0 to 172 (button faces at (23, 151), (23, 244), (21, 422), score, ships row y 107, skill window (53, 198, 65, 13), level number, eye window (95, 345, 22, 13)); open sea from x 173 under the board"),
    "dialog": (96, 96, 32, 32, 9, "nine-part frame of the dialogs: 3 x 3 equal cells that tile seamlessly; the dark middle carries red, yellow and white text"),
    "dialogwood": (60, 60, 20, 20, 9, "nine-part wooden frame of the tutorial panel and start hint: 3 x 3 cells of 20 x 20"),
    "editbox": (96, 32, 32, 32, 3, "name entry frame: left end, tiled middle and right end cells of 32 x 32"),
    "pirate": (640, 320, 40, 40, 128, "red pirate (also the ghost ship's shape): 16 headings x 8 frames of 40 x 40, column = heading clockwise from north, row = frame"),
    "goodship": (640, 320, 40, 40, 128, "the player's ship: 16 headings x 8 frames of 40 x 40, column = heading clockwise from north, row = frame"),
    "islands": (168, 84, 42, 42, 8, "islands: 4 surf frames across x 2 looks down, cells of 42 x 42"),
    "rubble": (480, 40, 40, 40, 12, "smouldering wreck, 12 frames of 40 x 40 in one row"),
    "redpirate": (640, 320, 40, 40, 128, "crimson pirate: 16 headings x 8 frames of 40 x 40, column = heading clockwise from north, row = frame"),
    "whirl": (40, 640, 40, 40, 16, "whirlpool spin, 16 frames of 40 x 40 in one column, drawn additively"),
    "monster": (640, 320, 40, 40, 128, "sea serpent: 16 headings x 8 frames of 40 x 40, column = heading clockwise from north, row = frame"),
    "buttonstrip": (131, 216, 131, 36, 6, "sidebar buttons: rows 0-2 hover looks of New Game, Options, Quit; rows 3-5 their pressed looks; 131 x 36 each"),
    "eyeglow": (220, 13, 22, 13, 10, "sidebar eye glow, 10 frames of 22 x 13 in one row, played forward and back"),
    "dialogskull": (40, 40, 40, 40, 1, "skull ornament drawn centred over a dialog's top or bottom edge"),
    "dbuttonblack": (150, 38, 50, 12, 9, "nine-part box of the dialog buttons (cells 50 x 12, two spare rows of shadow) and, whole, the face of the help screen's 150 x 38 buttons"),
    "greenbar": (322, 25, 322, 25, 1, "loading bar fill, drawn from the left up to the progress at (153, 407)"),
    "slidertrack": (36, 12, 12, 12, 3, "slider track: left end, tiled middle, right end of 12 x 12"),
    "sliderthumb": (20, 26, 20, 26, 1, "slider thumb, centred on the 32-pixel slider height"),
    "unchecked": (20, 20, 20, 20, 1, "check box, empty, 20 x 20 widget"),
    "checked": (20, 20, 20, 20, 1, "check box, ticked, 20 x 20 widget"),
    "optionback": (380, 363, 380, 363, 1, "options backing panel, loaded but not drawn; the size of the options dialog"),
    "optionsbutton": (96, 34, 32, 11, 9, "nine-part box of the option and level dialog buttons; its height 34 sets their height like the 34-pixel buttons stacked above"),
    "mermaids": (166, 80, 166, 80, 1, "mermaids ornament on the dialog's top edge, drawn at (width / 2 - 83, 0) over a frame that starts at y 55"),
    "cannon": (8, 8, 8, 8, 1, "cannonball, drawn at the square's corner + 16"),
    "extralife": (32, 30, 32, 30, 1, "reserve ship icon on the sidebar at x 128, 93, 58, 23, y 107"),
    "bonusback": (462, 462, 462, 462, 1, "treasure island under the bonus level's 9 x 9 field, drawn at the board's corner"),
    "bonuschest": (60, 30, 30, 30, 2, "chest: frame 0 open with gold, frame 1 still closed, 30 x 30 each"),
    "bonusx": (40, 40, 40, 40, 1, "dug hole, drawn at the square's corner - (5, 7)"),
    "goodshipwhirl": (1240, 40, 40, 40, 31, "the ship spinning into the whirlpool, 31 frames of 40 x 40 in one row"),
    "bluepirate": (640, 320, 40, 40, 128, "blue pirate with twin cannons: 16 headings x 8 frames of 40 x 40, column = heading clockwise from north, row = frame"),
    "bonusship": (126, 120, 126, 120, 1, "extra-life banner picture, drawn centred above the 'EXTRA LIFE!' line"),
    "introscreen": (467, 480, 467, 480, 1, "intro screen beside the sidebar, drawn at (0, 0) of the board area; wheels and buttons sit on it"),
    "introwheels": (355, 115, 118, 115, 3, "pressed looks of the three skill wheels: cuts at x 0, 118, 237 (118, 119, 118 wide)"),
    "introbuttons": (182, 110, 182, 55, 2, "tutorial button (row 0) and play button (row 1) hover/pressed looks, 182 x 55"),
    "grid": (458, 462, 458, 462, 1, "grid of the 11 x 11 squares (42 apart), drawn at (4, 0) of the sea"),
    "cannonshadow": (10, 6, 10, 6, 1, "the cannonball's shadow on the water"),
    "cannonblast": (300, 28, 20, 28, 15, "muzzle flash and smoke, 15 frames of 20 x 28 in one row, drawn additively"),
    "wake": (1024, 64, 64, 32, 32, "wake ripples for the WAKE (row 0) and WAKEDIM (row 1) animations, 16 frames of 64 x 32 each"),
    "wakebright": (1024, 32, 64, 32, 16, "bright wake ring around the ship leaving the whirlpool, 16 frames of 64 x 32 in one row"),
    "highscorepanel": (395, 160, 395, 160, 1, "high-score panel: the all-time table box (rows from baseline 247, x 65 to 260) on dark wood with light badges under the rank numerals at x 65, and today's box (centred on x 345): light under its labels at baselines 251 and 275, dark under the score and name at 305 and 333; drawn at (36, 185)"),
    "gameover": (264, 150, 264, 150, 1, "game-over banner, drawn centred on the board"),
    "dbuttonwood": (90, 30, 30, 10, 9, "nine-part box of the high-score screen's two 370 x 30 buttons"),
    "piratehead": (180, 180, 180, 180, 1, "talking pirate's head in the 200 x 200 widget (bobs up to 8 right, 16 down); eye at (91, 80); closed mouth in the bottom-right 100 x 73 block"),
    "pirateeye": (20, 14, 20, 14, 1, "the head's glowing eye, drawn at (91, 80)"),
    "piratemouth2": (100, 73, 100, 73, 1, "mouth shape 1, replaces the head's bottom-right block from row 107 (180 - 73)"),
    "piratemouth3": (100, 73, 100, 73, 1, "mouth shape 2, replaces the head's bottom-right block from row 107 (180 - 73)"),
    "piratemouth4": (100, 73, 100, 73, 1, "mouth shape 3, replaces the head's bottom-right block from row 107 (180 - 73)"),
    "piratemouth5": (100, 73, 100, 73, 1, "mouth shape 4, replaces the head's bottom-right block from row 107 (180 - 73)"),
    "next": (112, 24, 112, 24, 1, "tutorial NEXT button, drawn inside the clickable NEXT box below the panel"),
    "arrowvert": (31, 41, 31, 41, 1, "move arrow pointing up; the game mirrors and transposes it for the other straight moves (row 0 and column 0 stay empty)"),
    "arrowdiag": (32, 34, 32, 34, 1, "move arrow pointing up-right; mirrored for the other diagonals (rows 1-32 used, column 0 empty)"),
    "crosshair": (26, 26, 26, 26, 1, "aiming crosshair, drawn tinted at the square's corner + 8"),
    "cursorshovel": (32, 32, 32, 32, 1, "shovel cursor of the bonus level; its blade tip is the image centre (the hot spot)"),
    "difflevel": (64, 39, 64, 13, 3, "skill marker: EASY, MEDIUM, HARD rows of 13, seen through the sidebar window (53, 198, 65, 13)"),
    "whirlappear": (40, 640, 40, 40, 16, "whirlpool growing, 16 frames of 40 x 40 in one column, drawn additively"),
    "whirldisappear": (40, 640, 40, 40, 16, "whirlpool shrinking, 16 frames of 40 x 40 in one column, drawn additively"),
    "light": (70, 78, 70, 78, 1, "ghost ship's glow, drawn additively at the ship's corner - (15, 19)"),
    "internethighscore": (320, 200, 320, 200, 1, "internet high-score panel, loaded but not drawn"),
    "enemyarrows": (42, 42, 14, 14, 9, "beginner's step arrows: 3 x 3 cells of 14 x 14, cell (1 - dx, 1 - dy) points along (dx, dy)"),
    "grave": (40, 40, 40, 40, 1, "dug-up grave, drawn at the square's corner - 5"),
    "dbuttonclear": (90, 30, 30, 10, 9, "pale nine-part plate behind the generic dialog's header (its dark header text reads on it)"),
    "cursor1": (32, 32, 32, 32, 1, "pointer cursor; the arrow's tip is the image centre (the hot spot)"),
    "pointer2": (32, 32, 32, 32, 1, "hand cursor; the fingertip is the image centre (the hot spot)"),
    "overhand": (32, 32, 32, 32, 1, "grab cursor; the palm's centre is the image centre (the hot spot)"),
    "typer": (32, 32, 32, 32, 1, "text cursor; the beam's middle is the image centre (the hot spot)"),
}

FONT_REASONS = {
    "font1": "headings, level number, banners",
    "font2": "dialog body text, version, names (104 pixels hold about 10 characters)",
    "titlefont": "large display face for titles and floating scores",
    "scorefont": "sidebar score digits",
    "yesno": "labels of the dialog buttons",
    "mediumfont": "statistics and level-complete lines",
    "tutfont": "small face of the tutorial panel and help notes (longest tutorial line fits 440 pixels)",
}

# The frame images of data/anims.txt that are not among the game's named pictures.
ANIM_IMAGES = {
    "fxexplode": (768, 64, 64, 64, 12, "EXPLODE frames, 12 of 64 x 64"),
    "fxsplash": (320, 40, 40, 40, 8, "SPLASH frames, 8 of 40 x 40"),
    "fxghost": (480, 60, 40, 60, 12, "GHOST frames, 12 of 40 x 60 (a spirit rising)"),
    "fxwave": (480, 16, 48, 16, 10, "WAVE2 frames, 10 of 48 x 16 (a wave crest)"),
    "fxsparkle": (240, 24, 24, 24, 10, "SPARKLE frames, 10 of 24 x 24"),
    "fxpixel": (96, 16, 8, 8, 24, "PIXELLIGHT (row 0) and PIXELDARK (row 1) glints, 12 frames of 8 x 8"),
    "fxblotch": (480, 40, 60, 40, 8, "BLOTCH frames, 8 of 60 x 40 (a darker patch of water)"),
}

SPLASHES = {
    "loader_pelwick": (400, 300, "maker's splash, centred on black in the window"),
    "haldenlogo": (400, 300, "porting partner's splash, centred on black in the window"),
}


def check_size(table, name, img):
    w, h = table[name][0], table[name][1]
    if img.size != (w, h):
        raise SystemExit("%s is %dx%d, the manifest says %dx%d" % (name, img.width, img.height, w, h))


def lines(font_sizes):
    """The manifest's header and this generator's section, as two texts."""
    header = "\n".join([
        "# Saltreach resources: one line per file, tab-separated columns:",
        "# kind  name  file  size(WxH or -)  cell(WxH or -)  cells(count or -)  reason",
        "# Paths are relative to this folder. Images are read as images/NAME (PNG here; an alpha",
        "# companion would be images/_NAME). Font images hold variable-width glyph cells whose",
        "# widths are listed in the metric file; they sum to the image width.",
        "# Each generator owns one section, from its '# section:' line to the next.",
    ])
    out = []

    def row(kind, name, path, size, cell, count, reason):
        out.append("\t".join([kind, name, path, size, cell, count, reason]))

    for name, (w, h, cw, ch, n, reason) in IMAGES.items():
        row("image", name, "images/%s.png" % name, "%dx%d" % (w, h), "%dx%d" % (cw, ch), str(n), reason)
    for name, reason in FONT_REASONS.items():
        w, h = font_sizes[name]
        row("font", name, "images/%s.png" % name, "%dx%d" % (w, h), "-", "94", reason + "; glyphs 33-126")
        row("metrics", name, "data/%s.txt" % name, "-", "-", "-",
            "space width, ascent, then glyph widths summing to the image width")
    for name, (w, h, cw, ch, n, reason) in ANIM_IMAGES.items():
        row("animimage", name, "images/%s.png" % name, "%dx%d" % (w, h), "%dx%d" % (cw, ch), str(n), reason)
    row("anims", "anims", "data/anims.txt", "-", "-", "-",
        "animation definitions: EXPLODE SPLASH GHOST WAKE WAKEDIM WAVE2 SPARKLE PIXELLIGHT PIXELDARK BLOTCH")
    for name, (w, h, reason) in SPLASHES.items():
        row("splash", name, "%s.jpg" % name, "%dx%d" % (w, h), "%dx%d" % (w, h), "1", reason)
    return header, "\n".join(out)
