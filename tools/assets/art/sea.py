# Things on and in the water: grid, whirlpools, islands, wrecks, cannon fire, wakes,
# ghost glow, move arrows and the effect frames of the animation file.
import math

import numpy as np
from PIL import Image, ImageDraw

from common import (SS, FOAM, JUNGLE, SAND, additive_ready, blur, canvas, down, ellipse,
                    from_float, mix, over, poly, rng, shadow_of, smooth_noise)


def polar(w, h, cx=None, cy=None):
    cx = (w - 1) / 2.0 if cx is None else cx
    cy = (h - 1) / 2.0 if cy is None else cy
    y, x = np.mgrid[0:h, 0:w].astype(np.float32)
    dx, dy = x - cx, y - cy
    return np.sqrt(dx * dx + dy * dy), np.arctan2(dy, dx), dx, dy


def glow_image(intensity, colour):
    """An additive effect from an intensity field 0..1 and a colour ramp function."""
    rgb = colour(np.clip(intensity, 0, 1))
    a = np.clip(intensity, 0, 1)[:, :, None] * 255.0
    return additive_ready(from_float(np.concatenate([rgb, a], axis=2), "RGBA"))


def ramp(stops):
    pos = np.array([s[0] for s in stops], np.float32)
    cols = np.array([s[1] for s in stops], np.float32)

    def f(t):
        out = np.zeros(t.shape + (3,), np.float32)
        for c in range(3):
            out[:, :, c] = np.interp(t, pos, cols[:, c])
        return out
    return f


WATER_RAMP = ramp([(0, (0, 40, 60)), (0.5, (90, 200, 220)), (1, (240, 255, 255))])
FIRE_RAMP = ramp([(0, (60, 10, 0)), (0.35, (200, 60, 10)), (0.7, (255, 170, 40)), (1, (255, 250, 210))])


# --- grid -------------------------------------------------------------------------------

def grid():
    """Fine rope-like lines in the 2-pixel gaps between squares, with brighter crossings."""
    w, h = 458, 462
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    line = (200, 240, 240, 46)
    for k in range(1, 12):
        gx = k * 42 - 2 - 4  # board x of the gap, minus the image's offset of 4
        d.rectangle([gx, 0, gx + 1, min(h - 1, 11 * 42 - 1)], fill=line)
    for k in range(1, 12):
        gy = k * 42 - 2
        d.rectangle([0, gy, w - 1, gy + 1], fill=line)
    for i in range(0, 12):
        for j in range(0, 12):
            x, y = i * 42 - 2 - 4, j * 42 - 2
            d.rectangle([x - 1, y - 1, x + 2, y + 2], fill=(230, 255, 255, 70))
    return img


# --- whirlpools -------------------------------------------------------------------------

def whirl_frame(f, size_t=1.0, fade=1.0):
    s = 40 * SS
    r, th, _, _ = polar(s, s)
    r = r / SS
    rad = 18.0 * max(size_t, 0.05)
    spin = f / 16.0 * 2 * math.pi / 3.0
    arms = 0.5 + 0.5 * np.cos(3 * (th + spin) + 2.2 * np.log(r + 1.0) * 3.0)
    env = np.clip(1 - r / rad, 0, 1) ** 0.8
    eye = np.clip((r - 2.0 * size_t) / 4.0, 0, 1)
    ring = np.exp(-((r - rad * 0.75) / 3.0) ** 2) * 0.35
    inten = (arms ** 2 * 0.85 * env + ring * env) * eye * fade
    img = glow_image(inten, WATER_RAMP)
    return down(img, 40, 40)


def whirl_sheet(kind):
    out = Image.new("RGBA", (40, 640), (0, 0, 0, 0))
    for f in range(16):
        if kind == "whirl":
            cell = whirl_frame(f)
        elif kind == "appear":
            t = (f + 1) / 16.0
            cell = whirl_frame(f, size_t=t, fade=min(1.0, t * 1.5))
        else:
            t = 1.0 - f / 16.0
            cell = whirl_frame(f, size_t=t, fade=min(1.0, t * 1.5))
        out.paste(cell, (0, f * 40))
    return out


# --- islands ----------------------------------------------------------------------------

def island_mask(seed, radius, s):
    r, th, _, _ = polar(s, s)
    rs = rng(seed)
    wob = np.zeros_like(th)
    for k in (2, 3, 5):
        wob += rs.rand() * 0.12 * np.cos(k * th + rs.rand() * 6.28)
    return r / (radius * (1 + wob))


def palm(d, x, y, u, seed, lean=0.0):
    rs = rng(seed)
    for k in range(6):
        a = k / 6.0 * 2 * math.pi + rs.rand() * 0.5
        l = (5.5 + rs.rand() * 1.5) * u
        tip = (x + math.cos(a) * l, y + math.sin(a) * l)
        side = (math.cos(a + 1.57) * 1.4 * u, math.sin(a + 1.57) * 1.4 * u)
        mid = (x + math.cos(a) * l * 0.5, y + math.sin(a) * l * 0.5)
        poly(d, [(x, y), (mid[0] + side[0], mid[1] + side[1]), tip, (mid[0] - side[0], mid[1] - side[1])],
             fill=mix((40, 120, 40), (90, 170, 60), rs.rand()))
    ellipse(d, [x - 1.2 * u, y - 1.2 * u, x + 1.2 * u, y + 1.2 * u], fill=(110, 80, 40))


def island_cell(look, frame):
    u = SS * 2
    s = 42 * u
    cx = cy = s / 2.0
    out = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    m = island_mask(11 + look * 7, (15.0 if look == 0 else 14.0) * u, s)
    ph = frame / 4.0 * 2 * math.pi
    r, th, _, _ = polar(s, s)
    # surf: a foam band just off the shore that swells and breaks with the frame
    surf_pos = 1.12 + 0.05 * math.sin(ph)
    foam_n = smooth_noise(s, s, 10, 40 + frame, 2)
    band = np.exp(-((m - surf_pos) / 0.07) ** 2) * (0.6 + 0.6 * foam_n)
    band += np.exp(-((m - 1.02) / 0.04) ** 2) * 0.9
    shallow = np.clip((1.35 - m) / 0.3, 0, 1) * (m > 0.98)
    a = np.clip(band, 0, 1)
    rgb = np.zeros((s, s, 3), np.float32) + np.array(FOAM, np.float32)
    shallow_rgb = np.array((90, 200, 190), np.float32)
    alpha = np.maximum(a, shallow * 0.45)
    col = (rgb * a[:, :, None] + shallow_rgb * (shallow * 0.45 * (1 - a))[:, :, None]) / np.maximum(alpha, 1e-4)[:, :, None]
    water = from_float(np.concatenate([col, alpha[:, :, None] * 255], axis=2), "RGBA")
    over(out, water)
    # land
    n = smooth_noise(s, s, 6, 3 + look, 3)
    if look == 0:
        base = np.array(SAND, np.float32)[None, None, :] * (0.85 + 0.3 * n[:, :, None])
        inner = m < 0.62
        green = np.array(JUNGLE, np.float32)[None, None, :] * (0.7 + 0.6 * n[:, :, None])
        col = np.where(inner[:, :, None], green, base)
    else:
        rock = np.array((128, 118, 108), np.float32)[None, None, :] * (0.6 + 0.7 * n[:, :, None])
        sand = np.array(SAND, np.float32)[None, None, :] * (0.85 + 0.3 * n[:, :, None])
        col = np.where((m < 0.8)[:, :, None], rock, sand)
    # light from the top left
    shade_f = 1.0 + 0.25 * np.clip(-(np.cos(th) + np.sin(th)) * 0.5, -1, 1) * np.clip(m, 0, 1)
    col = col * shade_f[:, :, None]
    la = np.clip((1.0 - m) * 30, 0, 1) * 255
    land_img = from_float(np.concatenate([col, la[:, :, None]], axis=2), "RGBA")
    over(out, shadow_of(land_img, (u, u), u, 0.35))
    over(out, land_img)
    d = ImageDraw.Draw(out)
    if look == 0:
        palm(d, cx - 3 * u, cy - 2 * u, u, 5)
        palm(d, cx + 4 * u, cy + 3 * u, u, 6)
    else:
        for (x, y, rr) in ((-5, -3, 4), (4, -5, 3), (2, 4, 5)):
            ellipse(d, [cx + (x - rr) * u, cy + (y - rr) * u, cx + (x + rr) * u, cy + (y + rr) * u], fill=(92, 86, 80))
            ellipse(d, [cx + (x - rr + 0.8) * u, cy + (y - rr + 0.5) * u, cx + (x + rr - 1.6) * u,
                        cy + (y + rr - 1.8) * u], fill=(150, 142, 130))
        palm(d, cx - 6 * u, cy + 5 * u, u * 0.8, 9)
    return down(out, 42, 42)


def islands():
    out = Image.new("RGBA", (168, 84), (0, 0, 0, 0))
    for look in range(2):
        for f in range(4):
            out.paste(island_cell(look, f), (f * 42, look * 42))
    return out


# --- wreck ------------------------------------------------------------------------------

def rubble():
    out = Image.new("RGBA", (480, 40), (0, 0, 0, 0))
    u = SS * 2
    s = 40 * u
    base = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(base)
    rs = rng(77)
    cx = cy = s / 2
    # broken hull, tilted, with a snapped mast across it
    hull = [(-5, -12), (5, -10), (7, 2), (4, 11), (-4, 12), (-7, 1)]
    poly(d, [(cx + x * u, cy + y * u) for x, y in hull], fill=(58, 36, 22))
    poly(d, [(cx + x * 0.75 * u, cy + y * 0.75 * u) for x, y in hull], fill=(96, 62, 36))
    for k in range(5):
        y = -8 + k * 4
        d.line([(cx - 5 * u, cy + y * u), (cx + 5 * u, cy + (y + rs.rand() * 2 - 1) * u)], fill=(40, 26, 16), width=u)
    d.line([(cx - 13 * u, cy + 6 * u), (cx + 12 * u, cy - 7 * u)], fill=(70, 48, 28), width=int(1.6 * u))
    poly(d, [(cx + 2 * u, cy - 4 * u), (cx + 11 * u, cy + 1 * u), (cx + 7 * u, cy + 6 * u), (cx - 1 * u, cy + 2 * u)],
         fill=(200, 196, 186, 220))
    for k in range(7):
        x, y = rs.rand() * 30 - 15, rs.rand() * 30 - 15
        d.rectangle([cx + x * u, cy + y * u, cx + (x + 2 + rs.rand() * 3) * u, cy + (y + 1) * u], fill=(84, 56, 32))
    base_sh = shadow_of(base, (u, u), u, 0.4)
    for f in range(12):
        img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
        over(img, base_sh)
        over(img, base)
        embers = Image.new("RGBA", (s, s), (0, 0, 0, 0))
        ed = ImageDraw.Draw(embers)
        for k in range(4):
            fl = 0.5 + 0.5 * math.sin(f / 12 * 2 * math.pi * 2 + k * 1.7)
            x, y = [(-2, -4), (3, 3), (-3, 6), (1, -8)][k]
            rr = (1.2 + fl) * u
            ellipse(ed, [cx + x * u - rr, cy + y * u - rr, cx + x * u + rr, cy + y * u + rr],
                    fill=(255, int(120 + 100 * fl), 30, int(140 + 100 * fl)))
        over(img, blur(embers, 0.6 * u))
        smoke = Image.new("RGBA", (s, s), (0, 0, 0, 0))
        sd = ImageDraw.Draw(smoke)
        for k in range(4):
            t = ((f / 12.0) + k / 4.0) % 1.0
            x = cx + (math.sin(t * 4 + k) * 3 + t * 6) * u
            y = cy - (t * 17) * u
            rr = (2.5 + t * 5) * u
            al = int(200 * (1 - t) ** 1.1)
            g = int(60 + 70 * t)
            ellipse(sd, [x - rr, y - rr, x + rr, y + rr], fill=(g, g, g, al))
        over(img, blur(smoke, 1.2 * u))
        out.paste(down(img, 40, 40), (f * 40, 0))
    return out


# --- cannon fire ------------------------------------------------------------------------

def cannon():
    img = canvas(8, 8)
    d = ImageDraw.Draw(img)
    ellipse(d, [2, 2, 30, 30], fill=(18, 18, 22))
    ellipse(d, [7, 6, 16, 14], fill=(120, 120, 130))
    return down(img, 8, 8)


def cannon_shadow():
    img = canvas(10, 6)
    d = ImageDraw.Draw(img)
    ellipse(d, [4, 4, 36, 20], fill=(0, 20, 30, 110))
    return down(blur(img, 3), 10, 6)


def cannon_blast():
    out = Image.new("RGBA", (300, 28), (0, 0, 0, 0))
    for f in range(15):
        t = f / 14.0
        w, h = 20 * SS, 28 * SS
        r, th, dx, dy = polar(w, h, cx=(w - 1) / 2, cy=h * 0.55)
        r = r / SS
        flash = np.exp(-(r / (3 + 6 * t)) ** 2) * max(0.0, 1 - t * 2.2) * 1.6
        puff_r = 3 + 6.5 * t
        n = smooth_noise(w, h, 4, 300 + f, 2)
        smoke = np.exp(-(r / puff_r) ** 2) * (0.45 + 0.4 * n) * (1 - t) ** 0.9 * min(1.0, t * 6)
        inten = np.clip(flash + smoke * 0.7, 0, 1)
        fire_t = np.clip(flash, 0, 1)
        rgb = FIRE_RAMP(fire_t) * fire_t[:, :, None] + np.array((200, 200, 196), np.float32) * (1 - fire_t[:, :, None])
        img = additive_ready(from_float(np.concatenate([rgb, inten[:, :, None] * 255], axis=2), "RGBA"))
        out.paste(down(img, 20, 28), (f * 20, 0))
    return out


# --- wakes ------------------------------------------------------------------------------

def wake_frame(t, strength, cy_frac):
    """An expanding, fading foam ring, flattened; centred at cy_frac of the height."""
    w, h = 64 * SS, 32 * SS
    _, _, dx, dy = polar(w, h, cy=h * cy_frac)
    rx = (5 + 24 * t) * SS
    ry = rx * 0.42
    e = np.sqrt((dx / rx) ** 2 + (dy / ry) ** 2)
    n = smooth_noise(w, h, 8, int(t * 100) + 9, 2)
    ring = np.exp(-((e - 1) / (0.16 + 0.1 * t)) ** 2) * (0.6 + 0.5 * n)
    inner = np.clip(1 - e, 0, 1) * 0.25 * (1 - t)
    inten = (ring + inner) * strength * (1 - t) ** 1.3
    img = glow_image(inten, lambda v: np.zeros(v.shape + (3,), np.float32) + np.array((225, 250, 250), np.float32))
    return down(img, 64, 32)


def wake():
    out = Image.new("RGBA", (1024, 64), (0, 0, 0, 0))
    for f in range(16):
        t = f / 15.0
        out.paste(wake_frame(t, 0.55, 0.32), (f * 64, 0))
        out.paste(wake_frame(t, 0.28, 0.32), (f * 64, 32))
    return out


def wake_bright():
    out = Image.new("RGBA", (1024, 32), (0, 0, 0, 0))
    for f in range(16):
        t = f / 15.0
        out.paste(wake_frame(t, 1.0, 0.5), (f * 64, 0))
    return out


# --- ghost glow -------------------------------------------------------------------------

def light():
    w, h = 70 * SS, 78 * SS
    _, _, dx, dy = polar(w, h, cy=h * 0.5)
    e = np.sqrt((dx / (30 * SS)) ** 2 + (dy / (36 * SS)) ** 2)
    n = smooth_noise(w, h, 5, 66, 3)
    inten = np.clip(1 - e, 0, 1) ** 1.4 * (0.75 + 0.5 * n)
    img = glow_image(inten, ramp([(0, (20, 80, 60)), (0.6, (120, 255, 200)), (1, (230, 255, 240))]))
    return down(img, 70, 78)


# --- arrows and markers -----------------------------------------------------------------

def arrow_up_big(w, h, u):
    """A thick golden arrow pointing up with a dark outline, in a w x h (units) box."""
    img = Image.new("RGBA", (w * u, h * u), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    cx = w * u / 2.0
    pts = [(cx, 1.0 * u), (cx + 13.5 * u, 17 * u), (cx + 5.5 * u, 17 * u), (cx + 5.5 * u, (h - 2) * u),
           (cx - 5.5 * u, (h - 2) * u), (cx - 5.5 * u, 17 * u), (cx - 13.5 * u, 17 * u)]
    poly(d, pts, fill=(40, 24, 8, 230))
    inset = [(cx, 4.2 * u), (cx + 9.8 * u, 15.6 * u), (cx + 3.8 * u, 15.6 * u), (cx + 3.8 * u, (h - 3.6) * u),
             (cx - 3.8 * u, (h - 3.6) * u), (cx - 3.8 * u, 15.6 * u), (cx - 9.8 * u, 15.6 * u)]
    poly(d, inset, fill=(255, 214, 90, 235))
    poly(d, [(cx, 4.2 * u), (cx + 9.8 * u, 15.6 * u), (cx, 15.6 * u)], fill=(255, 240, 170, 235))
    return img


def arrowvert():
    u = SS
    img = Image.new("RGBA", (31 * u, 41 * u), (0, 0, 0, 0))
    body = arrow_up_big(30, 40, u)
    img.alpha_composite(body, dest=(1 * u, 1 * u))
    out = down(img, 31, 41)
    return clear_edges(out, rows=(0,), cols=(0,))


def clear_edges(img, rows=(), cols=()):
    a = np.array(img)
    for r in rows:
        a[r, :, :] = 0
    for c in cols:
        a[:, c, :] = 0
    return Image.fromarray(a, "RGBA")


def arrowdiag():
    u = SS
    body = arrow_up_big(24, 36, u)
    rot = body.rotate(-45, resample=Image.BICUBIC, expand=True)
    rot = rot.crop(rot.getbbox())
    scale = min(31 * u / rot.width, 32 * u / rot.height)
    rot = rot.resize((int(rot.width * scale), int(rot.height * scale)), Image.LANCZOS)
    img = Image.new("RGBA", (32 * u, 34 * u), (0, 0, 0, 0))
    img.alpha_composite(rot, dest=(32 * u - rot.width, 1 * u))
    out = down(img, 32, 34)
    return clear_edges(out, rows=(0, 33), cols=(0,))


def crosshair():
    u = SS * 2
    img = canvas(26, 26, ss=u)
    d = ImageDraw.Draw(img)
    c = 13 * u
    for col, wd in (((30, 20, 10, 200), 3.4), ((255, 255, 255, 255), 1.8)):
        ellipse(d, [c - 9 * u, c - 9 * u, c + 9 * u, c + 9 * u], outline=col, width=int(wd * u))
        for a in range(4):
            ang = a * math.pi / 2
            x0, y0 = c + math.cos(ang) * 5 * u, c + math.sin(ang) * 5 * u
            x1, y1 = c + math.cos(ang) * 12.5 * u, c + math.sin(ang) * 12.5 * u
            d.line([(x0, y0), (x1, y1)], fill=col, width=int(wd * u))
    ellipse(d, [c - 1.5 * u, c - 1.5 * u, c + 1.5 * u, c + 1.5 * u], fill=(255, 255, 255, 255))
    return down(img, 26, 26)


def enemy_arrows():
    out = Image.new("RGBA", (42, 42), (0, 0, 0, 0))
    u = SS * 2
    for cx_i in range(3):
        for cy_i in range(3):
            dx, dy = 1 - cx_i, 1 - cy_i
            img = canvas(14, 14, ss=u)
            d = ImageDraw.Draw(img)
            c = 7 * u
            if dx == 0 and dy == 0:
                ellipse(d, [c - 3.5 * u, c - 3.5 * u, c + 3.5 * u, c + 3.5 * u], fill=(40, 0, 0, 220))
                ellipse(d, [c - 2.3 * u, c - 2.3 * u, c + 2.3 * u, c + 2.3 * u], fill=(255, 70, 50, 255))
            else:
                ang = math.atan2(dy, dx)
                pts = [(5.0, 0), (-3.0, 3.9), (-1.3, 0), (-3.0, -3.9)]

                def tr(p, s=1.0):
                    x, y = p[0] * s, p[1] * s
                    return (c + (x * math.cos(ang) - y * math.sin(ang)) * u,
                            c + (x * math.sin(ang) + y * math.cos(ang)) * u)
                poly(d, [tr(p, 1.22) for p in pts], fill=(40, 0, 0, 220))
                poly(d, [tr(p) for p in pts], fill=(255, 70, 50, 255))
            out.paste(down(img, 14, 14), (cx_i * 14, cy_i * 14))
    return out


# --- bonus level ------------------------------------------------------------------------

def bonusback():
    s = 462
    u = 2
    S = s * u
    r, th, dx, dy = polar(S, S)
    n = smooth_noise(S, S, 5, 123, 4)
    # a rounded-square island: sand inside, surf and shallow water fading to the sea outside
    sq = np.maximum(np.abs(dx), np.abs(dy)) / (S / 2)
    rnd = np.sqrt(dx * dx + dy * dy) / (S / 2)
    m = (sq * 0.55 + rnd * 0.45) * (1 + 0.06 * (n - 0.5))
    sand = np.array(SAND, np.float32)[None, None, :] * (0.82 + 0.3 * n[:, :, None])
    fine = smooth_noise(S, S, 60, 7, 2)
    sand = sand * (0.94 + 0.12 * fine[:, :, None])
    edge = 0.97
    a = np.clip((edge - m) / 0.015, 0, 1)
    wet = np.clip((m - 0.9) / 0.07, 0, 1)
    sand = sand * (1 - 0.25 * wet[:, :, None])
    foam = np.exp(-((m - edge - 0.02) / 0.012) ** 2)
    shallow = np.clip((1.2 - m) / 0.2, 0, 1) * (m >= edge)
    col = sand * a[:, :, None] + np.array(FOAM, np.float32) * (foam * (1 - a))[:, :, None] + \
        np.array((100, 210, 200), np.float32) * (shallow * (1 - a) * (1 - foam))[:, :, None]
    alpha = np.clip(a + foam + shallow * 0.5, 0, 1)
    col = col / np.maximum(np.clip(a + foam * (1 - a) + shallow * (1 - a) * (1 - foam), 1e-4, None), 1e-4)[:, :, None] * 1.0
    img = from_float(np.concatenate([np.clip(col, 0, 255), alpha[:, :, None] * 255], axis=2), "RGBA")
    # faint squares of the digging field (squares 1..9 of the board)
    marks = Image.new("RGBA", img.size, (0, 0, 0, 0))
    md = ImageDraw.Draw(marks)
    for c in range(1, 10):
        for rr in range(1, 10):
            x, y = c * 42 * u, rr * 42 * u
            md.rounded_rectangle([x + 2 * u, y + 2 * u, x + 38 * u, y + 38 * u], radius=5 * u,
                                 fill=(150, 110, 60, 38), outline=(120, 84, 44, 70), width=u)
    over(img, marks)
    d = ImageDraw.Draw(img)
    # palms in the corners of the beach
    for (x, y, sd) in ((22, 22, 1), (440, 24, 2), (24, 440, 3), (438, 438, 4)):
        palm(d, x * u, y * u, u * 2.4, sd)
    return down(img, s, s)


def bonuschest():
    out = Image.new("RGBA", (60, 30), (0, 0, 0, 0))
    for f in range(2):
        u = SS * 2
        img = canvas(30, 30, ss=u)
        d = ImageDraw.Draw(img)
        x0, y0, x1, y1 = 4 * u, 12 * u, 26 * u, 26 * u
        d.rounded_rectangle([x0, y0, x1, y1], radius=2 * u, fill=(120, 70, 30), outline=(50, 28, 10), width=u)
        for bx in (8, 15, 22):
            d.rectangle([bx * u - u, y0, bx * u + u, y1], fill=(200, 160, 60))
        if f == 0:
            # open: lid thrown back, gold heaped inside
            d.rounded_rectangle([x0, 4 * u, x1, 11 * u], radius=2 * u, fill=(96, 56, 24), outline=(50, 28, 10), width=u)
            ellipse(d, [x0 + u, 9 * u, x1 - u, 16 * u], fill=(255, 210, 60))
            rs = rng(5)
            for k in range(9):
                x, y = 6 + rs.rand() * 18, 9.5 + rs.rand() * 4
                ellipse(d, [x * u, y * u, (x + 2.4) * u, (y + 1.6) * u], fill=(255, 240, 150), outline=(180, 120, 20))
        else:
            d.rounded_rectangle([x0, 7 * u, x1, 14 * u], radius=3 * u, fill=(140, 84, 36), outline=(50, 28, 10), width=u)
            d.rectangle([13 * u, 12 * u, 17 * u, 17 * u], fill=(230, 190, 70), outline=(90, 60, 10))
        sh = shadow_of(img, (u, u), u, 0.4)
        base = canvas(30, 30, ss=u)
        over(base, sh)
        over(base, img)
        out.paste(down(base, 30, 30), (f * 30, 0))
    return out


def bonusx():
    u = SS * 2
    img = canvas(40, 40, ss=u)
    d = ImageDraw.Draw(img)
    ellipse(d, [5 * u, 7 * u, 37 * u, 37 * u], fill=(120, 84, 44, 200))
    ellipse(d, [8 * u, 10 * u, 34 * u, 33 * u], fill=(78, 52, 26, 230))
    ellipse(d, [10 * u, 14 * u, 32 * u, 33 * u], fill=(58, 38, 18, 235))
    for k in range(6):
        a = k / 6 * 6.28
        x, y = 21 + math.cos(a) * 16, 22 + math.sin(a) * 14
        ellipse(d, [(x - 2) * u, (y - 1.5) * u, (x + 2) * u, (y + 1.5) * u], fill=(200, 164, 100, 220))
    return down(img, 40, 40)


def grave():
    u = SS * 2
    img = canvas(40, 40, ss=u)
    d = ImageDraw.Draw(img)
    ellipse(d, [4 * u, 22 * u, 36 * u, 38 * u], fill=(90, 62, 32, 200))
    d.rounded_rectangle([11 * u, 6 * u, 29 * u, 32 * u], radius=8 * u, fill=(70, 70, 76))
    d.rounded_rectangle([12 * u, 7 * u, 28 * u, 31 * u], radius=7 * u, fill=(150, 150, 158))
    d.line([(20 * u, 11 * u), (20 * u, 24 * u)], fill=(60, 60, 66), width=2 * u)
    d.line([(15 * u, 15 * u), (25 * u, 15 * u)], fill=(60, 60, 66), width=2 * u)
    ellipse(d, [9 * u, 29 * u, 31 * u, 35 * u], fill=(110, 78, 40))
    base = canvas(40, 40, ss=u)
    over(base, shadow_of(img, (2 * u, u), u, 0.4))
    over(base, img)
    return down(base, 40, 40)


# --- animation frames -------------------------------------------------------------------

def fx_explode():
    out = Image.new("RGBA", (768, 64), (0, 0, 0, 0))
    for f in range(12):
        t = f / 11.0
        w = 64 * SS
        r, th, _, _ = polar(w, w)
        r = r / SS
        n = smooth_noise(w, w, 6, 500 + f, 3)
        rad = 8 + 22 * t ** 0.6
        tongues = 0.75 + 0.25 * np.sin(5 * th + f * 0.7) * np.cos(3 * th - f * 0.5)
        ball = np.clip(1 - r / (rad * (0.7 + 0.5 * n) * tongues), 0, 1)
        heat = ball ** 0.8 * (1 - t) ** 0.9 * (0.55 + 0.6 * n)
        ring = np.exp(-((r - rad * 1.05) / 2.5) ** 2) * 0.5 * (1 - t)
        inten = np.clip(heat * 1.3 + ring, 0, 1)
        hot = np.clip(heat * 1.5 - t * 0.6, 0, 1) ** 1.5
        img = glow_image(inten, lambda v: FIRE_RAMP(np.clip(0.3 + 0.7 * hot, 0, 1)))
        out.paste(down(img, 64, 64), (f * 64, 0))
    return out


def fx_splash():
    out = Image.new("RGBA", (320, 40), (0, 0, 0, 0))
    for f in range(8):
        t = f / 7.0
        w = 40 * SS
        r, th, _, _ = polar(w, w)
        r = r / SS
        n = smooth_noise(w, w, 10, 600 + f, 2)
        ring = np.exp(-((r - (3 + 13 * t)) / (1.5 + 2 * t)) ** 2) * (1 - t)
        drops = np.clip(np.cos(th * 9) * 0.5 + 0.5, 0, 1) ** 6 * np.exp(-((r - (2 + 9 * t)) / 2.0) ** 2) * (1 - t)
        core = np.exp(-(r / (4 - 3 * t)) ** 2) * (1 - t) ** 2
        inten = np.clip((ring * (0.6 + 0.5 * n) + drops + core) * 1.1, 0, 1)
        img = glow_image(inten, WATER_RAMP)
        out.paste(down(img, 40, 40), (f * 40, 0))
    return out


def fx_ghost():
    out = Image.new("RGBA", (480, 60), (0, 0, 0, 0))
    for f in range(12):
        t = f / 11.0
        u = SS * 2
        img = canvas(40, 60, ss=u)
        d = ImageDraw.Draw(img)
        y0 = 38 - 18 * t
        al = int(235 * (1 - t ** 2) * min(1.0, (f + 1) / 3.0))
        wav = math.sin(t * 9) * 1.5
        body = [(20 + wav, y0 - 14), (28, y0 - 6), (28, y0 + 10), (25, y0 + 7), (22, y0 + 12),
                (18, y0 + 7), (15, y0 + 12), (12, y0 + 7), (12, y0 - 6)]
        poly(d, [(x * u, y * u) for x, y in body], fill=(190, 255, 230, al))
        ellipse(d, [12 * u, (y0 - 14) * u, 28 * u, (y0 + 2) * u], fill=(190, 255, 230, al))
        for ex in (16.5, 23.5):
            ellipse(d, [(ex - 1.6) * u, (y0 - 8) * u, (ex + 1.6) * u, (y0 - 4) * u], fill=(10, 40, 30, al))
        ellipse(d, [18 * u, (y0 - 1) * u, 22 * u, (y0 + 3) * u], fill=(10, 40, 30, al))
        glow = blur(img, 2.5 * u)
        base = canvas(40, 60, ss=u)
        over(base, glow)
        over(base, img)
        out.paste(additive_ready(down(base, 40, 60)), (f * 40, 0))
    return out


def fx_wave():
    out = Image.new("RGBA", (480, 16), (0, 0, 0, 0))
    for f in range(10):
        t = f / 9.0
        u = SS
        img = canvas(48, 16, ss=u)
        d = ImageDraw.Draw(img)
        al = int(150 * math.sin(math.pi * t))
        pts = [(4 + 40 * k / 20.0, 9 - 4 * math.sin(math.pi * k / 20.0)) for k in range(21)]
        d.line([(x * u, y * u) for x, y in pts], fill=(230, 255, 255, al), width=int(1.6 * u), joint="curve")
        d.line([(x * u, (y + 2) * u) for x, y in pts[3:-3]], fill=(20, 70, 90, al // 2), width=u)
        out.paste(down(blur(img, 0.4 * u), 48, 16), (f * 48, 0))
    return out


def fx_sparkle():
    out = Image.new("RGBA", (240, 24), (0, 0, 0, 0))
    for f in range(10):
        t = f / 9.0
        w = 24 * SS
        r, th, dx, dy = polar(w, w)
        r = r / SS
        k = math.sin(math.pi * min(1.0, t * 1.3)) if t < 0.77 else (1 - t) * 2
        rot = t * 1.2
        star = np.abs(np.cos(2 * (th + rot))) ** 18 * np.exp(-r / (4 + 5 * k))
        core = np.exp(-(r / (1.2 + 1.5 * k)) ** 2)
        inten = np.clip((star * 1.2 + core) * k, 0, 1)
        img = glow_image(inten, ramp([(0, (120, 80, 0)), (0.5, (255, 220, 90)), (1, (255, 255, 240))]))
        out.paste(down(img, 24, 24), (f * 24, 0))
    return out


def fx_pixel():
    out = Image.new("RGBA", (96, 16), (0, 0, 0, 0))
    for f in range(12):
        t = f / 11.0
        k = math.sin(math.pi * t)
        w = 8 * SS
        r, th, _, _ = polar(w, w)
        r = r / SS
        inten = np.clip(np.exp(-(r / (0.8 + 1.4 * k)) ** 2) * k + np.abs(np.cos(2 * th)) ** 20 * np.exp(-r / 1.5) * k * 0.6,
                        0, 1)
        img = glow_image(inten, ramp([(0, (40, 120, 140)), (1, (240, 255, 255))]))
        out.paste(down(img, 8, 8), (f * 8, 0))
        # the dark glint is drawn normally: a soft translucent dark speck
        dark = np.zeros((w, w, 4), np.float32)
        dark[:, :, 0:3] = (4, 40, 56)
        dark[:, :, 3] = np.exp(-(r / (1.0 + 1.2 * k)) ** 2) * 120 * k
        out.paste(down(from_float(dark, "RGBA"), 8, 8), (f * 8, 8))
    return out


def fx_blotch():
    out = Image.new("RGBA", (480, 40), (0, 0, 0, 0))
    for f in range(8):
        t = f / 7.0
        k = math.sin(math.pi * (t * 0.9 + 0.05))
        w, h = 60 * SS, 40 * SS
        _, _, dx, dy = polar(w, h)
        e = np.sqrt((dx / (26 * SS)) ** 2 + (dy / (16 * SS)) ** 2)
        n = smooth_noise(w, h, 4, 700, 3)
        m = np.clip(1 - e * (0.8 + 0.4 * n), 0, 1) ** 1.5
        arr = np.zeros((h, w, 4), np.float32)
        arr[:, :, 0:3] = (4, 48, 70)
        arr[:, :, 3] = m * 70 * k
        out.paste(down(from_float(arr, "RGBA"), 60, 40), (f * 60, 0))
    return out


ANIMS_TXT = """EXPLODE fxexplode 0 0 0
hr 12 0 0 64 64 4

SPLASH fxsplash 0 0 0
hr 8 0 0 40 40 4

GHOST fxghost 0 1 0
hr 12 0 0 40 60 6

WAKE wake 0 2 0
hr 16 0 0 64 32 4

WAKEDIM wake 0 2 0
hr 16 0 32 64 32 4

WAVE2 fxwave 1 0 0
hr 10 0 0 48 16 8

SPARKLE fxsparkle 2 1 0
hr 10 0 0 24 24 4

PIXELLIGHT fxpixel 2 2 0
hr 12 0 0 8 8 3

PIXELDARK fxpixel 1 1 0
hr 12 0 8 8 8 3

BLOTCH fxblotch 0 1 0
hr 8 0 0 60 40 20
"""
