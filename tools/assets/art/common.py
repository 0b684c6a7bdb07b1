# Shared drawing helpers for the art generators: supersampled canvases, premultiplied
# downscaling (no dark halos at sprite edges), palette, seeded noise and file output.
import math
import os

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

SS = 4  # supersampling factor: shapes are drawn this much larger, then scaled down

# The palette that holds the look together.
SEA_DEEP = (8, 72, 96)
SEA = (18, 110, 128)
SEA_LIGHT = (60, 170, 178)
FOAM = (236, 248, 246)
WOOD_DARK = (74, 42, 20)
WOOD = (122, 74, 38)
WOOD_LIGHT = (168, 112, 60)
BRASS = (214, 170, 82)
BRASS_DARK = (132, 94, 36)
GOLD = (255, 214, 96)
CREAM = (250, 236, 196)
PARCHMENT = (232, 208, 156)
PARCHMENT_DARK = (184, 146, 92)
INK = (54, 32, 14)
SAND = (232, 204, 140)
JUNGLE = (46, 128, 58)

FONT_DIR = "/usr/share/fonts/truetype"
SERIF_BOLD = FONT_DIR + "/liberation2/LiberationSerif-Bold.ttf"
SANS_BOLD = FONT_DIR + "/dejavu/DejaVuSans-Bold.ttf"
SANS_COND_BOLD = FONT_DIR + "/dejavu/DejaVuSansCondensed-Bold.ttf"
SANS = FONT_DIR + "/liberation2/LiberationSans-Regular.ttf"
SANS_LIB_BOLD = FONT_DIR + "/liberation2/LiberationSans-Bold.ttf"
SERIF_DISPLAY = FONT_DIR + "/freefont/FreeSerifBold.ttf"


def canvas(w, h, ss=SS, fill=(0, 0, 0, 0)):
    """An RGBA canvas ss times the final size."""
    return Image.new("RGBA", (w * ss, h * ss), fill)


def down(img, w, h):
    """Scales an RGBA image to w x h with premultiplied alpha."""
    if img.size == (w, h):
        return img
    return img.convert("RGBa").resize((w, h), Image.LANCZOS).convert("RGBA")


def clean_alpha(img):
    """Zeroes the colour of fully transparent pixels so files stay deterministic."""
    a = np.array(img, dtype=np.uint8)
    a[a[:, :, 3] == 0] = 0
    return Image.fromarray(a, "RGBA")


def rgba(c, a=255):
    return (c[0], c[1], c[2], a)


def mix(c1, c2, t):
    return tuple(int(round(c1[i] + (c2[i] - c1[i]) * t)) for i in range(len(c1)))


def shade(c, f):
    return tuple(max(0, min(255, int(round(v * f)))) for v in c[:3]) + tuple(c[3:])


def rng(seed):
    return np.random.RandomState(seed)


def smooth_noise(w, h, scale, seed, octaves=3):
    """Tileable-enough value noise in 0..1, float32 array h x w."""
    r = rng(seed)
    out = np.zeros((h, w), np.float32)
    amp, total = 1.0, 0.0
    for o in range(octaves):
        cells = max(2, int(scale * (2 ** o)))
        grid = r.rand(cells + 1, cells + 1).astype(np.float32)
        layer = Image.fromarray((grid * 255).astype(np.uint8), "L").resize((w, h), Image.BICUBIC)
        out += np.asarray(layer, np.float32) / 255.0 * amp
        total += amp
        amp *= 0.5
    return out / total


def gradient_v(w, h, top, bottom):
    t = np.linspace(0, 1, h, dtype=np.float32)[:, None, None]
    a = np.array(top, np.float32)[None, None, :]
    b = np.array(bottom, np.float32)[None, None, :]
    arr = a + (b - a) * t
    arr = np.repeat(arr, w, axis=1)
    return arr


def from_float(arr, mode=None):
    arr = np.clip(arr, 0, 255).astype(np.uint8)
    if mode is None:
        mode = {3: "RGB", 4: "RGBA"}[arr.shape[2]]
    return Image.fromarray(arr, mode)


def blur(img, r):
    if r <= 0:
        return img
    return img.convert("RGBa").filter(ImageFilter.GaussianBlur(r)).convert("RGBA")


def shadow_of(img, offset, radius, alpha):
    """A soft dark shadow shaped like img's alpha, shifted by offset."""
    a = img.getchannel("A")
    sh = Image.new("RGBA", img.size, (0, 0, 0, 0))
    black = Image.new("RGBA", img.size, (0, 0, 0, 255))
    sh.paste(black, (0, 0), a.point(lambda v: int(v * alpha)))
    sh = blur(sh, radius)
    out = Image.new("RGBA", img.size, (0, 0, 0, 0))
    out.alpha_composite(sh, dest=(0, 0)) if offset == (0, 0) else out.paste(sh, offset)
    return out


def over(base, top, pos=(0, 0)):
    """Alpha-composites top over base (in place) at pos, clipping at the edges."""
    x, y = pos
    if x < 0 or y < 0:
        crop = top.crop((max(0, -x), max(0, -y), top.width, top.height))
        base.alpha_composite(crop, dest=(max(0, x), max(0, y)))
    else:
        base.alpha_composite(top, dest=(x, y))
    return base


def with_alpha(img, factor):
    a = img.getchannel("A").point(lambda v: int(v * factor))
    out = img.copy()
    out.putalpha(a)
    return out


def additive_ready(img):
    """Prepares an effect for additive drawing: colour premultiplied into black."""
    a = np.array(img, np.float32)
    rgb = a[:, :, :3] * a[:, :, 3:4] / 255.0
    alpha = np.max(rgb, axis=2, keepdims=True)
    alpha = np.maximum(alpha, a[:, :, 3:4] * 0.0)
    safe = np.where(alpha > 0, alpha, 1)
    col = np.where(alpha > 0, rgb * 255.0 / safe, 0)
    return from_float(np.concatenate([col, alpha], axis=2), "RGBA")


def ellipse(d, box, **kw):
    d.ellipse([round(v) for v in box], **kw)


def poly(d, pts, **kw):
    d.polygon([(round(x), round(y)) for x, y in pts], **kw)


def save_png(img, root, rel):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if img.mode == "RGBA":
        img = clean_alpha(img)
    img.save(path, format="PNG", optimize=False, compress_level=9)
    return path


def save_jpg(img, root, rel):
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    img.convert("RGB").save(path, format="JPEG", quality=92, optimize=False,
                            progressive=False, subsampling=0)
    return path


def rot_points(pts, ang, cx, cy):
    ca, sa = math.cos(ang), math.sin(ang)
    return [(cx + (x - cx) * ca - (y - cy) * sa, cy + (x - cx) * sa + (y - cy) * ca) for x, y in pts]


def text_layer(size, text, font, fill, pos, anchor="ms", stroke=0, stroke_fill=None):
    img = Image.new("RGBA", size, (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.text(pos, text, font=font, fill=fill, anchor=anchor, stroke_width=stroke,
           stroke_fill=stroke_fill)
    return img


def noise_texture(w, h, base, dark, light, scale, seed, octaves=4):
    n = smooth_noise(w, h, scale, seed, octaves)
    base = np.array(base, np.float32)
    dark = np.array(dark, np.float32)
    light = np.array(light, np.float32)
    t = n[:, :, None]
    arr = np.where(t < 0.5, dark + (base - dark) * (t * 2), base + (light - base) * ((t - 0.5) * 2))
    return arr


def wood_texture(w, h, seed, base=WOOD, vertical=False, grain=1.0):
    """Planks of warm wood with grain lines, as float RGB array h x w x 3."""
    r = rng(seed)
    ww, hh = (h, w) if vertical else (w, h)
    y = np.arange(hh, dtype=np.float32)[:, None]
    n = smooth_noise(ww, hh, 3, seed + 1, 3)
    wav = np.sin((y * 0.9 + n * 18.0) * grain) * 0.5 + 0.5
    fine = smooth_noise(ww, hh, 40, seed + 2, 2)
    t = 0.55 * wav + 0.45 * fine
    base = np.array(base, np.float32)
    arr = base[None, None, :] * (0.78 + 0.42 * t[:, :, None])
    # plank seams
    plank = 22
    seam = (np.mod(y, plank) < 1.2).astype(np.float32)
    offs = r.randint(0, ww, size=int(hh / plank) + 2)
    ends = np.zeros((hh, ww), np.float32)
    for i, o in enumerate(offs):
        y0 = i * plank
        ends[y0:y0 + plank, max(0, o - 1):o + 1] = 1
    arr = arr * (1 - 0.45 * np.maximum(seam, ends * 0.8)[:, :, None])
    if vertical:
        arr = np.transpose(arr, (1, 0, 2))
    return arr
