#!/usr/bin/python3
# Generates every picture, bitmap font, the animation file and the splash pictures into a
# resource folder (default: the repository's resources/), then rewrites the art sections
# of MANIFEST and CREDITS there. Deterministic: the same inputs give the same bytes.
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import fonts  # noqa: E402
import manifest  # noqa: E402
import screens  # noqa: E402
import sea  # noqa: E402
import ships  # noqa: E402
import ui  # noqa: E402
from common import save_jpg, save_png  # noqa: E402

SECTION = "art"


def image_builders():
    sheets = ships.ship_sheets()
    head, mouths = screens.pirate_heads()
    builders = {
        "saltreachtitle": screens.saltreachtitle,
        "titleeyeglow": screens.titleeyeglow,
        "smsparkle": screens.sparkles,
        "backdrop": screens.backdrop,
        "dialog": ui.dialog,
        "dialogwood": ui.dialogwood,
        "editbox": ui.editbox,
        "islands": sea.islands,
        "rubble": sea.rubble,
        "whirl": lambda: sea.whirl_sheet("whirl"),
        "buttonstrip": screens.buttonstrip,
        "eyeglow": ui.eyeglow,
        "dialogskull": ui.dialogskull,
        "dbuttonblack": ui.dbuttonblack,
        "greenbar": ui.greenbar,
        "slidertrack": ui.slidertrack,
        "sliderthumb": ui.sliderthumb,
        "unchecked": lambda: ui.checkbox(False),
        "checked": lambda: ui.checkbox(True),
        "optionback": ui.optionback,
        "optionsbutton": ui.optionsbutton,
        "mermaids": ui.mermaids,
        "cannon": sea.cannon,
        "extralife": screens.extralife,
        "bonusback": sea.bonusback,
        "bonuschest": sea.bonuschest,
        "bonusx": sea.bonusx,
        "goodshipwhirl": ships.goodship_whirl,
        "bonusship": screens.bonusship,
        "introscreen": screens.introscreen,
        "introwheels": lambda: screens.wheels_row(True),
        "introbuttons": screens.introbuttons,
        "grid": sea.grid,
        "cannonshadow": sea.cannon_shadow,
        "cannonblast": sea.cannon_blast,
        "wake": sea.wake,
        "wakebright": sea.wake_bright,
        "highscorepanel": ui.highscorepanel,
        "gameover": ui.gameover,
        "dbuttonwood": ui.dbuttonwood,
        "piratehead": lambda: head,
        "pirateeye": ui.pirate_eye,
        "next": ui.next_button,
        "arrowvert": sea.arrowvert,
        "arrowdiag": sea.arrowdiag,
        "crosshair": sea.crosshair,
        "cursorshovel": ui.cursorshovel,
        "difflevel": ui.difflevel,
        "whirlappear": lambda: sea.whirl_sheet("appear"),
        "whirldisappear": lambda: sea.whirl_sheet("disappear"),
        "light": sea.light,
        "internethighscore": ui.internethighscore,
        "enemyarrows": sea.enemy_arrows,
        "grave": sea.grave,
        "dbuttonclear": ui.dbuttonclear,
        "cursor1": ui.cursor1,
        "pointer2": ui.pointer2,
        "overhand": ui.overhand,
        "typer": ui.typer,
    }
    for name, sheet in sheets.items():
        builders[name] = (lambda s=sheet: s)
    for k, m in enumerate(mouths):
        builders["piratemouth%d" % (k + 2)] = (lambda m=m: m)
    return builders


ANIM_BUILDERS = {
    "fxexplode": sea.fx_explode,
    "fxsplash": sea.fx_splash,
    "fxghost": sea.fx_ghost,
    "fxwave": sea.fx_wave,
    "fxsparkle": sea.fx_sparkle,
    "fxpixel": sea.fx_pixel,
    "fxblotch": sea.fx_blotch,
}

CREDITS_HEADER = """Saltreach: where the game's content comes from and under which licences.
All content is original, made by the generators in tools/assets/ (one section each)."""

CREDITS = """Art (pictures, bitmap fonts, animation frames, splash pictures)
Every picture is drawn by the project's own generators in tools/assets/art from
shapes and noise; nothing is copied from outside art. The bitmap fonts are rendered
from these free fonts shipped by Debian:
- Liberation Serif Bold (fonts-liberation2): SIL Open Font License 1.1.
  Used for font1, scorefont and the labels drawn into the pictures.
- DejaVu Sans Bold and DejaVu Sans Condensed Bold (fonts-dejavu-core,
  fonts-dejavu-extra): Bitstream Vera licence with the DejaVu changes (free, permits
  rendering and redistribution). Used for font2, yesno, mediumfont, tutfont and small
  labels in the pictures.
- FreeSerif Bold (fonts-freefont-ttf): GNU GPL 3 or later with the font exception.
  Used for titlefont, the title lettering and banners.
Tools: Python 3 with Pillow (python3-pil) and NumPy (python3-numpy), from Debian.
"""


def replace_section(path, header, body):
    """Rewrites a shared text file: our header, our section, then every other
    generator's section ("# section: NAME" up to the next one) as it was."""
    begin = "# section: %s" % SECTION
    old = open(path).read().split("\n") if os.path.exists(path) else []
    others, current = [], None
    for line in old:
        if line.startswith("# section: "):
            current = None if line.strip() == begin else []
            if current is not None:
                others.append(current)
        if current is not None:
            current.append(line)
    parts = [header.rstrip("\n"), begin + "\n" + body.rstrip("\n")]
    parts += ["\n".join(sec).rstrip("\n") for sec in others]
    text = "\n\n".join(p for p in parts if p)
    with open(path, "w", newline="\n") as f:
        f.write(text + "\n")


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "..", "..", "resources")
    root = os.path.abspath(root)
    for sub in ("images", "data"):
        os.makedirs(os.path.join(root, sub), exist_ok=True)
    builders = image_builders()
    missing = set(manifest.IMAGES) - set(builders)
    if missing:
        raise SystemExit("no generator for: %s" % ", ".join(sorted(missing)))
    for name in manifest.IMAGES:
        img = builders[name]()
        manifest.check_size(manifest.IMAGES, name, img)
        save_png(img, root, "images/%s.png" % name)
    for name, build in ANIM_BUILDERS.items():
        img = build()
        manifest.check_size(manifest.ANIM_IMAGES, name, img)
        save_png(img, root, "images/%s.png" % name)
    with open(os.path.join(root, "data", "anims.txt"), "w", newline="\n") as f:
        f.write(sea.ANIMS_TXT)
    font_sizes = {}

    def note_font(name, img):
        font_sizes[name] = img.size
    fonts.build(root, note_font)
    save_jpg(screens.splash("PELWICK", "games for the curious", "compass", 1), root, "loader_pelwick.jpg")
    save_jpg(screens.splash("HALDEN", "ported to Linux", "anchor", 2), root, "haldenlogo.jpg")
    header, body = manifest.lines(font_sizes)
    replace_section(os.path.join(root, "MANIFEST"), header, body)
    replace_section(os.path.join(root, "CREDITS"), CREDITS_HEADER, CREDITS)


if __name__ == "__main__":
    main()
