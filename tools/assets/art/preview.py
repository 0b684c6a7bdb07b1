#!/usr/bin/python3
# Preview of the generated art: contact sheets (every image on a checkerboard with its
# cell grid) and mock screens composed at the coordinates the game draws things at.
# Usage: preview.py RESOURCES OUTDIR
import os
import sys

import numpy as np
from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import manifest  # noqa: E402

RES = OUT = None
_cache = {}


def img(name):
    if name not in _cache:
        _cache[name] = Image.open(os.path.join(RES, "images", name + ".png")).convert("RGBA")
    return _cache[name]


def ghostly(name):
    """The ghost ship's picture as the board makes it from a ship sheet: every pixel a
    blue-white as light as it was, at 200/255 of its opacity."""
    key = name + ":ghostly"
    if key not in _cache:
        a = np.array(img(name), np.float32)
        light = np.floor((77 * a[..., 0] + 150 * a[..., 1] + 29 * a[..., 2]) / 256) / 255
        t = np.clip(0.15 + light * 1.25, 0, 1)[..., None] ** 0.8
        dim, pale = np.array([96, 130, 165.0]), np.array([236, 248, 255.0])
        out = np.dstack([dim + (pale - dim) * t, np.round(a[..., 3] * 200 / 255)])
        _cache[key] = Image.fromarray(np.round(out).astype(np.uint8), "RGBA")
    return _cache[key]


# --- a tiny model of the game's drawing -------------------------------------------------

class Screen:
    def __init__(self, w=640, h=480):
        self.im = Image.new("RGBA", (w, h), (0, 0, 0, 255))
        self.tx = self.ty = 0
        self.clip = (0, 0, w, h)

    def draw(self, image, x, y, src=None, additive=False, tint=None):
        if src is not None:
            sx, sy, sw, sh = src
            image = image.crop((sx, sy, sx + sw, sy + sh))
        x += self.tx
        y += self.ty
        cx, cy, cw, ch = self.clip
        x0, y0 = max(x, cx), max(y, cy)
        x1, y1 = min(x + image.width, cx + cw), min(y + image.height, cy + ch)
        if x1 <= x0 or y1 <= y0:
            return
        part = np.array(image.crop((x0 - x, y0 - y, x1 - x, y1 - y)), np.float32)
        if tint is not None:
            part *= np.array(tint, np.float32) / 255.0
        base = np.array(self.im, np.float32)
        reg = base[y0:y1, x0:x1, :3]
        a = part[:, :, 3:4] / 255.0
        if additive:
            reg = reg + part[:, :, :3] * a
        else:
            reg = reg * (1 - a) + part[:, :, :3] * a
        base[y0:y1, x0:x1, :3] = np.clip(reg, 0, 255)
        self.im = Image.fromarray(base.astype(np.uint8), "RGBA")

    def clipped(self, x, y, w, h, fn):
        old = self.clip
        cx, cy, cw, ch = old
        nx, ny = max(cx, x + self.tx), max(cy, y + self.ty)
        nw = min(cx + cw, x + self.tx + w) - nx
        nh = min(cy + ch, y + self.ty + h) - ny
        self.clip = (nx, ny, max(0, nw), max(0, nh))
        fn()
        self.clip = old

    def box(self, image, x, y, w, h):
        cw, ch = image.width // 3, image.height // 3

        def cell(i, j):
            return (i * cw, j * ch, cw, ch)
        n = (w - 2 * cw + cw - 1) // cw
        m = (h - 2 * ch + ch - 1) // ch
        self.draw(image, x, y, cell(0, 0))
        self.draw(image, x + w - cw, y, cell(2, 0))
        self.draw(image, x, y + h - ch, cell(0, 2))
        self.draw(image, x + w - cw, y + h - ch, cell(2, 2))

        def edges_h():
            for k in range(n):
                self.draw(image, x + cw + k * cw, y, cell(1, 0))
                self.draw(image, x + cw + k * cw, y + h - ch, cell(1, 2))

        def edges_v():
            for k in range(m):
                self.draw(image, x, y + ch + k * ch, cell(0, 1))
                self.draw(image, x + w - cw, y + ch + k * ch, cell(2, 1))

        def centre():
            for k in range(n):
                for l in range(m):
                    self.draw(image, x + cw + k * cw, y + ch + l * ch, cell(1, 1))
        self.clipped(x + cw, y, w - 2 * cw, h, edges_h)
        self.clipped(x, y + ch, w, h - 2 * ch, edges_v)
        self.clipped(x + cw, y + ch, w - 2 * cw, h - 2 * ch, centre)


class Font:
    def __init__(self, name):
        words = open(os.path.join(RES, "data", name + ".txt")).read().split()
        self.space, self.ascent = int(words[0]), int(words[1])
        self.rects, x = {}, 0
        for i in range(2, len(words) - 1, 2):
            w = int(words[i + 1])
            self.rects[words[i]] = (x, w)
            x += w
        self.image = img(name)

    def width(self, text):
        return sum(self.space if c == " " else self.rects.get(c, (0, 0))[1] for c in text)

    def write(self, scr, x, y, text, colour, centre=False):
        if centre:
            x -= self.width(text) // 2
        for c in text:
            if c == " ":
                x += self.space
                continue
            gx, gw = self.rects.get(c, (0, 0))
            if gw:
                scr.draw(self.image, x, y - self.ascent, (gx, 0, gw, self.image.height), tint=colour + (255,))
            x += gw


def cell(scr, sheet, col, row, x, y, w=40, h=40, additive=False, tint=None):
    scr.clipped(x, y, w, h, lambda: scr.draw(img(sheet), x - col * w, y - row * h, additive=additive, tint=tint))


# --- mock screens -----------------------------------------------------------------------

def sidebar(scr, score, lives, level, skill, eye):
    f1, sf = Font("font1"), Font("scorefont")
    scr.draw(img("backdrop"), 0, 0, (0, 0, 173, 480))
    for i in range(1, 5):
        if i < lives:
            scr.draw(img("extralife"), 128 - 35 * (i - 1), 107)
    f1.write(scr, 89, 338, "%d" % level, (255, 0, 0), centre=True)
    scr.clipped(95, 345, 22, 13, lambda: scr.draw(img("eyeglow"), 95 - 22 * eye, 345))
    scr.clipped(53, 198, 65, 13, lambda: scr.draw(img("difflevel"), 54, 211 - 13 * skill))
    sf.write(scr, 85, 97, "%d" % score, (255, 255, 255), centre=True)


def pirate(scr, mouth, glow):
    head = img("piratehead")
    scr.draw(head, 142 + 4, 10 + 8)
    if mouth:
        m = img("piratemouth%d" % (mouth + 1))
        dw, dh = head.width - m.width, head.height - m.height
        scr.draw(m, 146 + dw, 18 + dh)
    if glow:
        scr.draw(img("pirateeye"), 146 + 91, 18 + 80)


def board_game(scr):
    scr.draw(img("backdrop"), 173, 0, (173, 0, 467, 480))
    scr.tx, scr.ty = 173, 12
    scr.draw(img("grid"), 4, 0)
    X = lambda c: c * 42  # noqa: E731
    for (c, r, t, f) in ((0, 0, -1, 3), (10, 10, 5, 0), (0, 10, -1, 9)):
        sheet = "whirl" if t < 0 else "whirlappear"
        fr = f if t < 0 else t
        scr.clipped(X(c), X(r), 40, 40, lambda s=sheet, c=c, r=r, fr=fr: scr.draw(img(s), X(c), X(r) - 40 * fr, additive=True))
    for (c, r, look, f) in ((3, 3, 1, 0), (7, 2, 2, 1), (5, 8, 1, 2), (8, 6, 2, 3)):
        scr.clipped(X(c) - 2, X(r) - 2, 42, 42, lambda c=c, r=r, look=look, f=f: scr.draw(
            img("islands"), X(c) - 42 * f - 2, X(r) - 42 * look + 40))
    for (c, r, f) in ((2, 6, 0), (6, 3, 5)):
        scr.clipped(X(c), X(r), 40, 40, lambda c=c, r=r, f=f: scr.draw(img("rubble"), X(c) - 40 * f, X(r)))
    cell(scr, "goodship", 2, 1, X(5), X(5))
    for (sheet, c, r, h, f) in (("pirate", 2, 2, 6, 0), ("redpirate", 8, 3, 11, 3), ("bluepirate", 9, 8, 13, 5),
                                ("monster", 1, 9, 3, 2)):
        cell(scr, sheet, h, f, X(c), X(r))
    # the ghost ship: glow, then a pale copy of the pirate's shape
    gx, gy = X(6), X(9)
    scr.draw(img("light"), gx - 15, gy - 19 + 2, additive=True, tint=(255, 255, 255, 100))
    scr.clipped(gx, gy + 2, 40, 40, lambda: scr.draw(ghostly("pirate"), gx - 15 * 40, gy + 2))
    # broadside: flashes, a ball and its shadow, an explosion and a splash
    for j, dy in enumerate((-19, -11, -1)):
        c = 10 - 3 * j
        scr.clipped(X(5) + 13 + 10, X(5) + c + dy, 20, 28,
                    lambda c=c, dy=dy: scr.draw(img("cannonblast"), X(5) + 13 + 20 * c - 270, X(5) + c + dy, additive=True))
    scr.draw(img("cannon"), X(6) + 20 - 21 + 16, X(5) - 6 + 16)
    scr.draw(img("cannonshadow"), X(6) + 20 - 21 + 16, X(5) + 32)
    scr.draw(img("fxexplode"), X(8) + 20 - 32, X(3) + 20 - 32, (64 * 3, 0, 64, 64), additive=True)
    scr.draw(img("fxsplash"), X(3) + 18 - 20, X(5) + 18 - 20, (40 * 2, 0, 40, 40), additive=True)
    scr.draw(img("wake"), X(5) + 20 - 32, X(4) + 20, (64 * 4, 0, 64, 32), additive=True)
    scr.draw(img("fxwave"), 300 - 47, 120 - 8 + 4, (48 * 4, 0, 48, 16))
    scr.draw(img("fxblotch"), 120 - 30, 410 - 40 + 1, (60 * 3, 0, 60, 40))
    # move arrows around the ship and the beginner's enemy arrows
    scr.clipped(X(5), X(4), 42, 42, lambda: scr.draw(img("arrowvert"), X(5) + 4, X(4)))
    scr.clipped(X(6), X(4), 42, 42, lambda: scr.draw(img("arrowdiag"), X(6), X(4) + 4))
    scr.clipped(X(3) + 12, X(2) + 12 - 14, 14, 14, lambda: scr.draw(img("enemyarrows"), X(3) - 2 - 14 + 14, X(2) - 2 - 14 + 14 - 14))
    scr.draw(img("crosshair"), X(4) + 8, X(5) + 8, tint=(255, 200, 0, 255))
    tf = Font("titlefont")
    tf.write(scr, X(8) + 3, X(3), "20", (255, 255, 0))
    scr.tx = scr.ty = 0


def mock_game(scr):
    board_game(scr)
    sidebar(scr, 12340, 4, 7, 2, 6)
    pirate(scr, 2, True)


def mock_dialog(scr):
    mock_game(scr)
    x, y, w, h = 193, 50, 425, 320
    scr.tx, scr.ty = x, y
    scr.box(img("dialog"), 0, 55, w, h - 55)
    scr.draw(img("mermaids"), w // 2 - 83, 0)
    scr.draw(img("dialogskull"), w // 2 - 20, h - 31)
    tf, mf, f2 = Font("titlefont"), Font("mediumfont"), Font("font2")
    tf.write(scr, w // 2, 115, "LEVEL 7 COMPLETE", (255, 255, 255), centre=True)
    mf.write(scr, w // 2, 160, "Pirates Sunk: 6 Bonus Points: 60", (255, 194, 0), centre=True)
    mf.write(scr, w // 2, 192, "Your Rank: Sailor", (255, 194, 0), centre=True)
    mf.write(scr, w // 2, 224, "Next rank at 6000", (211, 152, 0), centre=True)
    bh = img("optionsbutton").height
    scr.box(img("optionsbutton"), 38, h - 38 - bh, w - 76, bh)
    label = "Click here to start next level!"
    f2.write(scr, w // 2 + 0, h - 38 - bh + (bh + 13 - 13 // 6 - 1) // 2, label, (224, 183, 40), centre=True)
    scr.tx = scr.ty = 0
    # a confirmation dialog with black buttons beside it, framework style
    x, y, w, h = 20, 300, 316, 160


def mock_options(scr):
    mock_game(scr)
    x, y, w, h = 215, 50, 380, 363
    scr.tx, scr.ty = x, y
    scr.box(img("dialog"), 0, 55, w, h - 55)
    scr.draw(img("mermaids"), w // 2 - 83, 0)
    scr.draw(img("dialogskull"), w // 2 - 20, h - 31)
    f1, f2 = Font("font1"), Font("font2")
    f1.write(scr, 100, 115, "~OPTIONS~", (255, 0, 0))
    f2.write(scr, 48, 143, "Music", (255, 255, 0))
    f2.write(scr, 48, 175, "Sound Fx", (255, 255, 0))
    for sy, v in ((123, 0.7), (155, 0.4)):
        tr, th = img("slidertrack"), img("sliderthumb")
        sw = w - 192
        ty = (32 - tr.height) // 2
        w3 = tr.width // 3
        scr.draw(tr, 152, sy + ty, (0, 0, w3, tr.height))
        for k in range((sw - w3 - 1) // w3):
            scr.clipped(152 + w3, sy + ty, sw - 2 * w3, tr.height,
                        lambda k=k: scr.draw(tr, 152 + w3 + k * w3, sy + ty, (w3, 0, w3, tr.height)))
        scr.draw(tr, 152 + sw - w3, sy + ty, (2 * w3, 0, w3, tr.height))
        scr.draw(th, 152 + int(v * (sw - th.width)), sy + (32 - th.height) // 2)
    scr.draw(img("checked"), 48, 193)
    scr.draw(img("unchecked"), 176, 193)
    f2.write(scr, 48 + 28, 193 + 14, "Fullscreen", (255, 255, 0))
    f2.write(scr, 176 + 28, 193 + 14, "Custom Cursors", (255, 255, 0))
    ob = img("optionsbutton")
    bh = ob.height
    B = h - 38 - bh
    L = 38
    g = (w - 76 - 12) // 3
    for (bx, bw, by, label) in ((L, g - 6, B - 68, "Help"), (L + g - 6, g + 15, B - 68, "High Scores"),
                                (L, w - 76, B - 34, "More games on the web"), (L, w - 76, B, "DONE")):
        scr.box(ob, bx, by, bw, 34)
        f2.write(scr, bx + bw // 2, by + 22, label, (224, 183, 40), centre=True)
    scr.tx = scr.ty = 0
    # an SRDialog with black YES/NO buttons
    x, y, w, h = 237, 380, 316, 96


def mock_title(scr):
    scr.draw(img("saltreachtitle"), 0, 0)
    scr.draw(img("greenbar"), 153, 407, (0, 0, 230, 25))
    f2, f1 = Font("font2"), Font("font1")
    f2.write(scr, 537, 221, "Version 1.0.0", (255, 255, 255), centre=True)
    scr.draw(img("titleeyeglow"), 329, 221, (0, 5 * 15, 18, 15))
    r = np.random.RandomState(3)
    for i in range(25):
        scr.draw(img("smsparkle"), int(r.randint(19, 614)), int(r.randint(7, 104)), (20 * (i % 14), 0, 20, 20), additive=True)
    f1.write(scr, 320, 375 + 18, "CLICK HERE TO PLAY!", (255, 255, 0), centre=True)


def mock_intro(scr):
    scr.draw(img("backdrop"), 0, 0, (0, 0, 173, 480))
    scr.tx = 173
    scr.draw(img("introscreen"), 0, 0)
    tf, f2 = Font("titlefont"), Font("font2")
    tf.write(scr, 298, 39, "WELCOME TO", (255, 255, 255), centre=True)
    tf.write(scr, 298, 67, "SALTREACH", (255, 255, 255), centre=True)
    f2.write(scr, 298, 97, "First time players should try", (255, 255, 0), centre=True)
    f2.write(scr, 298, 117, "the TUTORIAL before playing.", (255, 255, 0), centre=True)
    scr.draw(img("introwheels"), 173, 249, (118, 0, 119, 115))
    scr.draw(img("introbuttons"), 238, 371, (0, 55, 182, 55))
    scr.tx = 0
    sidebar(scr, 0, 3, 0, 2, 3)
    for (label, bx, by, row) in (("NEW GAME", 23, 151, 0),):
        scr.draw(img("buttonstrip"), bx, by, (0, 36 * row, 131, 36))
    scr.draw(img("buttonstrip"), 21, 422, (0, 180, 131, 36))
    pirate(scr, 3, False)
    scr.draw(img("cursor1"), 400 - 16, 300 - 16)


def mock_tutorial(scr):
    scr.draw(img("backdrop"), 173, 0, (173, 0, 467, 480))
    scr.tx, scr.ty = 173, 12
    scr.draw(img("grid"), 4, 0)
    cell(scr, "goodship", 4, 0, 5 * 42, 5 * 42)
    cell(scr, "redpirate", 12, 1, 3 * 42, 2 * 42)
    for c, r in ((2, 5), (7, 2), (8, 5)):
        cell(scr, "pirate", 12, 2, c * 42, r * 42)
    scr.box(img("dialogwood"), 0, 0, 467 - 4, 84)
    tu = Font("tutfont")
    for y, t in ((22, "Pirates always take the most direct path towards you, even if it"),
                 (43, "causes them to collide with an island, a shipwreck, or another"),
                 (64, "pirate! Move to the east now to lure the pirate into the reefs.")):
        tu.write(scr, 12, y, t, (255, 255, 0))
    scr.draw(img("next"), 8 * 42 + 2, 2 * 42 + 4)
    scr.tx, scr.ty = 0, 0
    sidebar(scr, 150, 3, 1, 1, 0)
    scr.draw(img("pointer2"), 430 - 16, 110 - 16)


def mock_bonus(scr):
    scr.draw(img("backdrop"), 173, 0, (173, 0, 467, 480))
    scr.tx, scr.ty = 173, 12
    scr.draw(img("bonusback"), 0, 0)
    f1 = Font("font1")
    for (c, r, v) in ((3, 3, 0), (4, 3, 1), (5, 3, 2), (4, 4, 3), (6, 6, 100), (2, 7, 99)):
        X, Y = (c + 1) * 42, (r + 1) * 42
        if v == 100:
            scr.draw(img("grave"), X - 5, Y - 5)
        elif v == 99:
            scr.clipped(X, Y, 30, 30, lambda X=X, Y=Y: scr.draw(img("bonuschest"), X, Y))
        else:
            scr.draw(img("bonusx"), X - 5, Y - 7)
            if v:
                f1.write(scr, X + 16, Y + 25, "%d" % v, (255, 0, 0), centre=True)
    scr.draw(img("fxghost"), 7 * 42 + 15 - 20, 7 * 42 + 15 - 30 - 4, (40 * 4, 0, 40, 60), additive=True)
    scr.draw(img("fxsparkle"), 3 * 42 + 12, 8 * 42 + 6, (24 * 3, 0, 24, 24), additive=True)
    f1.write(scr, 467 // 2, 30, "The Treasure is", (255, 255, 0), centre=True)
    f1.write(scr, 467 // 2, 480 - 30, "to the Southeast", (255, 255, 0), centre=True)
    scr.tx = scr.ty = 0
    sidebar(scr, 4520, 5, 10, 3, 9)
    scr.draw(img("cursorshovel"), 330 - 16, 260 - 16)


def mock_gameover(scr):
    board_game(scr)
    sidebar(scr, 8800, 1, 12, 2, 2)
    scr.tx = 173
    scr.draw(img("bonusship"), 467 // 2 - 63, 480 // 2 - 73 - 120)
    Font("font1").write(scr, 467 // 2, 480 // 2 + 63 - 120, "EXTRA LIFE!", (255, 255, 0), centre=True)
    scr.draw(img("gameover"), 467 // 2 - 132, 480 // 2 - 75 + 60)
    scr.tx = 0


def mock_highscore(scr):
    scr.draw(img("backdrop"), 173, 0, (173, 0, 467, 480))
    scr.tx = 173
    scr.draw(img("grid"), 4, 12)
    scr.box(img("dialog"), 20, 20, 467 - 40, 480 - 40)
    scr.draw(img("highscorepanel"), 36, 185)
    mf, f2 = Font("mediumfont"), Font("font2")
    for i, (n, s) in enumerate((("Anvers", 1000), ("Brisk", 900), ("Corran", 800), ("Dunmore", 700), ("Farrow", 600))):
        mf.write(scr, 65, 247 + 20 * i, "%d." % (i + 1), (0, 0, 0))
        mf.write(scr, 83, 247 + 20 * i, n, (150, 30, 30))
        t = "%d" % s
        mf.write(scr, 260 - mf.width(t), 247 + 20 * i, t, (200, 60, 40))
    for y, t, c in ((251, "Today's", (108, 0, 0)), (275, "Top Score:", (108, 0, 0)), (305, "1200", (252, 0, 10)),
                    (333, "Blackbeard", (250, 0, 0))):
        mf.write(scr, 345, y, t, c, centre=True)
    for dy, label in ((356, "Submit to Internet High Score List"), (388, "Click Here to Start a New Game!")):
        scr.box(img("dbuttonwood"), 467 // 2 - 185, dy, 370, 30)
        f2.write(scr, 467 // 2, dy + 20, label, (255, 226, 60), centre=True)
    mf.write(scr, 170, 68 + 13 + 10, "Total Game Time", (207, 184, 0))
    scr.tx = 0
    sidebar(scr, 1200, 0, 9, 2, 5)
    # a confirmation dialog in the framework's style with black buttons
    x, y, w, h = 237, 60, 316, 150
    scr.tx, scr.ty = x, y
    scr.box(img("dialog"), 0, 0, w, h)
    scr.draw(img("dialogskull"), w // 2 - 20, 0)
    f1, yn = Font("font1"), Font("yesno")
    f1.write(scr, w // 2, 38 + 20, "Quit Game", (102, 92, 56), centre=True)
    f2.write(scr, w // 2, 84, "Do you really want to quit?", (243, 180, 77), centre=True)
    bw = (w - 76 - 8) // 2
    for bx, label in ((38, "YES"), (38 + bw + 8, "NO")):
        scr.box(img("dbuttonblack"), bx, h - 38 - 38, bw, 38)
        yn.write(scr, bx + bw // 2, h - 38 - 38 + 24, label, (224, 183, 40), centre=True)
    scr.tx = scr.ty = 0


# --- contact sheets ---------------------------------------------------------------------

def checker(w, h, s=8):
    y, x = np.mgrid[0:h, 0:w]
    v = np.where(((x // s) + (y // s)) % 2 == 0, 200, 150).astype(np.uint8)
    return Image.fromarray(np.stack([v, v, v, np.full_like(v, 255)], axis=2), "RGBA")


def contact(names, table, path, scale=2, width=1600):
    tiles = []
    for n in names:
        im = img(n)
        w, h, cw, ch = table[n][0], table[n][1], table[n][2], table[n][3]
        big = im.resize((im.width * scale, im.height * scale), Image.NEAREST)
        bg = checker(big.width, big.height)
        bg.alpha_composite(big)
        d = ImageDraw.Draw(bg)
        if (cw, ch) != (w, h):
            for x in range(0, w + 1, cw):
                d.line([(x * scale, 0), (x * scale, big.height)], fill=(255, 0, 255, 255))
            for y in range(0, h + 1, ch):
                d.line([(0, y * scale), (big.width, y * scale)], fill=(255, 0, 255, 255))
        label = Image.new("RGBA", (bg.width, 14), (40, 40, 40, 255))
        ImageDraw.Draw(label).text((2, 1), "%s %dx%d" % (n, w, h), fill=(255, 255, 255))
        t = Image.new("RGBA", (bg.width, bg.height + 14), (40, 40, 40, 255))
        t.paste(label, (0, 0))
        t.paste(bg, (0, 14))
        tiles.append(t)
    x = y = rowh = 0
    pos = []
    for t in tiles:
        if x + t.width > width and x:
            x, y, rowh = 0, y + rowh + 6, 0
        pos.append((x, y))
        x += t.width + 6
        rowh = max(rowh, t.height)
    out = Image.new("RGBA", (width, y + rowh + 6), (40, 40, 40, 255))
    for t, p in zip(tiles, pos):
        if t.width > width:
            t = t.crop((0, 0, width, t.height))
        out.paste(t, p)
    out.save(path)


def main():
    global RES, OUT
    RES, OUT = sys.argv[1], sys.argv[2]
    os.makedirs(OUT, exist_ok=True)
    names = list(manifest.IMAGES)
    big = [n for n in names if manifest.IMAGES[n][0] * manifest.IMAGES[n][1] > 60000]
    small = [n for n in names if n not in big]
    contact(small, manifest.IMAGES, os.path.join(OUT, "sheet-small.png"), scale=3)
    contact(big, manifest.IMAGES, os.path.join(OUT, "sheet-large.png"), scale=1, width=1400)
    contact(list(manifest.ANIM_IMAGES), manifest.ANIM_IMAGES, os.path.join(OUT, "sheet-anims.png"), scale=2)
    for name, fn in (("game", mock_game), ("dialog", mock_dialog), ("options", mock_options), ("title", mock_title),
                     ("intro", mock_intro), ("tutorial", mock_tutorial), ("bonus", mock_bonus),
                     ("gameover", mock_gameover), ("highscore", mock_highscore)):
        scr = Screen()
        fn(scr)
        scr.im.convert("RGB").save(os.path.join(OUT, "mock-%s.png" % name))


if __name__ == "__main__":
    main()
