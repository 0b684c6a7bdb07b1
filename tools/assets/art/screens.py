# Whole screens and large pictures: the backdrop (sea and wooden sidebar with its button
# faces), the sidebar button strip, title and intro screens, the talking pirate's head
# with its mouths, the splash pictures and the ship icons.
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import ships
import ui
from common import (SS, BRASS, BRASS_DARK, CREAM, GOLD, SANS_BOLD, SEA, SEA_DEEP, SEA_LIGHT,
                    SERIF_BOLD, SERIF_DISPLAY, blur, canvas, down, ellipse, from_float, over,
                    poly, rng, shade, shadow_of, smooth_noise, wood_texture)

SIDEBAR_W = 173
BUTTONS = (("NEW GAME", 23, 151), ("OPTIONS", 23, 244), ("QUIT", 21, 422))


# --- sea --------------------------------------------------------------------------------

def sea(w, h, seed=5, dark=0.0):
    n1 = smooth_noise(w, h, 3, seed, 4)
    n2 = smooth_noise(w, h, 14, seed + 1, 3)
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    base = np.array(SEA, np.float32)
    deep = np.array(SEA_DEEP, np.float32)
    light = np.array(SEA_LIGHT, np.float32)
    t = n1[:, :, None]
    rgb = deep + (base - deep) * np.clip(t * 1.6, 0, 1)
    # soft ripple highlights: thin bright bands along the noise contours
    band = np.abs(np.sin(n2 * 28.0 + n1 * 9.0))
    hl = np.clip(1 - band / 0.12, 0, 1) * 0.22 * (0.4 + n1)
    rgb = rgb + (light - rgb) * hl[:, :, None]
    cx, cy = w / 2, h / 2
    vig = np.sqrt(((x - cx) / w) ** 2 + ((y - cy) / h) ** 2)
    rgb = rgb * (1 - 0.45 * np.clip(vig - 0.25, 0, 1)[:, :, None]) * (1 - dark)
    return rgb


# --- sidebar ----------------------------------------------------------------------------

def label_font(size, face=SERIF_BOLD):
    return ImageFont.truetype(face, size)


def plaque(w, h, face, rim, u, radius=7):
    img = Image.new("RGBA", (w * u, h * u), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([0, 0, w * u - 1, h * u - 1], radius=radius * u, fill=shade(rim, 0.45))
    d.rounded_rectangle([u, u, w * u - 1 - u, h * u - 1 - u], radius=(radius - 1) * u, fill=rim)
    d.rounded_rectangle([3 * u, 3 * u, w * u - 1 - 3 * u, h * u - 1 - 3 * u], radius=(radius - 2) * u, fill=face)
    return img


def lit_plaque(w, h, face, rim, u, radius=7):
    """The plaque lit from above: the rim's upper half brighter, its lower half darker."""
    img = plaque(w, h, face, rim, u, radius)
    light = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ld = ImageDraw.Draw(light)
    ld.rounded_rectangle([u, u, w * u - 1 - u, h * u / 2], radius=(radius - 1) * u, fill=(255, 250, 220, 70))
    ld.rounded_rectangle([u, h * u / 2, w * u - 1 - u, h * u - 1 - u], radius=(radius - 1) * u, fill=(0, 0, 0, 80))
    ld.rounded_rectangle([3 * u, 3 * u, w * u - 1 - 3 * u, h * u - 1 - 3 * u], radius=(radius - 2) * u,
                         fill=(0, 0, 0, 0))
    over(img, light)
    return img


def button_face(label, state):
    """A sidebar button, 131 x 36, in the intro plates' style: 'normal', 'over' (lit) or
    'down' (pressed: the plate sits 2 pixels lower, darker, its sheen gone, the top of the
    face in shadow)."""
    u = SS
    w, h = 131, 36
    face = {"normal": (104, 30, 22), "over": (150, 46, 30), "down": (62, 16, 10)}[state]
    rim = {"normal": BRASS, "over": GOLD, "down": BRASS_DARK}[state]
    drop = 2 if state == "down" else 0
    ph = h - 2
    img = canvas(w, h, ss=u)
    # the recess the plate sits in shows above it when pressed
    ImageDraw.Draw(img).rounded_rectangle([0, 0, w * u - 1, h * u - 1], radius=7 * u, fill=(22, 8, 4))
    pl = lit_plaque(w, ph, face, rim, u)
    if state != "down":
        sheen = Image.new("RGBA", pl.size, (0, 0, 0, 0))
        ImageDraw.Draw(sheen).rounded_rectangle([4 * u, 4 * u, (w - 4) * u, 14 * u], radius=4 * u,
                                                fill=(255, 255, 255, 40))
        over(pl, sheen)
    else:
        inset = Image.new("RGBA", pl.size, (0, 0, 0, 0))
        ImageDraw.Draw(inset).rounded_rectangle([3 * u, 3 * u, (w - 3) * u, 10 * u], radius=4 * u,
                                                fill=(0, 0, 0, 150))
        over(pl, blur(inset, 2 * u))
    pd = ImageDraw.Draw(pl)
    for x in (7, w - 8):
        ui.rivet(pd, x * u, ph / 2 * u, 2.0 * u)
    over(img, pl, (0, drop * u))
    f = label_font(18 * u)
    col = {"normal": CREAM, "over": (255, 240, 150), "down": (196, 170, 120)}[state]
    base_y = (23.5 + drop) * u
    if state == "over":
        glow = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(glow).text((w * u / 2, base_y), label, font=f, fill=(255, 200, 60, 200), anchor="ms")
        over(img, blur(glow, 3 * u))
    d = ImageDraw.Draw(img)
    d.text((w * u / 2, base_y), label, font=f, fill=col, anchor="ms", stroke_width=u, stroke_fill=(30, 10, 4))
    return down(img, w, h)


def buttonstrip():
    out = Image.new("RGBA", (131, 216), (0, 0, 0, 0))
    for k, (label, _, _) in enumerate(BUTTONS):
        out.paste(button_face(label, "over"), (0, k * 36))
        out.paste(button_face(label, "down"), (0, 108 + k * 36))
    return out


def recess(img, box, radius=6, rim=BRASS):
    """A dark recessed panel with a brass rim, drawn into img (final pixels)."""
    x0, y0, x1, y1 = box
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.rounded_rectangle([x0 - 3, y0 - 3, x1 + 3, y1 + 3], radius=radius + 2, fill=shade(rim, 0.5))
    d.rounded_rectangle([x0 - 2, y0 - 2, x1 + 2, y1 + 2], radius=radius + 1, fill=rim)
    d.rounded_rectangle([x0, y0, x1, y1], radius=radius, fill=(26, 16, 10))
    over(img, layer)
    inner = Image.new("RGBA", img.size, (0, 0, 0, 0))
    ImageDraw.Draw(inner).rectangle([x0, y0, x1, y0 + 4], fill=(0, 0, 0, 120))
    mask = Image.new("L", img.size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([x0, y0, x1, y1], radius=radius, fill=255)
    inner = blur(inner, 2)
    inner.putalpha(Image.fromarray(np.minimum(np.asarray(inner.getchannel("A")), np.asarray(mask))))
    over(img, inner)


def engraved(img, xy, text, size, face=SERIF_BOLD, fill=CREAM, anchor="ms"):
    f = label_font(size, face)
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    d.text((xy[0] + 1, xy[1] + 1), text, font=f, fill=(0, 0, 0, 160), anchor=anchor)
    d.text(xy, text, font=f, fill=fill, anchor=anchor)
    over(img, layer)


def sidebar():
    w, h = SIDEBAR_W, 480
    rgb = wood_texture(w, h, 8, base=(112, 68, 34), vertical=True, grain=0.35)
    x = np.arange(w, dtype=np.float32)[None, :, None]
    rgb = rgb * (1 - 0.35 * np.clip((x - (w - 14)) / 14, 0, 1))  # darker toward the sea
    img = from_float(np.concatenate([rgb, np.full((h, w, 1), 255, np.float32)], axis=2), "RGBA")
    d = ImageDraw.Draw(img)
    d.rectangle([w - 3, 0, w - 1, h - 1], fill=(30, 18, 8))
    d.rectangle([w - 4, 0, w - 4, h - 1], fill=BRASS_DARK)
    # score
    engraved(img, (86, 53), "SCORE", 15)
    recess(img, (15, 60, 164, 101))
    # reserve ships shelf, in line with the score box above it
    recess(img, (15, 105, 164, 138), radius=5, rim=BRASS_DARK)
    # skill window
    engraved(img, (30, 209), "SKILL", 10, SANS_BOLD)
    recess(img, (53, 198, 117, 210), radius=2)
    # level and the carved skull whose right eye glows
    engraved(img, (89, 301), "LEVEL", 15)
    u = SS
    sk = canvas(w, 150, ss=u)
    sd = ImageDraw.Draw(sk)
    s = 4.6
    cx, cy = 89 * u, (351.5 - 300 + 2.0 * s) * u  # eyes centred on y 351.5
    ui.skull(sd, cx, cy, s * u * 1.03, bone=(226, 212, 178), dark=(40, 24, 12), bones=True)
    sk = down(sk, w, 150)
    over(img, shadow_of(sk, (2, 3), 2, 0.6), (0, 300))
    over(img, sk, (0, 300))
    d = ImageDraw.Draw(img)
    for ex in (61, 95):
        d.rounded_rectangle([ex, 345, ex + 21, 357], radius=5, fill=(14, 6, 2))
    # the left eye glows faintly and never changes
    left = ui.eyeglow().crop((22, 0, 44, 13))
    over(img, left, (61, 345))
    for label, bx, by in BUTTONS:
        sh = Image.new("RGBA", (131 + 8, 36 + 8), (0, 0, 0, 0))
        ImageDraw.Draw(sh).rounded_rectangle([4, 6, 134, 42], radius=7, fill=(0, 0, 0, 130))
        over(img, blur(sh, 2), (bx - 4, by - 4))
        over(img, button_face(label, "normal"), (bx, by))
    # rope dividers
    for y in (146, 236, 284, 416):
        for k in range(8, w - 10, 6):
            ellipse(d, [k, y - 2, k + 6, y + 2], fill=(196, 160, 100), outline=(80, 56, 28))
    return img


def backdrop():
    w, h = 640, 480
    rgb = sea(w, h)
    img = from_float(np.concatenate([rgb, np.full((h, w, 1), 255, np.float32)], axis=2), "RGBA")
    # the grid's outer top line falls just above the board's first row of squares
    line = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(line).rectangle([SIDEBAR_W, 10, SIDEBAR_W + 461, 11], fill=(200, 240, 240, 46))
    over(img, line)
    img.paste(sidebar(), (0, 0))
    return img.convert("RGB").convert("RGBA")


# --- title screen -----------------------------------------------------------------------

def night_sky(w, h, seed):
    y = np.arange(h, dtype=np.float32)[:, None, None] / h
    top = np.array((6, 10, 34), np.float32)
    bot = np.array((28, 52, 92), np.float32)
    rgb = top + (bot - top) * y
    rgb = np.repeat(rgb, w, axis=1)
    r = rng(seed)
    for _ in range(220):
        x, yy = r.randint(0, w), r.randint(0, h)
        b = r.rand() ** 3
        rgb[yy, x] = np.minimum(255, rgb[yy, x] + 160 * b + 40)
    return rgb


def over_reflection(img, moon_x, horizon, h):
    """The moon's path on the water: short strokes that waver and break apart, wider
    and dimmer towards the viewer."""
    path = Image.new("RGBA", img.size, (0, 0, 0, 0))
    pd = ImageDraw.Draw(path)
    r = rng(9)
    rows = int((h - horizon) / 4)
    for k in range(rows):
        y = horizon + 3 + k * 4 + r.randint(0, 2)
        half = 5 + k * 1.5
        centre = moon_x + 7 * math.sin(k * 0.7) + r.randint(-4, 5)
        x = centre - half
        while x < centre + half:
            seg = r.randint(3, 10) + k * 0.25
            if r.rand() < 0.72:
                fade = 1 - k / rows
                pd.line([(x, y), (x + seg, y + r.randint(-1, 2) * 0.5)],
                        fill=(255, 240, 196, int(40 + 170 * fade * r.rand())), width=2)
            x += seg + r.randint(2, 7)
    over(img, blur(path, 0.7))
    return img


def galleon_silhouette(u):
    """A three-masted ship seen side on, bow to the right: hull with a high stern,
    bellied square sails, shrouds and stays, pennants and a flag at the stern."""
    W, H = 220, 124
    sil = canvas(W, H, ss=u)
    sd = ImageDraw.Draw(sil)
    c = (8, 10, 22)

    def P(pts):
        return [(x * u, y * u) for x, y in pts]
    base = 108
    poly(sd, P([(14, base - 14), (40, base - 12), (150, base - 10), (188, base - 16), (178, base),
                (150, base + 6), (40, base + 6), (22, base)]), fill=c)
    poly(sd, P([(12, base - 26), (44, base - 24), (44, base - 12), (14, base - 12)]), fill=c)  # stern castle
    poly(sd, P([(160, base - 16), (186, base - 20), (186, base - 14), (160, base - 10)]), fill=c)  # forecastle
    sd.line(P([(184, base - 16), (214, base - 30)]), fill=c, width=2 * u)                        # bowsprit
    masts = ((62, 20, 3), (104, 6, 3), (146, 22, 2))
    for mx, top, sails in masts:
        sd.line(P([(mx, base - 10), (mx, top)]), fill=c, width=2 * u)
        for k in range(sails):
            y0 = top + 10 + k * 24
            half = 20 + k * 4 - (4 if mx == 146 else 0)
            belly = 5
            poly(sd, P([(mx - half, y0), (mx + half, y0), (mx + half - 2 + belly, y0 + 10),
                        (mx + half - 3, y0 + 19), (mx - half + 3, y0 + 19), (mx - half + 2 + belly, y0 + 10)]),
                 fill=c)
            sd.line(P([(mx - half - 2, y0), (mx + half + 2, y0)]), fill=c, width=u)     # yards
        # shrouds down to the rails, and a pennant streaming at the top
        for side in (-1, 1):
            sd.line(P([(mx, top + 4), (mx + side * 16, base - 12)]), fill=c, width=1)
        poly(sd, P([(mx, top), (mx + 16, top + 3), (mx, top + 6)]), fill=c)
    # stays from mast to mast and to the bowsprit
    sd.line(P([(62, 20), (104, 30)]), fill=c, width=1)
    sd.line(P([(104, 6), (146, 26)]), fill=c, width=1)
    sd.line(P([(146, 22), (212, 30)]), fill=c, width=1)
    # jib sails on the stays forward
    poly(sd, P([(150, 30), (200, 28), (172, 72)]), fill=c)
    # the flag at the stern
    sd.line(P([(16, base - 26), (10, base - 50)]), fill=c, width=u)
    poly(sd, P([(10, base - 50), (-2 + 30, base - 46), (26, base - 38), (12, base - 38)]), fill=c)
    return down(sil, W, H)


def moonlit_crests(img, horizon, moon_x):
    """Wave crests catching the moonlight, small and close-set far out, larger near."""
    crests = Image.new("RGBA", img.size, (0, 0, 0, 0))
    cd = ImageDraw.Draw(crests)
    r = rng(17)
    w, h = img.size
    for k in range(260):
        depth = r.rand() ** 1.6
        y = horizon + 6 + depth * (h - horizon - 10)
        x = r.randint(0, w)
        size = 4 + depth * 22
        near_moon = math.exp(-((x - moon_x) / 140.0) ** 2)
        alpha = int((35 + 90 * near_moon) * (0.5 + 0.5 * r.rand()))
        cd.arc([x - size, y - size * 0.25, x + size, y + size * 0.25], 200, 340,
               fill=(200, 230, 235, alpha), width=1 + int(depth * 2))
    over(img, blur(crests, 0.5))
    return img


def foreground_shore(img, h):
    """The lower corners: a rocky spit with a leaning palm on the left, surf-washed rocks
    on the right, in near-silhouette, framing the play link and the loading bar."""
    w = img.size[0]
    layer = canvas(w, h, ss=2)
    d = ImageDraw.Draw(layer)
    rock = (14, 20, 30)
    rim = (60, 78, 96)
    S = 2
    left = [(0, 360), (40, 372), (96, 398), (150, 432), (178, 480), (0, 480)]
    right = [(640, 392), (600, 404), (560, 430), (520, 456), (505, 480), (640, 480)]
    for shape in (left, right):
        poly(d, [(x * S, y * S) for x, y in shape], fill=rock)
        d.line([(x * S, y * S) for x, y in shape[:-2]], fill=rim, width=2 * S)
    # the palm: a curved trunk and drooping fronds
    trunk = [(34 - 14 * t * t, 372 - t * 70) for t in [k / 10 for k in range(11)]]
    for a, b in zip(trunk, trunk[1:]):
        d.line([(a[0] * S, a[1] * S), (b[0] * S, b[1] * S)], fill=rock, width=7 * S)
    tx, ty = trunk[-1]
    for k in range(7):
        ang = math.pi * (1.05 + k * 0.16)
        length = 36 + (k % 3) * 7
        pts = []
        for q in range(9):
            t = q / 8
            pts.append(((tx + math.cos(ang) * length * t) * S,
                        (ty + math.sin(ang) * length * t * 0.55 + 26 * t * t) * S))
        d.line(pts, fill=rock, width=int((6 - 4 * 0.5) * S))
        for q in range(1, 8):
            px, py = pts[q]
            d.line([(px, py), (px + 6 * S * math.cos(ang + 1.2), py + 9 * S)], fill=rock, width=2 * S)
    # surf breaking on the right-hand rocks
    for k in range(14):
        x = 520 + k * 9
        y = 452 - k * 4 + (k % 3) * 3
        d.arc([(x - 10) * S, (y - 4) * S, (x + 10) * S, (y + 4) * S], 190, 350,
              fill=(220, 236, 240, 150), width=2 * S)
    over(img, down(layer, w, h))
    return img


def saltreachtitle():
    w, h = 640, 480
    horizon = 300
    sky = night_sky(w, horizon, 3)
    water = sea(w, h - horizon, 12, dark=0.45)
    rgb = np.concatenate([sky, water], axis=0)
    img = from_float(np.concatenate([rgb, np.full((h, w, 1), 255, np.float32)], axis=2), "RGBA")
    u = 2
    moon_x, moon_y = 566, 150
    # the moon, and its reflection broken by the swell into wavering strokes
    glow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    gd = ImageDraw.Draw(glow)
    ellipse(gd, [moon_x - 42, moon_y - 42, moon_x + 42, moon_y + 42], fill=(255, 250, 220, 80))
    over(img, blur(glow, 16))
    d = ImageDraw.Draw(img)
    ellipse(d, [moon_x - 25, moon_y - 25, moon_x + 25, moon_y + 25], fill=(250, 244, 214))
    for cx_, cy_, rr in ((-9, -8, 7), (6, 5, 5), (-4, 10, 3)):
        ellipse(d, [moon_x + cx_ - rr, moon_y + cy_ - rr, moon_x + cx_ + rr, moon_y + cy_ + rr],
                fill=(228, 222, 192))
    img = over_reflection(img, moon_x, horizon, h)
    # a galleon under sail on the horizon, with rigging and flags
    sil = galleon_silhouette(u)
    over(img, sil, (40, horizon - 113))
    img = moonlit_crests(img, horizon, moon_x)
    img = foreground_shore(img, h)
    # the version sits on a small plaque under the moon (text centred at x 537,
    # baseline 221, drawn by the game)
    plaque = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    pd = ImageDraw.Draw(plaque)
    pd.rounded_rectangle([477, 205, 597, 228], radius=6, fill=(30, 18, 8, 215), outline=BRASS, width=2)
    over(img, shadow_of(plaque, (2, 3), 2, 0.6))
    over(img, plaque)
    # the title, in gold with a dark outline, in the band where the sparkles twinkle
    t = Image.new("RGBA", (w * 2, 140 * 2), (0, 0, 0, 0))
    td = ImageDraw.Draw(t)
    f = ImageFont.truetype(SERIF_DISPLAY, 100 * 2)
    td.text((w, 100 * 2), "Saltreach", font=f, fill=(255, 255, 255), anchor="ms", stroke_width=5 * 2,
            stroke_fill=(40, 20, 4))
    ta = np.array(t, np.float32)
    yy = np.arange(ta.shape[0], dtype=np.float32)[:, None]
    gold_top = np.array((255, 240, 160), np.float32)
    gold_bot = np.array((200, 120, 30), np.float32)
    tt = np.clip((yy - 40) / 170, 0, 1)[:, :, None]
    gold = gold_top + (gold_bot - gold_top) * tt
    white = ta[:, :, :3] / 255.0
    ta[:, :, :3] = gold * white + (1 - white) * ta[:, :, :3]
    t = down(from_float(ta, "RGBA"), w, 140)
    over(img, shadow_of(t, (3, 4), 3, 0.7), (0, 0))
    over(img, t, (0, 0))
    # the skull emblem: its right eye socket lies under the eye glow at (329, 221)
    s = 5.0
    sk = canvas(w, 160, ss=u)
    skd = ImageDraw.Draw(sk)
    ui.skull(skd, 320 * u, (228.5 - 150 + 2.0 * s) * u, s * u, bone=(236, 226, 196), dark=(20, 12, 6))
    sk = down(sk, w, 160)
    over(img, shadow_of(sk, (3, 4), 3, 0.7), (0, 150))
    over(img, sk, (0, 150))
    d = ImageDraw.Draw(img)
    for ex in (293, 329):
        d.rounded_rectangle([ex, 221, ex + 17, 235], radius=6, fill=(10, 4, 2))
    # the loading bar's slot
    bar = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    bd = ImageDraw.Draw(bar)
    bd.rounded_rectangle([147, 401, 480, 437], radius=8, fill=(40, 24, 10, 255), outline=BRASS, width=3)
    bd.rectangle([153, 407, 474, 431], fill=(12, 20, 16, 255))
    over(img, bar)
    return img.convert("RGB").convert("RGBA")


def sparkles():
    out = Image.new("RGBA", (280, 20), (0, 0, 0, 0))
    for f in range(14):
        t = f / 13.0
        k = math.sin(math.pi * t)
        w = 20 * SS
        y, x = np.mgrid[0:w, 0:w].astype(np.float32)
        dx, dy = x - (w - 1) / 2, y - (w - 1) / 2
        r = np.sqrt(dx * dx + dy * dy) / SS
        th = np.arctan2(dy, dx)
        star = np.abs(np.cos(2 * th + t)) ** 24 * np.exp(-r / (2 + 4 * k))
        core = np.exp(-(r / (0.8 + 1.6 * k)) ** 2)
        inten = np.clip((star * 1.3 + core) * k, 0, 1)
        rgb = np.zeros((w, w, 3), np.float32) + np.array((255, 244, 200), np.float32)
        img = from_float(np.concatenate([rgb * inten[:, :, None], inten[:, :, None] * 255], axis=2), "RGBA")
        out.paste(down(img, 20, 20), (f * 20, 0))
    return out


def titleeyeglow():
    out = Image.new("RGBA", (18, 90), (0, 0, 0, 0))
    for f in range(6):
        k = f / 5.0
        w, h = 18 * SS, 15 * SS
        y, x = np.mgrid[0:h, 0:w].astype(np.float32)
        e = np.sqrt(((x - w / 2) / (8 * SS)) ** 2 + ((y - h / 2) / (6.5 * SS)) ** 2)
        glow = np.clip(1 - e, 0, 1) ** 1.2 * (0.2 + 0.8 * k)
        core = np.exp(-(e / 0.3) ** 2) * k
        rgb = np.zeros((h, w, 3), np.float32)
        rgb[:, :, 0] = 255
        rgb[:, :, 1] = 50 + 200 * np.clip(core, 0, 1)
        rgb[:, :, 2] = 20 + 140 * np.clip(core, 0, 1)
        a = np.clip(glow + core, 0, 1) * 255
        out.paste(down(from_float(np.concatenate([rgb, a[:, :, None]], axis=2), "RGBA"), 18, 15), (0, f * 15))
    return out


# --- intro screen -----------------------------------------------------------------------

WHEEL_X = (0, 118, 237)
WHEEL_W = (118, 119, 118)
SKILLS = ("EASY", "MEDIUM", "HARD")


def ship_wheel(size, u, lit, turn):
    img = canvas(size, size, ss=u)
    d = ImageDraw.Draw(img)
    c = size * u / 2
    wood = (150, 96, 46) if not lit else (196, 134, 62)
    dark = (40, 22, 8)
    for k in range(8):
        a = k / 8 * 2 * math.pi + turn
        x1, y1 = c + math.cos(a) * 50 * u, c + math.sin(a) * 50 * u
        d.line([(c, c), (x1, y1)], fill=dark, width=7 * u)
        d.line([(c, c), (x1, y1)], fill=wood, width=4 * u)
        ellipse(d, [x1 - 5 * u, y1 - 5 * u, x1 + 5 * u, y1 + 5 * u], fill=dark)
        ellipse(d, [x1 - 3.6 * u, y1 - 3.6 * u, x1 + 3.6 * u, y1 + 3.6 * u], fill=wood)
    for r, wd in ((38, 9), ):
        ellipse(d, [c - r * u, c - r * u, c + r * u, c + r * u], outline=dark, width=(wd + 3) * u)
        ellipse(d, [c - r * u, c - r * u, c + r * u, c + r * u], outline=wood, width=wd * u)
    ellipse(d, [c - 12 * u, c - 12 * u, c + 12 * u, c + 12 * u], fill=dark)
    ellipse(d, [c - 10 * u, c - 10 * u, c + 10 * u, c + 10 * u], fill=GOLD if lit else BRASS)
    return img


def wheels_row(lit):
    u = SS
    out = Image.new("RGBA", (355, 115), (0, 0, 0, 0))
    for k in range(3):
        cw = WHEEL_W[k]
        img = canvas(cw, 115, ss=u)
        if lit:
            g = Image.new("RGBA", img.size, (0, 0, 0, 0))
            ellipse(ImageDraw.Draw(g), [8 * u, 4 * u, (cw - 8) * u, 108 * u], fill=(255, 210, 80, 150))
            over(img, blur(g, 8 * u))
        wheel = ship_wheel(106, u, lit, (0.2 if lit else 0.0) + k * 0.1)
        sh = shadow_of(wheel, (2 * u, 3 * u), 2 * u, 0.6)
        over(img, sh, ((cw - 106) * u // 2, 0))
        over(img, wheel, ((cw - 106) * u // 2, 0))
        d = ImageDraw.Draw(img)
        f = ImageFont.truetype(SANS_BOLD, 13 * u)
        d.text((cw * u / 2, 58 * u), SKILLS[k], font=f, fill=(255, 240, 170) if lit else CREAM, anchor="mm",
               stroke_width=2 * u, stroke_fill=(30, 14, 4))
        out.paste(down(img, cw, 115), (WHEEL_X[k], 0))
    return out


def intro_button(label, state):
    u = SS
    w, h = 182, 55
    # the sidebar buttons' red lacquer and brass, a size larger
    face = {"normal": (104, 30, 22), "over": (150, 46, 30)}[state]
    rim = {"normal": BRASS, "over": GOLD}[state]
    img = canvas(w, h, ss=u)
    pl = plaque(w - 8, h - 8, face, rim, u, radius=10)
    sheen = Image.new("RGBA", pl.size, (0, 0, 0, 0))
    ImageDraw.Draw(sheen).rounded_rectangle([5 * u, 5 * u, (w - 13) * u, 20 * u], radius=6 * u,
                                            fill=(255, 255, 255, 30))
    over(pl, sheen)
    pd = ImageDraw.Draw(pl)
    for x in (9, w - 17):
        ui.rivet(pd, x * u, (h - 8) / 2 * u, 2.4 * u)
    over(img, shadow_of(pl, (2 * u, 3 * u), 2 * u, 0.6), (4 * u, 4 * u))
    over(img, pl, (4 * u, 4 * u))
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(SERIF_BOLD, 22 * u)
    if state == "over":
        gl = Image.new("RGBA", img.size, (0, 0, 0, 0))
        ImageDraw.Draw(gl).text((w * u / 2, 36 * u), label, font=f, fill=(255, 220, 100, 220), anchor="ms")
        over(img, blur(gl, 4 * u))
        d = ImageDraw.Draw(img)
    d.text((w * u / 2, 36 * u), label, font=f, fill=(255, 244, 190) if state == "over" else CREAM, anchor="ms",
           stroke_width=u, stroke_fill=(20, 10, 4))
    return down(img, w, h)


def introbuttons():
    out = Image.new("RGBA", (182, 110), (0, 0, 0, 0))
    out.paste(intro_button("TUTORIAL", "over"), (0, 0))
    out.paste(intro_button("PLAY", "over"), (0, 55))
    return out


def introscreen():
    w, h = 467, 480
    # the same sea as the board's part of the backdrop, a little darker
    full = sea(640, 480)[:, 173:, :] * 0.8
    img = from_float(np.concatenate([full, np.full((h, w, 1), 255, np.float32)], axis=2), "RGBA")
    # title board for the welcome lines (centred on x 298, beside the pirate's head)
    panel = ui.nine_part(300, 132, 32, 32, 10,
                         [(30, 16, 6), (120, 78, 40), (190, 140, 70), (100, 62, 30), (36, 22, 10)],
                         (58, 36, 20), 0.14, 81, rounded=10)
    over(img, shadow_of(panel, (0, 0), 0, 0.0), (148, 4))
    sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(sh).rounded_rectangle([152, 10, 452, 140], radius=10, fill=(0, 0, 0, 130))
    over(img, blur(sh, 4))
    over(img, panel, (148, 4))
    # the skill chooser
    board = ui.nine_part(400, 170, 20, 20, 6,
                         [(26, 14, 6), (120, 78, 40), (176, 122, 66), (100, 62, 30), (40, 24, 10)],
                         (48, 30, 16), 0.16, 82, rounded=8)
    sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(sh).rounded_rectangle([37, 220, 437, 370], radius=8, fill=(0, 0, 0, 130))
    over(img, blur(sh, 4))
    over(img, board, (33, 206))
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(SERIF_BOLD, 17)
    d.text((233, 234), "Choose your skill", font=f, fill=CREAM, anchor="ms", stroke_width=1, stroke_fill=(20, 10, 4))
    over(img, wheels_row(False), (55, 249))
    over(img, intro_button("TUTORIAL", "normal"), (46, 371))
    over(img, intro_button("PLAY", "normal"), (238, 371))
    return img.convert("RGB").convert("RGBA")


# --- the talking pirate -----------------------------------------------------------------

HEAD = 180
MOUTH_BOX = (80, 107, 180, 180)


def face_shading(img, u):
    """Light from the upper left on the pirate's face: the far cheek and jaw in shade,
    the hat brim's shadow across the brow and a ruddy, weathered cheek."""
    size = img.size
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).ellipse([50 * u, 48 * u, 150 * u, 158 * u], fill=255)
    y, x = np.mgrid[0:size[1], 0:size[0]].astype(np.float32) / u
    shade_t = np.clip((x - 78) / 80 + (y - 70) / 140, 0, 1) ** 1.3
    brim = np.exp(-((y - (62 - 0.12 * (x - 100))) / 7) ** 2) * 0.8
    alpha = np.clip(shade_t * 120 + brim * 110, 0, 200) * (np.array(mask, np.float32) / 255)
    rgb = np.zeros(size[::-1] + (3,), np.float32) + np.array((120, 64, 40), np.float32)
    over(img, from_float(np.concatenate([rgb, alpha[:, :, None]], axis=2), "RGBA"))
    blush = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(blush).ellipse([118 * u, 94 * u, 144 * u, 112 * u], fill=(214, 96, 80, 80))
    over(img, blur(blush, 5 * u))
    hl = Image.new("RGBA", size, (0, 0, 0, 0))
    ImageDraw.Draw(hl).ellipse([66 * u, 96 * u, 86 * u, 110 * u], fill=(255, 226, 190, 70))
    over(img, blur(hl, 4 * u))


def pirate_head(mouth):
    """The pirate's head; mouth 0 closed, 1 half open, 2 wide open, 3 round, 4 grin."""
    u = SS
    img = canvas(HEAD, HEAD, ss=u)
    d = ImageDraw.Draw(img)
    skin = (230, 176, 130)
    skin_dark = (186, 126, 86)
    dark = (30, 16, 8)
    beard = (70, 36, 18)

    def E(box, **kw):
        ellipse(d, [v * u for v in box], **kw)

    def P(pts, **kw):
        poly(d, [(x * u, y * u) for x, y in pts], **kw)
    # ears, face and jaw
    E([38, 70, 58, 102], fill=skin_dark, outline=dark, width=u)
    E([48, 46, 152, 160], fill=dark)
    E([50, 48, 150, 158], fill=skin)
    E([58, 110, 150, 160], fill=skin_dark)
    face_shading(img, u)
    d = ImageDraw.Draw(img)
    # beard framing the mouth
    P([(54, 112), (70, 150), (96, 174), (124, 176), (150, 160), (160, 128), (150, 110), (138, 126), (86, 126), (62, 108)],
      fill=beard, outline=dark, width=u)
    for k in range(9):   # strands in the beard
        x0 = 64 + k * 10
        d.line([(x0 * u, (118 + (k % 3) * 4) * u), ((x0 + 6) * u, (146 + (k % 2) * 10 - abs(k - 4) * 3) * u)],
               fill=(46, 22, 10), width=u)
    # moustache
    P([(84, 124), (100, 118), (114, 121), (128, 118), (144, 124), (136, 130), (114, 127), (92, 130)], fill=(56, 28, 12),
      outline=dark, width=u)
    # nose
    P([(108, 88), (104, 110), (112, 116), (122, 112)], fill=skin_dark, outline=dark, width=u)
    # eye patch over the left eye, strap across the forehead
    d.line([(40 * u, 96 * u), (68 * u, 85 * u), (132 * u, 48 * u)], fill=dark, width=3 * u)
    E([56, 74, 80, 96], fill=(20, 14, 10), outline=dark, width=u)
    # the right eye, at (91, 80)..(111, 94), where the glow appears
    E([92, 80, 110, 94], fill=(250, 244, 230), outline=dark, width=u)
    E([98, 82, 106, 92], fill=(40, 30, 20))
    d.line([(88 * u, 76 * u), (112 * u, 73 * u)], fill=dark, width=3 * u)
    # the mouth, centred on (114, 140): everything below row 107 right of x 80
    mx, my = 114, 141
    if mouth == 0:
        d.line([((mx - 14) * u, my * u), ((mx + 14) * u, (my - 1) * u)], fill=dark, width=2 * u)
    elif mouth == 1:
        E([mx - 13, my - 4, mx + 13, my + 6], fill=(90, 20, 20), outline=dark, width=u)
        d.rectangle([(mx - 8) * u, (my - 4) * u, (mx + 8) * u, (my - 1) * u], fill=(240, 232, 200))
    elif mouth == 2:
        E([mx - 13, my - 6, mx + 13, my + 16], fill=(80, 14, 14), outline=dark, width=u)
        E([mx - 7, my + 6, mx + 7, my + 14], fill=(200, 80, 80))
        d.rectangle([(mx - 8) * u, (my - 6) * u, (mx + 8) * u, (my - 2) * u], fill=(240, 232, 200))
    elif mouth == 3:
        E([mx - 8, my - 6, mx + 8, my + 12], fill=(80, 14, 14), outline=dark, width=u)
    else:
        P([(mx - 16, my - 3), (mx + 16, my - 4), (mx + 10, my + 7), (mx - 10, my + 7)], fill=(80, 14, 14),
          outline=dark, width=u)
        d.rectangle([(mx - 12) * u, (my - 3) * u, (mx + 12) * u, (my + 1) * u], fill=(240, 232, 200))
    # a gold earring
    E([40, 98, 50, 108], outline=GOLD, width=2 * u)
    # tricorn hat with a skull
    P([(24, 62), (40, 20), (90, 4), (140, 16), (172, 50), (150, 58), (100, 44), (52, 64)], fill=(22, 16, 14),
      outline=(0, 0, 0), width=u)
    P([(32, 60), (52, 58), (100, 40), (152, 54), (160, 48), (100, 34), (46, 52)], fill=GOLD)
    ui.skull(d, 100 * u, 27 * u, 0.75 * u, bone=(236, 226, 196), dark=(22, 16, 14))
    base = canvas(HEAD, HEAD, ss=u)
    over(base, shadow_of(img, (2 * u, 3 * u), 3 * u, 0.5))
    over(base, img)
    return down(base, HEAD, HEAD)


def pirate_heads():
    heads = [pirate_head(m) for m in range(5)]
    mouths = [h.crop(MOUTH_BOX) for h in heads[1:]]
    return heads[0], mouths


# --- splash pictures --------------------------------------------------------------------

def splash(title, subtitle, emblem, seed):
    w, h = 400, 300
    u = 2
    img = canvas(w, h, ss=u, fill=(0, 0, 0, 255))
    d = ImageDraw.Draw(img)
    c = (w * u / 2, 120 * u)
    if emblem == "compass":
        for k in range(16):
            a = k / 16 * 2 * math.pi
            L = (80 if k % 4 == 0 else 56 if k % 2 == 0 else 40) * u
            side = 0.18 if k % 4 == 0 else 0.14
            tip = (c[0] + math.cos(a) * L, c[1] + math.sin(a) * L)
            l1 = (c[0] + math.cos(a + side) * 16 * u, c[1] + math.sin(a + side) * 16 * u)
            l2 = (c[0] + math.cos(a - side) * 16 * u, c[1] + math.sin(a - side) * 16 * u)
            poly(d, [c, l1, tip], fill=GOLD if k % 2 == 0 else BRASS)
            poly(d, [c, l2, tip], fill=BRASS_DARK if k % 2 == 0 else (120, 90, 40))
        ellipse(d, [c[0] - 62 * u, c[1] - 62 * u, c[0] + 62 * u, c[1] + 62 * u], outline=BRASS, width=2 * u)
    else:
        col = (150, 190, 220)
        d.line([(c[0], c[1] - 60 * u), (c[0], c[1] + 60 * u)], fill=col, width=10 * u)
        ellipse(d, [c[0] - 14 * u, c[1] - 84 * u, c[0] + 14 * u, c[1] - 56 * u], outline=col, width=7 * u)
        d.line([(c[0] - 34 * u, c[1] - 36 * u), (c[0] + 34 * u, c[1] - 36 * u)], fill=col, width=9 * u)
        d.arc([c[0] - 70 * u, c[1] - 20 * u, c[0] + 70 * u, c[1] + 68 * u], 10, 170, fill=col, width=10 * u)
        for sgn in (-1, 1):
            x = c[0] + sgn * 68 * u
            poly(d, [(x, c[1] + 10 * u), (x - sgn * 4 * u, c[1] + 34 * u), (x + sgn * 16 * u, c[1] + 26 * u)], fill=col)
    f = ImageFont.truetype(SERIF_DISPLAY, 44 * u)
    d.text((w * u / 2, 248 * u), title, font=f, fill=(240, 230, 200), anchor="ms")
    f2 = ImageFont.truetype(SANS_BOLD, 12 * u)
    d.text((w * u / 2, 274 * u), subtitle, font=f2, fill=(150, 140, 120), anchor="ms")
    return down(img, w, h)


# --- ship icons -------------------------------------------------------------------------

def extralife():
    return ships.ship_icon(32, 30, heading_deg=-55.0)


def bonusship():
    w, h = 126, 120
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    glow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ellipse(ImageDraw.Draw(glow), [10, 8, 116, 112], fill=(255, 220, 90, 150))
    over(img, blur(glow, 10))
    ring = Image.new("RGBA", (w * 4, h * 4), (0, 0, 0, 0))
    rd = ImageDraw.Draw(ring)
    ellipse(rd, [20, 16, w * 4 - 20, h * 4 - 16], outline=(40, 24, 8), width=30)
    ellipse(rd, [26, 22, w * 4 - 26, h * 4 - 22], outline=GOLD, width=18)
    for k in range(12):
        a = k / 12 * 2 * math.pi
        x, y = w * 2 + math.cos(a) * (w * 2 - 24), h * 2 + math.sin(a) * (h * 2 - 20)
        ellipse(rd, [x - 10, y - 10, x + 10, y + 10], fill=(255, 250, 220))
    over(img, down(ring, w, h))
    icon = ships.ship_icon(96, 80, heading_deg=-60.0)
    over(img, icon, (15, 20))
    return img
