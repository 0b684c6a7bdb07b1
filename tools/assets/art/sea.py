# Things on and in the water: grid, whirlpools, islands, wrecks, cannon fire, wakes,
# ghost glow, move arrows and the effect frames of the animation file.
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from common import (SS, FOAM, JUNGLE, SAND, additive_ready, blur, canvas, down, ellipse,
                    from_float, mix, over, poly, rng, rot_points, shadow_of, smooth_noise)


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


def shaded_height(height, u, light=(-0.6, -0.8, 0.9)):
    """Lambert shading of a height field (in pixels of the supersampled canvas), lit
    from the top left."""
    gy, gx = np.gradient(height)
    nx, ny, nz = -gx, -gy, np.full_like(height, 1.0 / u)
    norm = np.sqrt(nx * nx + ny * ny + nz * nz)
    lx, ly, lz = light
    ll = math.sqrt(lx * lx + ly * ly + lz * lz)
    return np.clip((nx * lx + ny * ly + nz * lz) / (norm * ll), 0, 1)


def palm_tree(d, x, y, u, seed, lean, height):
    """A palm seen from above at an angle: a curved trunk rising to a crown of fronds."""
    rs = rng(seed)
    top = (x + lean * u, y - height * u)
    steps = 8
    for k in range(steps):
        a, b = k / steps, (k + 1) / steps
        pa = (x + lean * u * a * a, y - height * u * a)
        pb = (x + lean * u * b * b, y - height * u * b)
        d.line([pa, pb], fill=mix((92, 64, 36), (140, 104, 62), a), width=int(1.5 * u * (1.2 - 0.4 * a)))
    for k in range(7):
        a = k / 7.0 * 2 * math.pi + rs.rand() * 0.6
        l = (5.0 + rs.rand() * 2.0) * u
        droop = 2.0 * u
        tip = (top[0] + math.cos(a) * l, top[1] + math.sin(a) * l * 0.7 + droop)
        side = (math.cos(a + 1.57) * 1.3 * u, math.sin(a + 1.57) * 1.3 * u)
        mid = (top[0] + math.cos(a) * l * 0.5, top[1] + math.sin(a) * l * 0.35)
        lit = 0.5 + 0.5 * -math.sin(a + 0.8)
        poly(d, [top, (mid[0] + side[0], mid[1] + side[1]), tip, (mid[0] - side[0], mid[1] - side[1])],
             fill=mix((60, 130, 40), (170, 220, 90), lit))
    ellipse(d, [top[0] - 1.1 * u, top[1] - 1.1 * u, top[0] + 1.1 * u, top[1] + 1.1 * u], fill=(96, 70, 38))


def island_cell(look, frame):
    u = SS * 2
    s = 42 * u
    cx = cy = s / 2.0
    out = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    m = island_mask(11 + look * 7, (17.0 if look == 0 else 16.5) * u, s)
    ph = frame / 4.0 * 2 * math.pi
    r, th, _, _ = polar(s, s)
    # surf: foam hugging the shore, and a second line that swells and breaks
    surf_pos = 1.1 + 0.05 * math.sin(ph)
    foam_n = smooth_noise(s, s, 10, 40 + frame, 2)
    band = np.exp(-((m - surf_pos) / 0.05) ** 2) * (0.4 + 0.8 * foam_n)
    band += np.exp(-((m - 1.01) / 0.035) ** 2) * (0.75 + 0.25 * math.cos(ph))
    shallow = np.clip((1.25 - m) / 0.25, 0, 1) * (m > 0.98)
    a = np.clip(band, 0, 1)
    rgb = np.zeros((s, s, 3), np.float32) + np.array(FOAM, np.float32)
    shallow_rgb = np.array((96, 206, 192), np.float32)
    alpha = np.maximum(a, shallow * 0.5)
    col = (rgb * a[:, :, None] + shallow_rgb * (shallow * 0.5 * (1 - a))[:, :, None]) / np.maximum(alpha, 1e-4)[:, :, None]
    water = from_float(np.concatenate([col, alpha[:, :, None] * 255], axis=2), "RGBA")
    over(out, water)
    # land: a height field, shaded
    n = smooth_noise(s, s, 6, 3 + look, 3)
    fine = smooth_noise(s, s, 14, 9 + look, 2)
    inland = np.clip(1 - m, 0, 1)
    if look == 0:
        hgt = (np.clip((0.85 - m) / 0.85, 0, 1) ** 0.8 * 9 + inland * 2 + n * 2) * u
        lit = shaded_height(hgt, u)
        sand = np.array(SAND, np.float32)[None, None, :] * (0.88 + 0.2 * n[:, :, None])
        green = mix(JUNGLE, (20, 84, 40), 0.3)
        green = np.array(green, np.float32)[None, None, :] * (0.75 + 0.5 * fine[:, :, None])
        col = np.where((m < 0.66 + 0.08 * fine)[:, :, None], green, sand)
    else:
        ridges = np.abs(np.sin(th * 3 + n * 4)) * 0.3
        hgt = (np.clip((0.95 - m) / 0.95, 0, 1) ** 0.6 * (14 + 6 * ridges) + n * 3 + fine * 1.5) * u
        lit = shaded_height(hgt, u)
        rock = np.array((140, 128, 116), np.float32)[None, None, :] * (0.8 + 0.3 * fine[:, :, None])
        sand = np.array(SAND, np.float32)[None, None, :] * (0.85 + 0.2 * n[:, :, None])
        moss = np.array((70, 112, 52), np.float32)[None, None, :] * (0.8 + 0.4 * fine[:, :, None])
        col = np.where((m < 0.86)[:, :, None], rock, sand)
        col = np.where(((fine > 0.62) & (m < 0.7))[:, :, None], moss, col)
    beach = (m >= 0.86 if look else m >= 0.66 + 0.08 * fine)[:, :, None]
    col = col * np.where(beach, 0.9 + 0.2 * lit[:, :, None], 0.45 + 0.85 * lit[:, :, None])
    la = np.clip((1.0 - m) * 30, 0, 1) * 255
    land_img = from_float(np.concatenate([np.clip(col, 0, 255), la[:, :, None]], axis=2), "RGBA")
    over(out, shadow_of(land_img, (u, u), u, 0.35))
    over(out, land_img)
    d = ImageDraw.Draw(out)
    if look == 0:
        palm_tree(d, cx - 4 * u, cy + 5 * u, u, 5, -2.5, 9)
        palm_tree(d, cx + 5 * u, cy + 6 * u, u, 6, 3.0, 8)
        palm_tree(d, cx - 0.5 * u, cy - 2 * u, u, 7, 1.0, 7)
    else:
        palm_tree(d, cx + 7 * u, cy + 9 * u, u * 0.85, 9, 2.0, 6)
    return down(out, 42, 42)


def islands():
    out = Image.new("RGBA", (168, 84), (0, 0, 0, 0))
    for look in range(2):
        for f in range(4):
            out.paste(island_cell(look, f), (f * 42, look * 42))
    return out


# --- wreck ------------------------------------------------------------------------------

def wreck_hull(u, s):
    """The still part of the wreck: a hull broken in two across the middle, the bow
    half afloat and the stern settling, the mast snapped off with its top and a torn
    sail lying in the water, and planks adrift."""
    img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    rs = rng(77)
    c = s / 2
    ang = -0.8    # the hull's axis, bow to the upper right

    def place(shape, ox=0.0, oy=0.0, tilt=0.0):
        pts = [(c + (x + ox) * u, c + (y + oy) * u) for x, y in shape]
        return rot_points(rot_points(pts, tilt, c + ox * u, c + oy * u), ang, c, c)
    # along the axis: x from stern (-) to bow (+), y across the beam
    bow = [(1.0, -5.0), (7.0, -4.6), (11.5, -2.2), (14.0, 0.0), (11.5, 2.2), (7.0, 4.6), (1.0, 5.0),
           (2.2, 2.8), (0.4, 1.0), (2.0, -1.2), (0.2, -3.2)]
    stern = [(-1.0, -5.0), (0.6, -3.0), (-0.8, -1.0), (0.8, 1.2), (-1.0, 3.2), (-0.6, 5.0),
             (-11.0, 5.0), (-13.0, 3.5), (-13.0, -3.5), (-11.0, -5.0)]
    water_line = (214, 240, 238, 150)   # a bright foam line sets the dark hull off the sea
    for shape, ox, tilt, sunk in ((stern, -1.2, 0.12, 0.45), (bow, 1.2, -0.06, 0.0)):
        poly(d, place([(x * 1.08, y * 1.25) for x, y in shape], ox, 0, tilt), fill=water_line)
        poly(d, place(shape, ox, 0, tilt), fill=(40, 24, 12))
        inner = [(x * 0.86, y * 0.72) for x, y in shape]
        deck = mix((150, 98, 52), (84, 96, 92), sunk)
        poly(d, place(inner, ox, 0, tilt), fill=deck)
        for k in (-2.2, 0.0, 2.2):     # planking
            d.line(place([(-11 if shape is stern else 2, k), (-1 if shape is stern else 11, k)], ox, 0, tilt),
                   fill=mix((72, 44, 22), (60, 64, 62), sunk), width=max(1, u // 3))
    # ribs sticking out of the break
    for k in range(4):
        y = -3.6 + k * 2.4
        d.line(place([(0.6, y), (-0.9, y + 0.4)], 0.9), fill=(170, 128, 80), width=int(0.6 * u))
    # the mast: a splintered stump on the bow half and the top fallen across the water
    stump = place([(4.0, -1.0), (6.0, -1.0), (5.6, 1.0), (4.4, 1.0)], 1.2)
    poly(d, stump, fill=(58, 36, 18))
    top = place([(5.0, 0.0), (9.0, 13.0)], 1.2)
    d.line(top, fill=(96, 64, 32), width=int(1.4 * u))
    sail = place([(5.5, 3.0), (9.5, 4.0), (11.5, 9.0), (8.0, 11.5), (6.5, 8.0)], 1.2)
    poly(d, sail, fill=(222, 214, 196, 235))
    poly(d, place([(9.5, 4.0), (11.5, 9.0), (10.0, 8.5)], 1.2), fill=(168, 160, 146, 235))
    for k in range(5):           # planks afloat
        a = rs.rand() * 2 * math.pi
        dist = 12 + rs.rand() * 5
        x, y = math.cos(a) * dist, math.sin(a) * dist * 0.8
        plank = [(x - 2.2, y - 0.5), (x + 2.2, y - 0.5), (x + 2.2, y + 0.5), (x - 2.2, y + 0.5)]
        poly(d, rot_points([(c + px * u, c + py * u) for px, py in plank], rs.rand() * math.pi,
                           c + x * u, c + y * u), fill=(104, 68, 36))
    return img


def rubble():
    """The wreck, 12 frames: embers glow at the break and a wisp of smoke, sooty at the
    break and paling to grey, curls up and away."""
    out = Image.new("RGBA", (480, 40), (0, 0, 0, 0))
    u = SS * 2
    s = 40 * u
    c = s / 2
    base = wreck_hull(u, s)
    base_sh = shadow_of(base, (u, u), u, 0.35)
    for f in range(12):
        img = Image.new("RGBA", (s, s), (0, 0, 0, 0))
        over(img, base_sh)
        over(img, base)
        embers = Image.new("RGBA", (s, s), (0, 0, 0, 0))
        ed = ImageDraw.Draw(embers)
        for k in range(3):
            fl = 0.5 + 0.5 * math.sin(f / 12 * 2 * math.pi * 2 + k * 2.1)
            x, y = [(-1.2, 0.6), (0.8, -0.8), (0, 0)][k]
            rr = (0.9 + 0.7 * fl) * u
            ellipse(ed, [c + x * u - rr, c + y * u - rr, c + x * u + rr, c + y * u + rr],
                    fill=(255, int(110 + 110 * fl), 30, int(150 + 100 * fl)))
        over(img, blur(embers, 0.5 * u))
        smoke = Image.new("RGBA", (s, s), (0, 0, 0, 0))
        sd = ImageDraw.Draw(smoke)
        for k in range(6):
            t = ((f / 12.0) + k / 6.0) % 1.0
            x = c + (math.sin(t * 5 + 1) * 2.0 - t * 6) * u
            y = c - (1 + t * 15) * u
            rr = (1.8 + t * 4.0) * u
            al = int(255 * (1 - t) ** 0.6 * min(1.0, t * 5))
            g = int(70 + 150 * t)     # sooty at the break, paling to grey as it rises
            ellipse(sd, [x - rr, y - rr, x + rr, y + rr], fill=(g, g - 2, g - 6, al))
        over(img, blur(smoke, 0.8 * u))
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
    """The broadside's flash: a flame tongue some 20 pixels long shooting up out of the gun
    port, yellow-white at its root and orange at its tip, gone by frame 5; then a faint
    blue-grey puff of powder smoke that swells and thins as it drifts up."""
    out = Image.new("RGBA", (300, 28), (0, 0, 0, 0))
    w, h = 20 * SS, 28 * SS
    port = h - 4 * SS
    r, th, dx, dy = polar(w, h, cx=(w - 1) / 2, cy=port)
    x, y = dx / SS, dy / SS
    for f in range(15):
        t = f / 14.0
        n = smooth_noise(w, h, 4, 300 + f, 2)
        # flame: full length (18-22 px) at frames 1-2, shrinking back into the port by 5
        life = [0.85, 1.0, 1.0, 0.7, 0.4, 0.15][f] if f < 6 else 0.0
        length = [14, 20, 22, 18, 12, 7][f] if f < 6 else 1.0
        up = np.clip(-y / length, -0.2, 1.3)
        half_width = 3.6 * (1 - np.clip(up, 0, 1)) ** 0.8 * (0.8 + 0.4 * n) + 0.4
        tongue = np.clip(1 - np.abs(x) / half_width, 0, 1) * np.clip(1.1 - up, 0, 1)
        tongue *= np.where(y < 0, 1.0, np.clip(1 - y / 2.0, 0, 1))
        # temperature falls from the root (white-yellow) to the tip (orange)
        heat = np.clip(1.05 - 0.6 * np.clip(up, 0, 1), 0, 1) * np.clip(tongue * 1.6, 0, 1) * life
        core = np.exp(-(r / SS / 2.6) ** 2) * life
        temp = np.clip(np.maximum(heat, core), 0, 1)
        # smoke: a low, lumpy blue-grey cloud rising from frame 2
        puff_r = 3.5 + 5.5 * t
        sy = y + 3 + 9 * t
        lump = 0.6 + 0.5 * n
        smoke = np.exp(-((x / (puff_r * 1.05)) ** 2 + (sy / puff_r) ** 2)) * lump
        smoke *= min(1.0, max(0.0, (f - 1) / 3.0)) * (1 - t) ** 1.1 * 0.32
        rgb = FLAME_RAMP(temp) + np.array((120, 132, 150), np.float32) * smoke[:, :, None]
        inten = np.clip(np.max(rgb, axis=2) / 255.0, 0, 1)
        colour = np.clip(rgb / np.maximum(inten, 1e-4)[:, :, None], 0, 255)
        img = from_float(np.concatenate([colour, inten[:, :, None] * 255], axis=2), "RGBA")
        out.paste(down(additive_ready(img), 20, 28), (f * 20, 0))
    return out


# --- wakes ------------------------------------------------------------------------------

def wake_frame(t, strength, cy_frac):
    """An expanding, fading foam crescent: the lower arc of a flattened ring, open at the
    top and thinning towards its tips; centred at cy_frac of the height."""
    w, h = 64 * SS, 32 * SS
    _, _, dx, dy = polar(w, h, cy=h * cy_frac)
    rx = (5 + 24 * t) * SS
    ry = rx * 0.42
    e = np.sqrt((dx / rx) ** 2 + (dy / ry) ** 2)
    n = smooth_noise(w, h, 8, int(t * 100) + 9, 2)
    ring = np.exp(-((e - 1) / (0.16 + 0.1 * t)) ** 2) * (0.6 + 0.5 * n)
    arc = np.clip(dy / ry * 1.6 + 0.25, 0, 1) ** 1.5   # nothing above the middle
    inten = ring * arc * strength * (1 - t) ** 1.3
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
    """The ghost ship's glow: a pale blue-white halo, brightest where the hull lies and
    fading out well beyond it, at full strength because the game dims it when it adds it."""
    w, h = 70 * SS, 78 * SS
    _, _, dx, dy = polar(w, h, cy=h * 0.5)
    e = np.sqrt((dx / (30 * SS)) ** 2 + (dy / (36 * SS)) ** 2)
    n = smooth_noise(w, h, 5, 66, 3)
    inten = np.clip(1 - e, 0, 1) ** 0.7 * (0.85 + 0.3 * n)
    inten += np.exp(-((dx / (7 * SS)) ** 2 + (dy / (15 * SS)) ** 2)) * 0.5
    img = glow_image(inten, ramp([(0, (40, 70, 100)), (0.5, (180, 226, 255)), (1, (246, 252, 255))]))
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

# The explosion and the muzzle flash are drawn additively: they can only add light, so
# the fire is saturated (red and orange that push the sea's red channel to the top while
# adding little green or blue), and smoke shows as dark, rolling holes in the glow.
# Fire colours that stay warm under additive drawing: green never falls far below red, so
# no deep red turns pink over the sea.
FLAME_RAMP = ramp([(0, (0, 0, 0)), (0.2, (120, 52, 8)), (0.45, (255, 128, 24)),
                   (0.7, (255, 196, 70)), (0.88, (255, 232, 150)), (1, (255, 252, 230))])


def streaks(size, t, seed, count, near, far):
    """Spark streaks flying straight out from the centre to between near and far pixels
    (of the final picture), thinning and fading as they go; an intensity field."""
    layer = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(layer)
    rs = rng(seed)
    c = size / 2.0
    for k in range(count):
        ang = (k + 0.6 * rs.rand()) / count * 2 * math.pi
        reach = (near + (far - near) * rs.rand()) * SS
        dist = reach * (1 - (1 - t) ** 2.2)
        length = SS * (3 + 3 * rs.rand()) * (1.1 - t)
        x0, y0 = c + math.cos(ang) * dist, c + math.sin(ang) * dist
        x1, y1 = c + math.cos(ang) * max(0.0, dist - length), c + math.sin(ang) * max(0.0, dist - length)
        glow = int(255 * max(0.0, 1 - t * (1.0 + 0.3 * rs.rand())))
        d.line([(x1, y1), (x0, y0)], fill=glow, width=max(1, int(SS * (1.8 - 0.8 * t))))
    return np.array(layer, np.float32) / 255.0


def embers(size, t, seed, count):
    """A compact cluster of glowing embers left where the ship blew up, drifting out a
    little and cooling; an intensity field."""
    layer = Image.new("L", (size, size), 0)
    d = ImageDraw.Draw(layer)
    rs = rng(seed)
    c = size / 2.0
    for k in range(count):
        ang = rs.rand() * 2 * math.pi
        dist = SS * (2 + 9 * rs.rand()) * (0.7 + 0.5 * t)
        rad = SS * (0.8 + 0.9 * rs.rand())
        glow = int(255 * np.clip(1.2 - t * (0.9 + 0.5 * rs.rand()), 0, 1))
        x, y = c + math.cos(ang) * dist, c + math.sin(ang) * dist
        ellipse(d, [x - rad, y - rad, x + rad, y + rad], fill=glow)
    return blur_field(np.array(layer, np.float32) / 255.0, SS * 0.6)


def blur_field(field, r):
    img = Image.fromarray((np.clip(field, 0, 1) * 255).astype(np.uint8), "L")
    return np.asarray(img.filter(ImageFilter.GaussianBlur(r)), np.float32) / 255.0


def fx_explode():
    """A ship blowing up: a white-hot fireball that swells for four frames and collapses
    into a compact heap of orange-yellow embers, ten spark streaks flying out 20-30
    pixels and a pale ring of spray spreading over the water."""
    out = Image.new("RGBA", (768, 64), (0, 0, 0, 0))
    w = 64 * SS
    r, th, _, dy = polar(w, w)
    r = r / SS
    for f in range(12):
        t = f / 11.0
        n = smooth_noise(w, w, 5, 500 + f, 3)
        # the fireball: grows to about 15 px, then shrinks and fades by frame 7
        rad = [7, 11, 14, 15, 14, 11, 8, 5][f] if f < 8 else 3
        life = [1, 1, 1, 0.95, 0.8, 0.55, 0.32, 0.14][f] if f < 8 else 0.0
        edge = rad * (0.78 + 0.4 * n) * (1 + 0.1 * np.sin(7 * th + f))
        ball = np.clip(1 - r / edge, 0, 1)
        heat = ball ** 0.9 * (0.7 + 0.45 * n) * life
        heat += np.exp(-(r / (3.5 + 2 * t)) ** 2) * max(0.0, 1 - t * 2.2) * 0.9
        temp = np.clip(heat, 0, 1)
        glow = embers(w, t, 560, 14) * min(1.0, t * 4) * 1.5
        sparks = streaks(w, t, 540, 10, 20, 30)
        spray_r = 9 + 22 * (1 - (1 - t) ** 1.6)
        spray = np.exp(-((r - spray_r) / 1.1) ** 2) * (0.55 + 0.45 * n) * max(0.0, 0.42 - 0.45 * t) * \
            min(1.0, f / 2.0)
        rgb = FLAME_RAMP(temp)
        rgb += np.array((255, 150, 36), np.float32) * glow[:, :, None]
        rgb += np.array((255, 186, 70), np.float32) * sparks[:, :, None]
        rgb += np.array((200, 226, 236), np.float32) * spray[:, :, None]
        inten = np.clip(np.max(rgb, axis=2) / 255.0, 0, 1)
        colour = np.clip(rgb / np.maximum(inten, 1e-4)[:, :, None], 0, 255)
        img = from_float(np.concatenate([colour, inten[:, :, None] * 255], axis=2), "RGBA")
        out.paste(down(additive_ready(img), 64, 64), (f * 64, 0))
    return out


def fx_splash():
    """A splash: a thin ring of ripple spreading out and fading, and a crown of a dozen
    droplets of different sizes thrown out at uneven angles, falling back as it goes."""
    out = Image.new("RGBA", (320, 40), (0, 0, 0, 0))
    rs = rng(600)
    drops = [(rs.rand() * 2 * math.pi, 0.7 + 0.6 * rs.rand(), 0.6 + 0.7 * rs.rand()) for _ in range(12)]
    for f in range(8):
        t = f / 7.0
        w = 40 * SS
        r, th, _, _ = polar(w, w)
        r = r / SS
        n = smooth_noise(w, w, 10, 600 + f, 2)
        ring = np.exp(-((r - (3 + 13 * t)) / (0.9 + 1.2 * t)) ** 2) * (1 - t) * (0.55 + 0.6 * n)
        core = np.exp(-(r / (4 - 3 * t)) ** 2) * (1 - t) ** 2
        layer = Image.new("L", (w, w), 0)
        d = ImageDraw.Draw(layer)
        c = w / 2.0
        for ang, speed, size in drops:
            dist = (2 + 11 * speed * t) * SS
            rad = size * SS * (1.2 - 0.6 * t)
            x, y = c + math.cos(ang) * dist, c + math.sin(ang) * dist
            ellipse(d, [x - rad, y - rad, x + rad, y + rad], fill=int(255 * (1 - t) ** 0.8))
        droplets = np.asarray(layer, np.float32) / 255.0
        inten = np.clip((ring + droplets + core) * 1.1, 0, 1)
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
        # a glint of sun on a wave crest: a short bright streak along the crest, not a dot
        _, _, gx, gy = polar(w, w)
        gx, gy = gx / SS, gy / SS
        inten = np.clip(np.exp(-(gx / (1.0 + 2.2 * k)) ** 2 - (gy / 0.55) ** 2) * k * 1.2
                        + np.exp(-(gx / 0.5) ** 2 - (gy / (0.6 + 0.8 * k)) ** 2) * k * 0.35, 0, 1)
        img = glow_image(inten, ramp([(0, (40, 120, 140)), (1, (240, 255, 255))]))
        out.paste(down(img, 8, 8), (f * 8, 0))
        # the dark glint is drawn normally: a soft translucent dark speck
        dark = np.zeros((w, w, 4), np.float32)
        dark[:, :, 0:3] = (4, 40, 56)
        _, _, gx, gy = polar(w, w)
        dark[:, :, 3] = np.exp(-((gx / SS) / (1.2 + 1.8 * k)) ** 2 - ((gy / SS - 0.4) / 0.7) ** 2) * 110 * k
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
