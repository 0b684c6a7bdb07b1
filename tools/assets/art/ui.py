# Panels and controls: nine-part frames and buttons (textures repeat every cell so any
# tiling is seamless), check boxes, slider, ornaments, banners and the mouse cursors.
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from common import (SS, BRASS, BRASS_DARK, GOLD, INK, PARCHMENT, SERIF_BOLD,
                    SERIF_DISPLAY, SANS_BOLD, WOOD_LIGHT, blur, canvas, down,
                    ellipse, from_float, mix, over, poly, rng, shade, shadow_of)


def periodic_noise(n, seed, power=2.0, m=None):
    """Noise that repeats every n pixels down and every m (default n) across, 0..1."""
    m = n if m is None else m
    r = rng(seed)
    spec = r.randn(n, m) + 1j * r.randn(n, m)
    fy = np.fft.fftfreq(n)[:, None]
    fx = np.fft.fftfreq(m)[None, :]
    f = np.sqrt(fx * fx + fy * fy)
    f[0, 0] = 1.0
    spec = spec / f ** power
    spec[0, 0] = 0
    out = np.real(np.fft.ifft2(spec))
    out = (out - out.min()) / (out.max() - out.min())
    return out.astype(np.float32)


def tiled(noise, w, h):
    reps = (h // noise.shape[0] + 1, w // noise.shape[1] + 1)
    return np.tile(noise, reps)[:h, :w]


def edge_distance(w, h):
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    return np.minimum(np.minimum(x + 0.5, w - x - 0.5), np.minimum(y + 0.5, h - y - 0.5))


def nine_part(w, h, cell_w, cell_h, border, frame_cols, inner, inner_grain, seed, rounded=6.0,
              bevel=True):
    """A framed box whose textures repeat with the cell size: frame of width `border`
    (colours along the profile from the outside in), then the inner fill."""
    n_frame = tiled(periodic_noise(cell_h, seed, m=cell_w), w, h)
    n_inner = tiled(periodic_noise(cell_h, seed + 1, 1.6, m=cell_w), w, h)
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    # distance to the box edge with rounded corners
    dx = np.maximum(0, np.maximum(rounded - x - 0.5, x + 0.5 - (w - rounded)))
    dy = np.maximum(0, np.maximum(rounded - y - 0.5, y + 0.5 - (h - rounded)))
    corner = np.sqrt(dx * dx + dy * dy)
    d = np.where((dx > 0) & (dy > 0), rounded - corner, edge_distance(w, h))
    alpha = np.clip(d + 0.5, 0, 1)
    cols = np.array(frame_cols, np.float32)
    pos = np.linspace(0, border, len(cols))
    rgb = np.zeros((h, w, 3), np.float32)
    for c in range(3):
        rgb[:, :, c] = np.interp(d, pos, cols[:, c])
    rgb = rgb * (0.88 + 0.24 * n_frame[:, :, None])
    inner_rgb = np.array(inner, np.float32)[None, None, :] * (1 - inner_grain / 2 + inner_grain * n_inner[:, :, None])
    t = np.clip(d - border, 0, 1)[:, :, None]
    if bevel:
        sh = np.clip(1 - (d - border) / 5.0, 0, 1)[:, :, None] * 0.35 * (d > border)[:, :, None]
        inner_rgb = inner_rgb * (1 - sh)
    rgb = rgb * (1 - t) + inner_rgb * t
    return from_float(np.concatenate([rgb, alpha[:, :, None] * 255], axis=2), "RGBA")


def rivet(d, x, y, r):
    ellipse(d, [x - r, y - r, x + r, y + r], fill=BRASS_DARK)
    ellipse(d, [x - r * 0.75, y - r * 0.8, x + r * 0.6, y + r * 0.55], fill=GOLD)


def bevelled(img, border, cell_h, highlight=40, lit=1.3, shaded=0.62):
    """Lights the frame like the intro plates: the top edge catches the light, the bottom
    one falls into shade, and a soft sheen runs along the top of the face. Everything
    depends only on the distance to the nearest edge and on the top row of cells, so the
    cells still tile without seams."""
    a = np.array(img, np.float32)
    h, w = a.shape[:2]
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    top, bottom, left, right = y + 0.5, h - y - 0.5, x + 0.5, w - x - 0.5
    near = np.minimum(np.minimum(top, bottom), np.minimum(left, right))
    gain = np.ones((h, w), np.float32)
    gain = np.where(near == left, 1.12, gain)
    gain = np.where(near == right, 0.82, gain)
    gain = np.where(near == top, lit, gain)
    gain = np.where(near == bottom, shaded, gain)
    gain = np.where(near < border, gain, 1.0)
    a[:, :, :3] *= gain[:, :, None]
    # the sheen: strongest just under the top rim, gone before the middle row
    depth = y - border
    sheen = np.clip(1 - depth / (cell_h - border), 0, 1) * (depth >= 0) * (near >= border)
    a[:, :, :3] += (sheen * highlight)[:, :, None]
    return from_float(a, "RGBA")


def rivet_corners(img, inset_x, inset_y, r):
    """A rivet in each corner cell, inset from the box's corners."""
    d = ImageDraw.Draw(img)
    w, h = img.size
    for x in (inset_x, w - 1 - inset_x):
        for y in (inset_y, h - 1 - inset_y):
            rivet(d, x, y, r)
    return img


def dialog():
    # stained ebony in the middle so red, yellow and white text all stand out on it
    img = nine_part(96, 96, 32, 32, 14,
                    [(18, 10, 4), (110, 70, 32), (176, 120, 60), (120, 78, 36), (226, 184, 96), (112, 78, 28),
                     (14, 8, 4)],
                    (19, 12, 6), 0.1, 21, rounded=8)
    img = bevelled(img, 14, 32, highlight=10)
    return rivet_corners(img, 7, 7, 3.2)


def dialogwood():
    img = nine_part(60, 60, 20, 20, 7,
                    [(20, 10, 4), (132, 86, 44), (190, 134, 72), (104, 64, 30), (36, 22, 10)],
                    (52, 32, 18), 0.18, 31, rounded=5)
    img = bevelled(img, 7, 20, highlight=8)
    return rivet_corners(img, 3, 3, 1.7)


def editbox():
    """Left end, middle, right end of a recessed name field, 32 x 32 each."""
    full = nine_part(96, 32, 32, 32, 5, [(24, 14, 6), (214, 170, 82), (120, 84, 30), (10, 6, 2)],
                     (22, 16, 10), 0.1, 41, rounded=6)
    return full


def button_box(w, h, cw, ch, face, rim, seed, shadow_rows=0, rivet_r=1.6):
    """A nine-part button plate like the intro's: dark outline, brass rim lit from above,
    lacquered face with a sheen under the top rim, a rivet in each corner."""
    body_h = h - shadow_rows
    border = 4
    box = nine_part(w, body_h, cw, ch, border,
                    [shade(rim, 0.3), shade(rim, 1.2), rim, shade(rim, 0.55), shade(face, 0.6)],
                    face, 0.14, seed, rounded=5, bevel=False)
    box = bevelled(box, border, ch, highlight=34)
    if rivet_r:
        box = rivet_corners(box, border + 3, min(ch // 2, border + 2), rivet_r)
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shadow_rows:
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        sd = ImageDraw.Draw(sh)
        sd.rounded_rectangle([1, shadow_rows, w - 2, h - 1], radius=5, fill=(0, 0, 0, 120))
        out.alpha_composite(sh)
    out.alpha_composite(box)
    return out


def dbuttonblack():
    return button_box(150, 38, 50, 12, (38, 32, 30), (206, 164, 78), 51, shadow_rows=2)


def dbuttonwood():
    return button_box(90, 30, 30, 10, (112, 66, 30), (214, 170, 82), 52, rivet_r=1.4)


def dbuttonclear():
    """The pale plate behind the generic dialog's header: parchment in a brass rim, light
    enough that the header's dark ink stands out on it."""
    box = nine_part(90, 30, 30, 10, 3, [(60, 40, 16), (226, 186, 100), (150, 108, 46)],
                    (246, 232, 196), 0.06, 53, rounded=4, bevel=False)
    return bevelled(box, 3, 10, highlight=0, lit=1.15, shaded=0.7)


def optionsbutton():
    img = button_box(96, 34, 32, 11, (122, 40, 28), (214, 170, 82), 54, shadow_rows=1)
    return img


def greenbar():
    w, h = 322, 25
    y = np.arange(h, dtype=np.float32)[:, None]
    x = np.arange(w, dtype=np.float32)[None, :]
    top = np.array((150, 240, 120), np.float32)
    mid = np.array((40, 170, 70), np.float32)
    bot = np.array((10, 80, 40), np.float32)
    t = (y / (h - 1))[:, :, None]
    rgb = np.where(t < 0.45, top + (mid - top) * (t / 0.45), mid + (bot - mid) * ((t - 0.45) / 0.55))
    rgb = np.repeat(rgb, w, axis=1)
    stripes = (np.sin((x + y) * 0.55) > 0.6).astype(np.float32)[:, :, None] * 22
    rgb = rgb + stripes
    a = np.ones((h, w), np.float32) * 255
    a[0, :] = 120
    a[-1, :] = 160
    return from_float(np.concatenate([rgb, a[:, :, None]], axis=2), "RGBA")


def slidertrack():
    u = SS
    img = canvas(36, 12, ss=u)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([1 * u, 3 * u, 35 * u, 9 * u], radius=3 * u, fill=(20, 12, 6), outline=BRASS_DARK, width=u)
    d.rectangle([2 * u, 5 * u, 34 * u, 6 * u], fill=(70, 48, 26))
    out = down(img, 36, 12)
    # make the middle third repeat exactly: copy one column across it
    a = np.array(out)
    a[:, 12:24, :] = a[:, 18:19, :]
    return Image.fromarray(a, "RGBA")


def sliderthumb():
    u = SS * 2
    img = canvas(20, 26, ss=u)
    d = ImageDraw.Draw(img)
    poly(d, [(3 * u, 2 * u), (17 * u, 2 * u), (17 * u, 16 * u), (10 * u, 24 * u), (3 * u, 16 * u)], fill=(60, 40, 14))
    poly(d, [(4.5 * u, 3.5 * u), (15.5 * u, 3.5 * u), (15.5 * u, 15.5 * u), (10 * u, 22 * u), (4.5 * u, 15.5 * u)],
         fill=BRASS)
    poly(d, [(4.5 * u, 3.5 * u), (15.5 * u, 3.5 * u), (15.5 * u, 8 * u), (4.5 * u, 8 * u)], fill=GOLD)
    for k in (7, 10, 13):
        d.line([(k * u, 10 * u), (k * u, 15 * u)], fill=BRASS_DARK, width=u)
    base = canvas(20, 26, ss=u)
    over(base, shadow_of(img, (u, u), u, 0.5))
    over(base, img)
    return down(base, 20, 26)


def checkbox(ticked):
    u = SS * 2
    img = canvas(20, 20, ss=u)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([1 * u, 1 * u, 19 * u, 19 * u], radius=3 * u, fill=(60, 40, 14))
    d.rounded_rectangle([2.2 * u, 2.2 * u, 17.8 * u, 17.8 * u], radius=2.5 * u, fill=BRASS)
    d.rounded_rectangle([4 * u, 4 * u, 16 * u, 16 * u], radius=2 * u, fill=(40, 26, 14))
    if ticked:
        pts = [(5.5, 10.5), (8.5, 14.5), (15.5, 4.5)]
        d.line([(x * u, y * u) for x, y in pts], fill=(20, 10, 0), width=int(3.6 * u), joint="curve")
        d.line([(x * u, y * u) for x, y in pts], fill=(255, 60, 40), width=int(2.4 * u), joint="curve")
    return down(img, 20, 20)


def parchment_panel(w, h, seed, border=(120, 84, 40)):
    n = np.asarray(Image.fromarray((periodic_noise(128, seed) * 255).astype(np.uint8)).resize((w, h), Image.BICUBIC),
                   np.float32) / 255
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    cx, cy = (w - 1) / 2, (h - 1) / 2
    vig = np.sqrt(((x - cx) / (w / 2)) ** 2 + ((y - cy) / (h / 2)) ** 2)
    base = np.array(PARCHMENT, np.float32)
    rgb = base[None, None, :] * (0.85 + 0.25 * n[:, :, None]) * (1 - 0.35 * np.clip(vig - 0.55, 0, 1)[:, :, None] * 2)
    img = from_float(np.concatenate([rgb, np.full((h, w, 1), 255, np.float32)], axis=2), "RGBA")
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=border, width=3)
    return img


def optionback():
    return parchment_panel(380, 363, 61)


def internethighscore():
    img = parchment_panel(320, 200, 62)
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(SERIF_BOLD, 22)
    d.text((160, 40), "Hall of Captains", font=f, fill=INK, anchor="ms")
    for k in range(5):
        d.line([(40, 70 + k * 24), (280, 70 + k * 24)], fill=(150, 112, 64), width=1)
    return img


def skull(d, cx, cy, s, bone=(236, 226, 196), dark=(30, 20, 12), bones=True):
    """A skull (and crossbones) centred on (cx, cy), s = scale in pixels per unit."""
    if bones:
        for sgn in (-1, 1):
            d.line([(cx - 11 * s, cy + (5 - sgn * 6) * s), (cx + 11 * s, cy + (5 + sgn * 6) * s)], fill=dark,
                   width=int(4.6 * s))
            d.line([(cx - 11 * s, cy + (5 - sgn * 6) * s), (cx + 11 * s, cy + (5 + sgn * 6) * s)], fill=bone,
                   width=int(3.0 * s))
            for ex, ey in ((cx - 11 * s, cy + (5 - sgn * 6) * s), (cx + 11 * s, cy + (5 + sgn * 6) * s)):
                for o in (-1, 1):
                    ellipse(d, [ex - 2.2 * s + o * 1.2 * s, ey - 2.2 * s - o * 1.0 * s, ex + 2.2 * s + o * 1.2 * s,
                                ey + 2.2 * s - o * 1.0 * s], fill=bone, outline=dark, width=max(1, int(0.6 * s)))
    ellipse(d, [cx - 9.2 * s, cy - 11.2 * s, cx + 9.2 * s, cy + 5.2 * s], fill=dark)
    d.rounded_rectangle([cx - 5.6 * s, cy - 1 * s, cx + 5.6 * s, cy + 8.6 * s], radius=int(2 * s), fill=dark)
    ellipse(d, [cx - 8.4 * s, cy - 10.4 * s, cx + 8.4 * s, cy + 4.4 * s], fill=bone)
    d.rounded_rectangle([cx - 4.8 * s, cy - 0.4 * s, cx + 4.8 * s, cy + 7.8 * s], radius=int(1.6 * s), fill=bone)
    for sgn in (-1, 1):
        ellipse(d, [cx + sgn * 3.6 * s - 2.6 * s, cy - 4.6 * s, cx + sgn * 3.6 * s + 2.6 * s, cy + 0.6 * s], fill=dark)
    poly(d, [(cx, cy + 1.0 * s), (cx - 1.3 * s, cy + 3.4 * s), (cx + 1.3 * s, cy + 3.4 * s)], fill=dark)
    for k in (-3, -1, 1, 3):
        d.line([(cx + k * s, cy + 5.2 * s), (cx + k * s, cy + 7.8 * s)], fill=dark, width=max(1, int(0.6 * s)))


def dialogskull():
    u = SS * 2
    img = canvas(40, 40, ss=u)
    d = ImageDraw.Draw(img)
    skull(d, 20 * u, 18 * u, 1.35 * u)
    base = canvas(40, 40, ss=u)
    over(base, shadow_of(img, (u, 2 * u), 1.5 * u, 0.6))
    over(base, img)
    return down(base, 40, 40)


def bezier(p0, p1, p2, p3, n):
    out = []
    for i in range(n + 1):
        t = i / n
        a, b, c, e = (1 - t) ** 3, 3 * (1 - t) ** 2 * t, 3 * (1 - t) * t * t, t ** 3
        out.append((a * p0[0] + b * p1[0] + c * p2[0] + e * p3[0], a * p0[1] + b * p1[1] + c * p2[1] + e * p3[1]))
    return out


def tube(d, pts, r0, r1, fill, u):
    n = len(pts)
    for i, (x, y) in enumerate(pts):
        r = (r0 + (r1 - r0) * i / max(1, n - 1)) * u
        ellipse(d, [x * u - r, y * u - r, x * u + r, y * u + r], fill=fill)


def mermaid_layer(u, flip):
    """One mermaid sitting on the frame's edge (which starts at y 55), her tail curled
    along it and her fluke raised at the outer end, leaning in to lift the shell in the
    middle; x grows inwards."""
    img = canvas(166, 80, ss=u)
    d = ImageDraw.Draw(img)
    W = 166

    def X(x):
        return W - (x + 5) if flip else x + 5

    def P(pts):
        return [(X(x) * u, y * u) for x, y in pts]
    skin = (244, 204, 166)
    skin_shade = (214, 164, 124)
    tail_col = (34, 150, 136)
    tail_light = (96, 206, 180)
    hair_col = (176, 58, 28)
    dark = (24, 14, 6)
    tail = bezier((X(56), 50), (X(40), 62), (X(18), 64), (X(9), 50), 44)
    hips = bezier((X(56), 50), (X(58), 46), (X(59), 42), (X(60), 40), 10)
    chest = bezier((X(60), 40), (X(61), 36), (X(62), 32), (X(64), 28), 10)
    for outline in (True, False):
        grow = 1.0 if outline else 0.0
        tube(d, tail, 6.2 + grow, 1.8 + grow, dark if outline else tail_col, u)
        fluke = [(6, 50), (-2, 38), (3, 40), (9, 47), (14, 39), (18, 40), (11, 51)]
        poly(d, P(fluke), fill=dark if outline else tail_col, outline=dark)
        tube(d, hips, 6.0 + grow, 4.0 + grow, dark if outline else skin, u)
        tube(d, chest, 4.0 + grow, 4.8 + grow, dark if outline else skin, u)
        tube(d, [(X(64), 28), (X(65), 24)], 2.2 + grow, 2.0 + grow, dark if outline else skin, u)
        # both arms reach down to hold the shell's rim in the middle
        far = bezier((X(62.5), 30), (X(57), 36), (X(56), 46), (X(61), 53), 14)
        tube(d, far, 1.8 + grow, 1.4 + grow, dark if outline else skin_shade, u)
        near = bezier((X(64.5), 30), (X(70), 35), (X(70), 42), (X(67), 47), 14)
        tube(d, near, 1.9 + grow, 1.5 + grow, dark if outline else skin, u)
        for hx_, hy_ in ((61.5, 53.5), (67, 47.5)):
            hr = 2.0 + grow
            ellipse(d, [(X(hx_) - hr) * u, (hy_ - hr) * u, (X(hx_) + hr) * u, (hy_ + hr) * u],
                    fill=dark if outline else skin)
        hx, hy, r = X(66), 19, 5.2 + grow
        ellipse(d, [(hx - r) * u, (hy - r) * u, (hx + r) * u, (hy + r) * u], fill=dark if outline else skin)
    # light along the tail's top, scales, and the fin's ribs
    tube(d, [(x, y - 2.2) for x, y in tail[4:34]], 1.2, 0.5, tail_light, u)
    for i in range(6, 38, 4):
        x, y = tail[i]
        d.arc([(x - 2.2) * u, (y - 1.0) * u, (x + 2.2) * u, (y + 3.4) * u], 200, 340, fill=(16, 96, 88), width=u)
    for fx, fy in ((0, 40), (5, 41), (15, 40)):
        d.line(P([(8, 48), (fx + 1, fy + 1)]), fill=(16, 96, 88), width=u)
    # long hair from the crown down her back, with a wave in it
    hair = [(61, 13), (66, 12.5), (70, 15), (69, 18), (64, 17), (62, 22), (60, 30), (57, 38),
            (53, 42), (54, 34), (56, 26), (58, 18)]
    poly(d, P(hair), fill=hair_col, outline=dark)
    d.line(P([(63, 15), (60, 24), (57, 34)]), fill=(226, 110, 60), width=u)
    # shading: the body's outer side and underside turn away from the light
    body = Image.new("L", img.size, 0)
    bd = ImageDraw.Draw(body)
    tube(bd, [(x - (1.6 if not flip else -1.6), y + 1.2) for x, y in hips + chest], 3.0, 3.0, 255, u)
    shadow = Image.new("RGBA", img.size, (120, 60, 40, 0))
    shadow.putalpha(blur(Image.merge("RGBA", [body] * 4), 1.5 * u).getchannel("A").point(lambda v: v * 60 // 255))
    skin_mask = Image.fromarray(((np.asarray(img)[:, :, :3].astype(int) - np.array(skin)).__abs__().sum(axis=2) < 60)
                                .astype(np.uint8) * 255)
    shadow.putalpha(Image.fromarray(np.minimum(np.asarray(shadow.getchannel("A")), np.asarray(skin_mask))))
    over(img, shadow)
    # scale rows along the tail: small overlapping arcs in two offset rows
    for i in range(4, 40, 3):
        x, y = tail[i]
        r = 1.7 - i / 60
        for dy in (-1.6, 1.2):
            ox = 0.9 if dy > 0 else 0
            d.arc([(x + ox - r) * u, (y + dy - r) * u, (x + ox + r) * u, (y + dy + r) * u], 20, 160,
                  fill=(16, 96, 88), width=max(1, u // 2))
    # shell bra, then the face turned to the middle: eye with a white, brow, nose, lips
    for sx in (61, 65):
        ellipse(d, [(X(sx) - 2.3) * u, 32 * u, (X(sx) + 2.3) * u, 36 * u], fill=GOLD, outline=dark)
    ex = X(68)
    ellipse(d, [(ex - 1.3) * u, 17.2 * u, (ex + 1.3) * u, 19.6 * u], fill=(250, 250, 244))
    ellipse(d, [(ex - 0.7) * u, 17.5 * u, (ex + 0.7) * u, 19.5 * u], fill=(40, 90, 70))
    d.line([((ex - 1.6) * u, 16.4 * u), ((ex + 1.4) * u, 16.0 * u)], fill=(120, 40, 20), width=u)
    nx = X(70.6)
    d.line([(X(69.6) * u, 18.6 * u), (nx * u, 20.8 * u), (X(69.6) * u, 21.2 * u)], fill=skin_shade, width=u)
    mx = X(69.2)
    ellipse(d, [(mx - 1.2) * u, 22.2 * u, (mx + 1.2) * u, 23.4 * u], fill=(200, 70, 70))
    ellipse(d, [(X(66.5) - 1.4) * u, 20 * u, (X(66.5) + 1.4) * u, 21.8 * u], fill=(246, 170, 150))
    return img


def mermaids():
    u = SS * 2
    img = canvas(166, 80, ss=u)
    d = ImageDraw.Draw(img)
    dark = (30, 16, 6)
    # a scallop shell in the middle: a solid fan with a scalloped rim, ribs and a hinge
    cx, cy = 83 * u, 70 * u
    rim = []
    for k in range(61):
        a = math.pi * (0.06 + 0.88 * k / 60)
        bump = 1 + 0.05 * abs(math.sin(k * math.pi / 6))
        rim.append((cx - math.cos(a) * 21 * u * bump, cy - math.sin(a) * 27 * u * bump))
    poly(d, [(cx, cy)] + rim, fill=dark)
    inner = [(cx + (x - cx) * 0.93, cy + (y - cy) * 0.93) for x, y in rim]
    poly(d, [(cx, cy)] + inner, fill=GOLD)
    light = [(cx + (x - cx) * 0.6, cy + (y - cy) * 0.6 - 3 * u) for x, y in rim[8:53]]
    poly(d, [(cx, cy - 4 * u)] + light, fill=(255, 236, 160))
    for k in range(11):
        a = math.pi * (0.1 + 0.8 * k / 10)
        d.line([(cx, cy), (cx - math.cos(a) * 19 * u, cy - math.sin(a) * 25 * u)], fill=BRASS_DARK, width=u)
    ellipse(d, [cx - 5 * u, cy - 5 * u, cx + 5 * u, cy + 4 * u], fill=BRASS, outline=dark)
    over(img, mermaid_layer(u, False))
    over(img, mermaid_layer(u, True))
    base = canvas(166, 80, ss=u)
    over(base, shadow_of(img, (u, 2 * u), 1.5 * u, 0.6))
    over(base, img)
    return down(base, 166, 80)


def stained_board(w, h, seed, base=(24, 15, 8), rim=BRASS_DARK):
    """A dark stained-wood board in a brass rim, lit from above: dark enough that bright
    text of any hue reads on it."""
    grain = smooth_noise_rows(w, h, seed)
    rgb = np.array(base, np.float32)[None, None, :] * (0.9 + 0.2 * grain[:, :, None])
    img = from_float(np.concatenate([rgb, np.full((h, w, 1), 255, np.float32)], axis=2), "RGBA")
    d = ImageDraw.Draw(img)
    d.rectangle([0, 0, w - 1, h - 1], outline=(14, 8, 4), width=1)
    d.rectangle([1, 1, w - 2, h - 2], outline=rim, width=2)
    d.line([(2, 1), (w - 3, 1)], fill=mix(rim, GOLD, 0.7), width=1)
    d.line([(2, h - 2), (w - 3, h - 2)], fill=shade(rim, 0.55), width=1)
    return img


def smooth_noise_rows(w, h, seed):
    """Wood grain running across: stretched noise, 0..1."""
    n = periodic_noise(64, seed, 1.4)
    return np.asarray(Image.fromarray((n * 255).astype(np.uint8)).resize((w, h), Image.BICUBIC),
                      np.float32) / 255


def badge(d, x0, x1, y0, y1, u):
    """A cream plate with a thin brass ring, the bed of a black rank numeral."""
    d.rounded_rectangle([x0 * u, y0 * u, x1 * u, y1 * u], radius=5 * u, fill=(60, 36, 12))
    d.rounded_rectangle([(x0 + 0.8) * u, (y0 + 0.8) * u, (x1 - 0.8) * u, (y1 - 0.8) * u], radius=4.5 * u,
                        fill=BRASS)
    d.rounded_rectangle([(x0 + 1.8) * u, (y0 + 1.8) * u, (x1 - 1.8) * u, (y1 - 1.8) * u], radius=4 * u,
                        fill=(250, 240, 210))
    d.rounded_rectangle([(x0 + 3) * u, (y0 + 2.2) * u, (x1 - 4) * u, (y0 + 6) * u], radius=2 * u,
                        fill=(255, 252, 238))


def highscorepanel():
    """The all-time table on dark stained wood with a light badge under each rank numeral
    ("%d." drawn at x 65, baselines 247 + 20 k of the screen, i.e. 29 and 62 + 20 k here),
    and today's box: a parchment head under its dark red labels (baselines 66 and 90 here)
    over a dark foot under its bright red score and name (120 and 148)."""
    w, h = 395, 160
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    top, ph = 4, 154
    left = stained_board(232, ph, 71)
    right = stained_board(136, ph, 72)
    head = parchment_panel(130, 96 - top - 3, 73, border=(150, 108, 46))
    head = from_float(np.minimum(np.asarray(head, np.float32) * np.array([1.12, 1.12, 1.12, 1.0]) + 10, 255))
    right.paste(head, (3, 3))
    ImageDraw.Draw(right).line([(3, 96 - top), (132, 96 - top)], fill=BRASS_DARK, width=2)
    for panel, x in ((left, 14), (right, 241)):
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ImageDraw.Draw(sh).rounded_rectangle([x + 3, top + 2, x + panel.width + 2, top + panel.height + 2],
                                             radius=6, fill=(0, 0, 0, 130))
        img.alpha_composite(blur(sh, 2))
        mask = Image.new("L", panel.size, 0)
        ImageDraw.Draw(mask).rounded_rectangle([0, 0, panel.width - 1, panel.height - 1], radius=6, fill=255)
        img.paste(panel, (x, top), mask)
    u = SS
    deco = canvas(w, h, ss=u)
    d = ImageDraw.Draw(deco)
    for k in range(5):
        base = 62 + 20 * k
        y = base + 3.5
        d.line([(50 * u, y * u), (236 * u, y * u)], fill=(150, 110, 50, 90), width=u)
        badge(d, 23, 47, base - 17, base + 3.5, u)
    for x in (20, 240, 261, 371):
        for y in (10, 152):
            rivet(d, x * u, y * u, 2.2 * u)
    over(img, down(deco, w, h))
    return img


def gameover():
    u = SS
    w, h = 264, 150
    img = canvas(w, h, ss=u)
    d = ImageDraw.Draw(img)
    # a torn dark banner with a skull and the words
    d.rounded_rectangle([8 * u, 40 * u, 256 * u, 130 * u], radius=10 * u, fill=(30, 18, 10, 235),
                        outline=BRASS, width=3 * u)
    skull(d, 132 * u, 34 * u, 2.1 * u)
    f = ImageFont.truetype(SERIF_DISPLAY, 36 * u)
    d.text((132 * u, 112 * u), "GAME OVER", font=f, fill=(230, 40, 30), anchor="ms", stroke_width=2 * u,
           stroke_fill=(20, 6, 0))
    base = canvas(w, h, ss=u)
    over(base, shadow_of(img, (2 * u, 3 * u), 3 * u, 0.6))
    over(base, img)
    return down(base, w, h)


def next_button():
    u = SS
    w, h = 112, 24
    img = canvas(w, h, ss=u)
    d = ImageDraw.Draw(img)
    d.rounded_rectangle([2 * u, 1 * u, 110 * u, 23 * u], radius=6 * u, fill=(40, 24, 10), outline=BRASS, width=2 * u)
    f = ImageFont.truetype(SANS_BOLD, 14 * u)
    d.text((52 * u, 17 * u), "NEXT", font=f, fill=(255, 228, 90), anchor="ms")
    poly(d, [(84 * u, 7 * u), (96 * u, 12 * u), (84 * u, 17 * u)], fill=(255, 228, 90))
    return down(img, w, h)


def difflevel():
    u = SS
    img = canvas(64, 39, ss=u)
    d = ImageDraw.Draw(img)
    f = ImageFont.truetype(SANS_BOLD, 10 * u)
    for k, (label, col) in enumerate((("EASY", (120, 230, 110)), ("MEDIUM", (255, 210, 80)), ("HARD", (255, 90, 70)))):
        d.text((32 * u, (k * 13 + 10.5) * u), label, font=f, fill=col, anchor="ms", stroke_width=u,
               stroke_fill=(20, 10, 4))
    return down(img, 64, 39)


def eyeglow():
    out = Image.new("RGBA", (220, 13), (0, 0, 0, 0))
    for f in range(10):
        k = f / 9.0
        w, h = 22 * SS, 13 * SS
        y, x = np.mgrid[0:h, 0:w].astype(np.float32)
        e = np.sqrt(((x - w / 2) / (9 * SS)) ** 2 + ((y - h / 2) / (5 * SS)) ** 2)
        inten = np.clip(1 - e, 0, 1) ** 1.2 * (0.25 + 0.75 * k)
        core = np.exp(-(e / 0.25) ** 2) * k
        rgb = np.zeros((h, w, 3), np.float32)
        rgb[:, :, 0] = 255
        rgb[:, :, 1] = 60 + 180 * np.clip(core, 0, 1)
        rgb[:, :, 2] = 20 + 120 * np.clip(core, 0, 1)
        a = np.clip(inten + core, 0, 1) * 255
        # the dark socket shows through where the glow is weak
        dark = np.clip(1 - e * 0.9, 0, 1) * 255
        alpha = np.maximum(a, dark)
        col = (rgb * a[:, :, None] + np.array((12, 6, 2), np.float32) * (alpha - a)[:, :, None]) / np.maximum(alpha, 1)[:, :, None]
        img = from_float(np.concatenate([col, alpha[:, :, None]], axis=2), "RGBA")
        out.paste(down(img, 22, 13), (f * 22, 0))
    return out


def pirate_eye():
    w, h = 20 * SS, 14 * SS
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    e = np.sqrt(((x - w / 2) / (9 * SS)) ** 2 + ((y - h / 2) / (6 * SS)) ** 2)
    glow = np.clip(1 - e, 0, 1) ** 1.3
    core = np.exp(-(e / 0.3) ** 2)
    rgb = np.zeros((h, w, 3), np.float32)
    rgb[:, :, 0] = 255
    rgb[:, :, 1] = 70 + 185 * core
    rgb[:, :, 2] = 30 + 170 * core
    a = np.clip(glow * 1.2, 0, 1) * 255
    return down(from_float(np.concatenate([rgb, a[:, :, None]], axis=2), "RGBA"), 20, 14)


# --- cursors: the hot spot is the image centre (16, 16) ----------------------------------

def cursor_base():
    return canvas(32, 32, ss=SS * 2)


def finish_cursor(img):
    u = SS * 2
    base = cursor_base()
    over(base, shadow_of(img, (u, 2 * u), u, 0.5))
    over(base, img)
    return down(base, 32, 32)


def cursor1():
    u = SS * 2
    img = cursor_base()
    d = ImageDraw.Draw(img)
    pts = [(16, 16), (16, 31), (19.6, 27.4), (22.4, 33.0), (25.0, 31.8), (22.4, 26.4), (27.4, 26.4)]
    pts = [(x * u, min(y, 31.5) * u) for x, y in pts]
    poly(d, pts, fill=(20, 12, 4))
    inner = [(17.2, 19.0), (17.2, 28.2), (19.9, 25.4), (23.0, 31.0), (23.6, 30.7), (20.9, 25.0), (24.6, 25.0)]
    poly(d, [(x * u, y * u) for x, y in inner], fill=GOLD)
    return finish_cursor(img)


def hand(d, u, closed=False):
    skin = (250, 226, 190)
    dark = (30, 18, 8)
    palm = [(9, 18), (23, 18), (24, 26), (21, 31), (12, 31), (9, 26)]
    poly(d, [(x * u, y * u) for x, y in palm], fill=skin, outline=dark, width=u)
    return skin, dark


def pointer2():
    u = SS * 2
    img = cursor_base()
    d = ImageDraw.Draw(img)
    skin, dark = (250, 226, 190), (30, 18, 8)
    # index finger up, tip at (16, 16)
    d.rounded_rectangle([14 * u, 16 * u, 18.4 * u, 26 * u], radius=2 * u, fill=skin, outline=dark, width=u)
    for k, x in enumerate((18.6, 21.6, 24.4)):
        d.rounded_rectangle([x * u - 0.2 * u, (21 + k * 0.6) * u, (x + 2.9) * u, (27 + k * 0.4) * u], radius=int(1.4 * u),
                            fill=skin, outline=dark, width=u)
    d.rounded_rectangle([13 * u, 24 * u, 27.2 * u, 31.6 * u], radius=3 * u, fill=skin, outline=dark, width=u)
    d.rounded_rectangle([9.5 * u, 22 * u, 14.5 * u, 26.5 * u], radius=2 * u, fill=skin, outline=dark, width=u)
    d.rectangle([14.8 * u, 24.5 * u, 26.5 * u, 26.2 * u], fill=skin)
    return finish_cursor(img)


def overhand():
    u = SS * 2
    img = cursor_base()
    d = ImageDraw.Draw(img)
    skin, dark = (250, 226, 190), (30, 18, 8)
    # an open hand seen from the back, palm centred on (16, 16)
    for k, (x, top) in enumerate(((8.6, 7.5), (12.2, 5.0), (15.8, 4.4), (19.4, 5.6))):
        d.rounded_rectangle([x * u, top * u, (x + 3.4) * u, 17 * u], radius=int(1.7 * u), fill=skin, outline=dark, width=u)
    d.rounded_rectangle([22 * u, 13 * u, 27.5 * u, 17.5 * u], radius=2 * u, fill=skin, outline=dark, width=u)
    d.rounded_rectangle([8.6 * u, 13 * u, 23.4 * u, 25 * u], radius=4 * u, fill=skin, outline=dark, width=u)
    d.rectangle([9.6 * u, 13.2 * u, 22.2 * u, 16.4 * u], fill=skin)
    return finish_cursor(img)


def typer():
    u = SS * 2
    img = cursor_base()
    d = ImageDraw.Draw(img)
    for col, wd in (((20, 12, 4), 3.2), ((255, 236, 170), 1.4)):
        d.line([(16 * u, 6 * u), (16 * u, 26 * u)], fill=col, width=int(wd * u))
        for y in (6, 26):
            d.line([(12 * u, y * u), (20 * u, y * u)], fill=col, width=int(wd * u))
    return finish_cursor(img)


def cursorshovel():
    u = SS * 2
    img = cursor_base()
    d = ImageDraw.Draw(img)
    # the blade's tip at (16, 16), handle up to the top right
    ang = math.radians(-45)

    def P(x, y):
        return (16 * u + (x * math.cos(ang) - y * math.sin(ang)) * u, 16 * u + (x * math.sin(ang) + y * math.cos(ang)) * u)
    blade = [P(0, 0), P(-4.2, -4), P(-4.2, -10), P(4.2, -10), P(4.2, -4)]
    poly(d, blade, fill=(170, 176, 186), outline=(30, 30, 36), width=u)
    poly(d, [P(0, -1.5), P(-2.6, -4.5), P(-2.6, -8.5), P(0, -8.5)], fill=(220, 226, 232))
    d.line([P(0, -10), P(0, -19)], fill=(30, 18, 8), width=int(3.2 * u))
    d.line([P(0, -10), P(0, -19)], fill=WOOD_LIGHT, width=int(1.8 * u))
    d.line([P(-3, -20), P(3, -20)], fill=(30, 18, 8), width=int(3.2 * u))
    d.line([P(-3, -20), P(3, -20)], fill=WOOD_LIGHT, width=int(1.8 * u))
    return finish_cursor(img)
