# Ship sheets: the player's ship, the four pirate kinds and the sea serpent, seen from
# above, as 16 headings x 8 frames of 40 x 40; plus the whirlpool spin and ship icons.
import math

from PIL import Image, ImageDraw

from common import SS, blur, canvas, down, ellipse, over, poly, shade, shadow_of

CELL = 40
BIG = CELL * SS * 2  # ships are drawn at 8x and scaled down for smooth edges
K = BIG / 40.0       # units: one unit = one final pixel

KINDS = {
    # hull, deck, sail, sail shade, trim, flag, flag mark, masts, rig (how the sails are
    # cut), hull shape; each pirate kind has its own outline, sail count and cut, so the
    # kinds tell apart in grey and to red-green colour-blind eyes, not only by colour
    "goodship": dict(hull=(110, 66, 34), deck=(196, 150, 92), sail=(250, 250, 244),
                     sail_dark=(196, 204, 212), trim=(40, 90, 170), flag=(40, 90, 190),
                     mark=(255, 255, 255), masts=2, length=33, beam=12, cannons=False,
                     rig="square", bow=0.45, stripes=None, pennant=False),
    # a small stubby sloop (the plainest pirate is the smallest ship) under one light-red
    # square sail with a pale border
    "pirate": dict(hull=(58, 36, 22), deck=(150, 108, 66), sail=(246, 96, 62),
                   sail_dark=(200, 58, 36), trim=(24, 18, 14), flag=(16, 16, 16),
                   mark=(250, 250, 250), masts=1, length=27, beam=12, cannons=False,
                   rig="square", bow=0.32, stripes=None, pennant=False, border=(255, 214, 180)),
    # a long, slim raider under two dark crimson lateen sails edged in gold, with a long
    # gold pennant
    "redpirate": dict(hull=(34, 20, 18), deck=(112, 70, 50), sail=(158, 22, 58),
                      sail_dark=(104, 10, 38), trim=(226, 180, 70), flag=(230, 186, 60),
                      mark=(120, 12, 40), masts=2, length=36, beam=11, cannons=False,
                      rig="lateen", bow=0.6, stripes=None, pennant=True),
    # a wide gunship under two blue-and-white striped square sails, guns run out
    "bluepirate": dict(hull=(52, 40, 36), deck=(132, 104, 80), sail=(46, 100, 214),
                       sail_dark=(24, 56, 136), trim=(230, 230, 240), flag=(20, 20, 20),
                       mark=(120, 200, 255), masts=2, length=33, beam=15.5, cannons=True,
                       rig="square", bow=0.4, stripes=(236, 240, 250), pennant=False),
}


def hull_outline(length, beam, bow=0.45):
    """The hull seen from above, bow up, centred on (0, 0), in units; `bow` is the share
    of the length over which the bow widens (small: bluff, large: sharp)."""
    pts = []
    half = length / 2.0
    n = 24
    for i in range(n + 1):
        t = i / n  # 0 at bow, 1 at stern
        y = -half + t * length
        if t < bow:
            w = beam / 2.0 * math.sin(min(1.0, t / bow) * math.pi / 2) ** 0.8
        else:
            w = beam / 2.0 * (1 - 0.25 * ((t - bow) / (1 - bow)) ** 2)
        pts.append((w, y))
    right = pts
    left = [(-x, y) for x, y in reversed(pts)]
    return right + left


def to_px(pts, cx, cy, scale=1.0):
    return [(cx + x * K * scale, cy + y * K * scale) for x, y in pts]


def draw_sail(d, cx, cy, y, width, depth, kind, billow, scale=1.0):
    """A square sail on its yard seen from above: a curved band across the ship."""
    u = K * scale
    pts = []
    steps = 16
    for i in range(steps + 1):
        t = i / steps
        x = (t - 0.5) * width
        bulge = depth * (1 - (2 * t - 1) ** 2) * billow
        pts.append((cx + x * u, cy + (y - bulge) * u))
    back = [(cx + ((t / steps) - 0.5) * width * u, cy + (y + 2.0) * u) for t in range(steps, -1, -1)]
    poly(d, pts + back, fill=kind["sail"])
    # shaded lower half of the cloth
    pts2 = []
    for i in range(steps + 1):
        t = i / steps
        x = (t - 0.5) * width
        bulge = depth * (1 - (2 * t - 1) ** 2) * billow * 0.45
        pts2.append((cx + x * u, cy + (y - bulge) * u))
    poly(d, pts2 + back, fill=kind["sail_dark"])
    if kind.get("stripes"):
        for k in (1, 3, 5):
            x0, x1 = (k / 7 - 0.5) * width, ((k + 1) / 7 - 0.5) * width
            band = []
            for i in range(5):
                x = x0 + (x1 - x0) * i / 4
                t = x / width + 0.5
                band.append((cx + x * u, cy + (y - depth * (1 - (2 * t - 1) ** 2) * billow) * u))
            band += [(cx + x1 * u, cy + (y + 2.0) * u), (cx + x0 * u, cy + (y + 2.0) * u)]
            poly(d, band, fill=kind["stripes"])
    if kind.get("border"):
        d.line(pts, fill=kind["border"], width=max(1, int(0.9 * u)))
    # the yard
    d.line([(cx - width / 2 * u, cy + (y + 1.2) * u), (cx + width / 2 * u, cy + (y + 1.2) * u)],
           fill=(70, 44, 24), width=max(1, int(0.9 * u)))


def draw_lateen(d, cx, cy, y, length, kind, billow, side, scale=1.0):
    """A triangular lateen sail seen from above: a long slanted yard with the cloth
    bellied out to one side."""
    u = K * scale
    x0, y0 = cx - side * 1.5 * u, cy + (y - length * 0.45) * u
    x1, y1 = cx + side * 1.5 * u, cy + (y + length * 0.55) * u
    belly = side * 7.0 * billow * u
    cloth = [(x0, y0), (x0 + (x1 - x0) * 0.45 + belly, y0 + (y1 - y0) * 0.55), (x1, y1)]
    poly(d, cloth, fill=kind["sail"])
    inner = [(x0, y0), (x0 + (x1 - x0) * 0.45 + belly * 0.45, y0 + (y1 - y0) * 0.55), (x1, y1)]
    poly(d, inner, fill=kind["sail_dark"])
    d.line([cloth[0], cloth[1], cloth[2]], fill=kind["trim"], width=max(1, int(1.3 * u)))
    d.line([(x0, y0), (x1, y1)], fill=(70, 44, 24), width=max(1, int(1.0 * u)))


def draw_pennant(d, cx, cy, y, kind, phase, scale=1.0):
    """A long, narrow swallow-tailed pennant streaming aft."""
    u = K * scale
    top, bot = [], []
    for i in range(11):
        t = i / 10
        wave = math.sin(phase + t * 6.0) * 1.2 * t
        half = 1.3 * (1 - 0.7 * t)
        top.append((cx + (wave - half) * u, cy + (y + t * 10.0) * u))
        bot.append((cx + (wave + half) * u, cy + (y + t * 10.0) * u))
    poly(d, top + list(reversed(bot)), fill=kind["flag"])
    d.line([((top[3][0] + bot[3][0]) / 2, top[3][1]), ((top[7][0] + bot[7][0]) / 2, top[7][1])],
           fill=kind["mark"], width=max(1, int(0.6 * u)))


def draw_flag(d, cx, cy, y, kind, phase, scale=1.0):
    u = K * scale
    pts_top, pts_bot = [], []
    for i in range(9):
        t = i / 8
        wave = math.sin(phase + t * 5.0) * 0.9 * t
        pts_top.append((cx + wave * u, cy + (y + t * 6.0) * u))
        pts_bot.append((cx + (wave + 2.6 - 0.4 * t) * u, cy + (y + t * 6.0) * u))
    poly(d, pts_top + list(reversed(pts_bot)), fill=kind["flag"])
    mx = (pts_top[4][0] + pts_bot[4][0]) / 2
    my = pts_top[4][1]
    ellipse(d, [mx - 0.7 * u, my - 0.7 * u, mx + 0.7 * u, my + 0.7 * u], fill=kind["mark"])


def draw_ship(kind, frame):
    """One ship, bow up, at 2x cell size times SS, for animation frame 0..7."""
    img = canvas(CELL * 2, CELL * 2)
    d = ImageDraw.Draw(img)
    cx = cy = BIG / 2
    ph = frame / 8.0 * 2 * math.pi
    bob = 1.0 + 0.025 * math.sin(ph)
    L, B = kind["length"] * bob, kind["beam"] * bob
    bow = kind.get("bow", 0.45)
    hull = hull_outline(L, B, bow)
    # foam around the hull at the waterline
    foam = canvas(CELL * 2, CELL * 2)
    fd = ImageDraw.Draw(foam)
    poly(fd, to_px(hull_outline(L + 3, B + 3, bow), cx, cy + 1.0 * K), fill=(255, 255, 255, 110))
    over(img, blur(foam, 1.6 * K))
    poly(d, to_px(hull, cx, cy), fill=kind["hull"])
    poly(d, to_px(hull_outline(L - 2.2, B - 2.2, bow), cx, cy + 0.2 * K), fill=kind["deck"])
    # deck planks
    for x in (-2.5, 0.0, 2.5):
        d.line([(cx + x * K * B / 12, cy - L * 0.34 * K), (cx + x * K * B / 12, cy + L * 0.42 * K)],
               fill=shade(kind["deck"], 0.82), width=max(1, int(0.35 * K)))
    # rail trim
    d.line(to_px(hull, cx, cy) + [to_px(hull, cx, cy)[0]], fill=kind["trim"], width=int(0.8 * K))
    if kind["cannons"]:
        for yy in (-3.5, 2.5):
            for side in (-1, 1):
                x0 = cx + side * (B / 2 - 0.6) * K
                x1 = cx + side * (B / 2 + 2.6) * K
                d.line([(x0, cy + yy * K), (x1, cy + yy * K)], fill=(150, 156, 170), width=int(1.9 * K))
                d.line([(x0, cy + (yy - 0.5) * K), (x1, cy + (yy - 0.5) * K)], fill=(210, 214, 226),
                       width=int(0.6 * K))
                ellipse(d, [x1 - 0.9 * K, cy + (yy - 0.9) * K, x1 + 0.9 * K, cy + (yy + 0.9) * K],
                        fill=(20, 20, 24))
    # stern cabin
    ys = L / 2 - 4.5
    d.rounded_rectangle([cx - B * 0.3 * K, cy + ys * K, cx + B * 0.3 * K, cy + (ys + 3.2) * K],
                        radius=int(0.8 * K), fill=shade(kind["hull"], 1.25))
    # bowsprit
    d.line([(cx, cy - L / 2 * K), (cx, cy - (L / 2 + 3.2) * K)], fill=(80, 52, 28), width=int(0.8 * K))
    billow = 1.0 + 0.22 * math.sin(ph * 2 + 0.7)
    sail_w = B * 1.55
    if kind["masts"] == 1:
        masts = [-1.5]
    else:
        masts = [-L * 0.22, L * 0.12]
    for i, my in enumerate(masts):
        if kind.get("rig") == "lateen":
            draw_lateen(d, cx, cy, my, L * 0.48, kind, billow, 1 if i == 0 else -1)
        else:
            w = sail_w * (0.9 if i == 0 and len(masts) > 1 else 1.0)
            draw_sail(d, cx, cy, my, w, 4.4, kind, billow)
        ellipse(d, [cx - 0.9 * K, cy + (my + 0.3) * K, cx + 0.9 * K, cy + (my + 2.1) * K], fill=(90, 60, 30))
    top = masts[-1]
    if kind.get("pennant"):
        draw_pennant(d, cx, cy, top + 1.4, kind, ph * 2)
    else:
        draw_flag(d, cx, cy, top + 1.4, kind, ph * 2)
    return img


# The serpent fills its square like the ships: a thick body, a wide head, all of it
# nudged down so that the head and tongue stay inside the cell at every heading.
HEAD_DROP = 1.0
HEAD_WIDEN = 1.25


def serpent(frame):
    """The sea serpent, head up: a sinuous body whose coils rise out of the water and
    sink again as the swim wave travels down it."""
    img = canvas(CELL * 2, CELL * 2)
    cx = cy = BIG / 2
    ph = frame / 8.0 * 2 * math.pi
    body = (44, 156, 96)
    light = (150, 214, 110)
    dark = (16, 76, 50)
    d = ImageDraw.Draw(img)
    under = canvas(CELL * 2, CELL * 2)
    ud = ImageDraw.Draw(under)
    ripple = canvas(CELL * 2, CELL * 2)
    rd = ImageDraw.Draw(ripple)
    pts = []
    n = 60
    for i in range(n + 1):
        t = i / n
        y = -6.0 + HEAD_DROP + t * 21.5
        x = math.sin(ph - t * 6.0) * 5.5 * (0.35 + 0.65 * t)
        lift = math.sin(ph - t * 12.5 + 1.57)  # > 0: this stretch is above the water
        r = 5.0 - 3.0 * t
        pts.append((x, y, r, lift))
    for x, y, r, lift in pts:
        if lift <= 0.15:
            ellipse(ud, [cx + (x - r) * K, cy + (y - r) * K, cx + (x + r) * K, cy + (y + r) * K],
                    fill=(34, 118, 92, 150))
    over(img, blur(under, 0.6 * K))
    for x, y, r, lift in pts:
        if 0.15 < lift < 0.35:
            ellipse(rd, [cx + (x - r - 1.4) * K, cy + (y - r - 1.0) * K, cx + (x + r + 1.4) * K,
                         cy + (y + r + 1.0) * K], outline=(255, 255, 255, 170), width=int(0.7 * K))
    over(img, blur(ripple, 0.4 * K))
    d = ImageDraw.Draw(img)
    for x, y, r, lift in pts:
        if lift > 0.15:
            rr = r * (0.9 + 0.2 * lift)
            ellipse(d, [cx + (x - rr) * K, cy + (y - rr) * K, cx + (x + rr) * K, cy + (y + rr) * K], fill=dark)
    for x, y, r, lift in pts:
        if lift > 0.15:
            rr = r * (0.9 + 0.2 * lift) - 0.6
            ellipse(d, [cx + (x - rr) * K, cy + (y - rr) * K, cx + (x + rr) * K, cy + (y + rr) * K], fill=body)
    for i, (x, y, r, lift) in enumerate(pts):
        if lift > 0.5 and i % 3 == 0:
            rr = r * 0.45
            ellipse(d, [cx + (x - rr - 0.4) * K, cy + (y - rr) * K, cx + (x + rr - 0.4) * K, cy + (y + rr) * K],
                    fill=light)
        if lift > 0.7 and i % 6 == 0:
            sx, sy = cx + x * K, cy + y * K
            poly(d, [(sx - 0.8 * K, sy), (sx + 0.8 * K, sy), (sx, sy - 2.4 * K)], fill=(214, 64, 40))
    # head, a little wider than the neck, with horns, yellow eyes and a forked tongue
    hx = pts[0][0]
    hy = cy + HEAD_DROP * K
    w = HEAD_WIDEN
    ellipse(d, [cx + (hx - 4.4 * w) * K, hy - 15.0 * K, cx + (hx + 4.4 * w) * K, hy - 5.0 * K], fill=dark)
    ellipse(d, [cx + (hx - 3.8 * w) * K, hy - 14.4 * K, cx + (hx + 3.8 * w) * K, hy - 5.6 * K], fill=body)
    ellipse(d, [cx + (hx - 2.4 * w) * K, hy - 17.6 * K, cx + (hx + 2.4 * w) * K, hy - 11.0 * K], fill=body)
    ellipse(d, [cx + (hx - 1.8 * w) * K, hy - 12.0 * K, cx + (hx + 1.8 * w) * K, hy - 7.0 * K], fill=light)
    for sgn in (-1, 1):
        poly(d, [(cx + (hx + sgn * 2.6 * w) * K, hy - 8.2 * K), (cx + (hx + sgn * 3.8 * w) * K, hy - 9.6 * K),
                 (cx + (hx + sgn * 6.2 * w) * K, hy - 4.6 * K)], fill=(236, 226, 190))
        ex = cx + (hx + sgn * 2.4 * w) * K
        ellipse(d, [ex - 1.1 * K, hy - 12.6 * K, ex + 1.1 * K, hy - 10.4 * K], fill=(255, 220, 40))
        ellipse(d, [ex - 0.35 * K, hy - 12.2 * K, ex + 0.35 * K, hy - 10.8 * K], fill=(10, 10, 10))
    if frame % 4 in (1, 2):
        tip = hy - 17.4 * K
        d.line([(cx + hx * K, tip), (cx + hx * K, tip - 1.6 * K)], fill=(230, 40, 70), width=int(0.6 * K))
        for sgn in (-1, 1):
            d.line([(cx + hx * K, tip - 1.6 * K), (cx + (hx + sgn * 0.9) * K, tip - 2.6 * K)],
                   fill=(230, 40, 70), width=int(0.5 * K))
    return img


def finish_cell(big, heading, scale=1.0, angle_extra=0.0, alpha=1.0):
    """Rotates a bow-up drawing to a heading (clockwise from north), adds its shadow
    and scales it to one 40 x 40 cell."""
    ang = heading * 22.5 + angle_extra
    r = big.rotate(-ang, resample=Image.BICUBIC, center=(BIG / 2, BIG / 2))
    if scale != 1.0:
        sz = max(1, int(BIG * scale))
        small = r.resize((sz, sz), Image.LANCZOS)
        r = canvas(CELL * 2, CELL * 2)
        r.alpha_composite(small, dest=((BIG - sz) // 2, (BIG - sz) // 2))
    sh = shadow_of(r, (int(1.5 * K), int(2.5 * K)), 1.2 * K, 0.35)
    out = canvas(CELL * 2, CELL * 2)
    over(out, sh)
    over(out, r)
    cell = down(out, CELL, CELL)
    if alpha != 1.0:
        a = cell.getchannel("A").point(lambda v: int(v * alpha))
        cell.putalpha(a)
    return cell


def sheet(draw_frame):
    out = Image.new("RGBA", (CELL * 16, CELL * 8), (0, 0, 0, 0))
    for f in range(8):
        big = draw_frame(f)
        for h in range(16):
            out.paste(finish_cell(big, h), (h * CELL, f * CELL))
    return out


def ship_sheets():
    sheets = {}
    for name, kind in KINDS.items():
        sheets[name] = sheet(lambda f, k=kind: draw_ship(k, f))
    sheets["monster"] = sheet(serpent)
    return sheets


def goodship_whirl():
    """The ship drawn into the whirlpool: 31 frames of a spin that shrinks and fades."""
    out = Image.new("RGBA", (CELL * 31, CELL), (0, 0, 0, 0))
    big = draw_ship(KINDS["goodship"], 0)
    for f in range(31):
        t = f / 30.0
        scale = 1.0 - 0.85 * t ** 1.3
        ang = 720.0 * t ** 1.5
        cell = finish_cell(big, 0, scale=scale, angle_extra=ang, alpha=1.0 - 0.8 * t ** 2)
        out.paste(cell, (f * CELL, 0))
    return out


def ship_icon(w, h, heading_deg=-90.0):
    """The player's ship, bigger and side-on to the reader, for the reserve row."""
    big = draw_ship(KINDS["goodship"], 0)
    r = big.rotate(heading_deg, resample=Image.BICUBIC, center=(BIG / 2, BIG / 2))
    bbox = r.getbbox()
    r = r.crop(bbox)
    scale = min(w * SS * 2 / r.width, h * SS * 2 / r.height) * 0.98
    r = r.resize((max(1, int(r.width * scale)), max(1, int(r.height * scale))), Image.LANCZOS)
    out = canvas(w * 2, h * 2)
    sh = Image.new("RGBA", out.size, (0, 0, 0, 0))
    sh.alpha_composite(r, dest=((out.width - r.width) // 2, (out.height - r.height) // 2))
    over(out, shadow_of(sh, (int(SS * 2), int(SS * 3)), SS * 2, 0.45))
    over(out, sh)
    return down(out, w, h)
