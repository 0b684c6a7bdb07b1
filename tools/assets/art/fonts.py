# Bitmap fonts: each is a strip of glyphs side by side (white or grey with alpha, so the
# game can colour them) plus a metric file: space width, ascent, then "char width" pairs
# in strip order. Every glyph's advance is its whole cell, so cells hold their spacing.
# The body faces are plain light glyphs; the display faces drawn over the busy sea
# (titles, floating scores, the sidebar numbers) add a dark outline and shadow, which
# stay dark whatever colour the text is drawn in.
import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

from common import (SANS_BOLD, SANS_COND_BOLD, SERIF_BOLD, SERIF_DISPLAY, from_float,
                    save_png)

CHARS = [chr(c) for c in range(33, 127)]

# name: face, pixel size, fill gradient (top grey, bottom grey), outline width,
# shadow (dx, dy, blur, alpha), extra tracking in pixels
FONTS = {
    "font1": dict(face=SERIF_BOLD, size=21, grad=(255, 226), stroke=1, shadow=(1, 2, 0.8, 0.6), track=0),
    "font2": dict(face=SANS_COND_BOLD, size=13, grad=(255, 240), stroke=0, shadow=None, track=0),
    "titlefont": dict(face=SERIF_DISPLAY, size=30, grad=(255, 200), stroke=2, shadow=(2, 2, 1.2, 0.6), track=0),
    "scorefont": dict(face=SERIF_BOLD, size=30, grad=(255, 205), stroke=2, shadow=(1, 2, 1.0, 0.6), track=0),
    "yesno": dict(face=SANS_BOLD, size=15, grad=(255, 225), stroke=0, shadow=None, track=1),
    "mediumfont": dict(face=SANS_COND_BOLD, size=15, grad=(255, 255), stroke=0, shadow=None, track=0),
    "tutfont": dict(face=SANS_COND_BOLD, size=12, grad=(255, 245), stroke=0, shadow=None, track=0),
}


def glyph_cell(ch, font, style, top_pad, height, baseline):
    """Renders one glyph into its own cell; returns the RGBA cell."""
    stroke = style["stroke"]
    sh = style["shadow"]
    sdx, sdy = (sh[0], sh[1]) if sh else (0, 0)
    adv = font.getlength(ch)
    l, t, r, b = font.getbbox(ch, anchor="ls", stroke_width=stroke)
    left_over = max(0, -l)
    width = max(int(round(adv)) + stroke, r + left_over) + style["track"]
    ox = left_over
    size = (width, height)

    def layer(fill, stroke_fill=None, sw=0, dx=0, dy=0):
        img = Image.new("L", size, 0)
        d = ImageDraw.Draw(img)
        d.text((ox + dx, baseline + dy), ch, font=font, fill=fill, anchor="ls", stroke_width=sw,
               stroke_fill=stroke_fill)
        return np.asarray(img, np.float32) / 255.0

    fill_a = layer(255)
    outline_a = layer(255, 255, stroke) if stroke else np.zeros_like(fill_a)
    shadow_a = np.zeros_like(fill_a)
    if sh:
        src = layer(255, 255, stroke, sdx, sdy)
        if sh[2] > 0:
            src_img = Image.fromarray((src * 255).astype(np.uint8), "L").filter(ImageFilter.GaussianBlur(sh[2]))
            src = np.asarray(src_img, np.float32) / 255.0
        shadow_a = src * sh[3]
    # vertical gradient of the face, grey levels only
    g0, g1 = style["grad"]
    ys = np.arange(height, dtype=np.float32)
    face_top = baseline - font.getmetrics()[0] * 0.75
    tt = np.clip((ys - face_top) / max(1.0, baseline - face_top), 0, 1)[:, None]
    face = g0 + (g1 - g0) * tt
    face = np.repeat(face, width, axis=1)
    # composite: shadow (black) under outline (dark) under face
    out_rgb = np.zeros((height, width), np.float32)
    out_a = shadow_a.copy()
    dark = 24.0
    oa = outline_a
    out_rgb = (dark * oa + out_rgb * out_a * (1 - oa)) / np.maximum(oa + out_a * (1 - oa), 1e-6)
    out_a = oa + out_a * (1 - oa)
    fa = fill_a
    out_rgb = (face * fa + out_rgb * out_a * (1 - fa)) / np.maximum(fa + out_a * (1 - fa), 1e-6)
    out_a = fa + out_a * (1 - fa)
    rgb = np.repeat(out_rgb[:, :, None], 3, axis=2)
    arr = np.concatenate([rgb, (out_a * 255.0)[:, :, None]], axis=2)
    arr[:, :, 3] = np.round(arr[:, :, 3])
    return from_float(arr, "RGBA")


def make_font(name, style):
    font = ImageFont.truetype(style["face"], style["size"])
    asc, desc = font.getmetrics()
    stroke = style["stroke"]
    sh = style["shadow"]
    sdy = sh[1] if sh else 0
    top_pad = stroke
    baseline = asc + top_pad
    height = asc + desc + top_pad + stroke + sdy
    cells = [glyph_cell(c, font, style, top_pad, height, baseline) for c in CHARS]
    strip = Image.new("RGBA", (sum(c.width for c in cells), height), (0, 0, 0, 0))
    x = 0
    for c in cells:
        strip.paste(c, (x, 0))
        x += c.width
    space = int(round(font.getlength(" "))) + stroke
    lines = ["%d" % space, "%d" % baseline]
    lines += ["%s %d" % (ch, c.width) for ch, c in zip(CHARS, cells)]
    metric = "\n".join(lines) + "\n"
    return strip, metric


def measure(metric_text, text):
    """Width of a string in a metric file's font, as the game lays it out."""
    words = metric_text.split()
    space = int(words[0])
    widths = {words[i]: int(words[i + 1]) for i in range(2, len(words) - 1, 2)}
    return sum(space if ch == " " else widths.get(ch, 0) for ch in text)


def build(root, check):
    metrics = {}
    for name, style in FONTS.items():
        strip, metric = make_font(name, style)
        check(name, strip)
        save_png(strip, root, "images/%s.png" % name)
        path = "%s/data/%s.txt" % (root, name)
        with open(path, "w", newline="\n") as f:
            f.write(metric)
        metrics[name] = metric
    return metrics
