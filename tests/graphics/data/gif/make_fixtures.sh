#!/usr/bin/env bash
# Makes the GIF fixtures with two independent encoders from Debian's packages (Pillow via
# python3-pil, ImageMagick 6), and the reference pixels each tool decodes from its own file
# (RGBA PNG). Noise images are large enough to fill the 4096-entry LZW table.
# Usage: tests/graphics/data/gif/make_fixtures.sh   (needs python3-pil and imagemagick)
set -euo pipefail
cd "$(dirname "$0")"
convert=/usr/bin/convert-im6.q16

/usr/bin/python3 - <<'PY'
import random
from PIL import Image

def noise(w, h, colours, seed):
    rnd = random.Random(seed)
    img = Image.new("P", (w, h))
    pal = []
    for i in range(256):
        pal += [rnd.randrange(256), rnd.randrange(256), rnd.randrange(256)]
    img.putpalette(pal)
    img.putdata([rnd.randrange(colours) for _ in range(w * h)])
    return img

def save(img, name, **options):
    img.save(name + ".gif", **options)
    Image.open(name + ".gif").convert("RGBA").save(name + ".png")

save(noise(160, 120, 256, 1), "pil_noise256", interlace=False)
save(noise(160, 120, 256, 2), "pil_noise256_interlaced", interlace=True)
save(noise(96, 64, 2, 3), "pil_2colours_transparent", transparency=1, interlace=False)
save(noise(120, 80, 16, 4), "pil_16colours_transparent_interlaced", transparency=5, interlace=True)
# Sources for the other encoder: plain RGB noise, and a picture with a transparent part.
noise(160, 120, 256, 5).convert("RGB").save("source_noise.png")
src = noise(100, 70, 4, 6).convert("RGBA")
px = src.load()
for y in range(70):
    for x in range(30):
        px[x, y] = (0, 0, 0, 0)
src.save("source_transparent.png")
PY

im() {  # im <source> <name> [options...]
  local source=$1 name=$2
  shift 2
  "$convert" "$source" "$@" "$name.gif"
  "$convert" "$name.gif" "PNG32:$name.png"
}
im source_noise.png im_noise256 -interlace none
im source_noise.png im_noise256_interlaced -interlace GIF
im source_transparent.png im_4colours_transparent -interlace none
rm -f source_noise.png source_transparent.png
