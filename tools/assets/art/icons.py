#!/usr/bin/python3
# The application icon in every size the desktop asks for: the player's ship from the game's
# own ship drawing on a rounded tile of the game's sea. The three smallest sizes are drawn
# pixel by pixel so that they stay sharp; the larger ones are rendered and scaled down.
# Writes dist/icons/hicolor/<N>x<N>/apps/com.pelwick.saltreach.png (or below the folder
# given); "--check" regenerates into a temporary folder and compares byte for byte (exit 1
# when they differ, 77 when the installed Pillow, NumPy or FreeType are not the recorded ones).
import filecmp
import os
import sys
import tempfile

from PIL import Image, ImageDraw

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import ships  # noqa: E402
from common import (SS, SEA, SEA_DEEP, SEA_LIGHT, canvas, down, over, save_png,  # noqa: E402
                    shade, shadow_of)

APP_ID = "com.pelwick.saltreach"
SIZES = (16, 24, 32, 48, 64, 128, 256, 512)
RIM = shade(SEA_DEEP, 0.45)

# Hand-placed pixels for the small sizes. Letters name colours of the game's palette (the
# player's ship: hull, deck, sails, blue trim and flag); "." lets the tile show through.
PALETTE = {
    "K": RIM + (255,),
    "h": (110, 66, 34, 255),
    "H": (74, 42, 20, 255),
    "d": (196, 150, 92, 255),
    "W": (250, 250, 244, 255),
    "g": (196, 204, 212, 255),
    "b": (40, 90, 190, 255),
    "f": (236, 248, 246, 150),
}

SHIP_16 = [
    "................",
    ".......H........",
    "......hHh.......",
    ".....hdddh......",
    "...WWWWWWWWW....",
    "...ggggggggg....",
    ".....hdddh......",
    ".....hdddh......",
    "..WWWWWWWWWWW...",
    "..ggggggggggg...",
    ".....hdbdh......",
    ".....hdddh......",
    ".....hhhhh......",
    "......fff.......",
    "................",
    "................",
]

SHIP_24 = [
    "........................",
    "...........H............",
    "...........H............",
    "..........hhh...........",
    ".........hhdhh..........",
    "........hhdddhh.........",
    ".....WWWWWWWWWWWWW......",
    "....WWWWWWWWWWWWWWW.....",
    "....ggggggggggggggg.....",
    "....HHHHHHHHHHHHHHH.....",
    "........hdddddh.........",
    "........hdddddh.........",
    "...WWWWWWWWWWWWWWWWW....",
    "..WWWWWWWWWWWWWWWWWWW...",
    "..ggggggggggggggggggg...",
    "..HHHHHHHHHHHHHHHHHHH...",
    "........hddbddh.........",
    "........hdbbbdh.........",
    "........hddbddh.........",
    "........hhhhhhh.........",
    ".........fffff..........",
    "........................",
    "........................",
    "........................",
]

SHIP_32 = [
    "................................",
    "................................",
    "...............H................",
    "...............H................",
    "...............H................",
    "..............hhh...............",
    ".............hhdhh..............",
    "............hhdddhh.............",
    "...........hhdddddhh............",
    ".......WWWWWWWWWWWWWWWWW........",
    "......WWWWWWWWWWWWWWWWWWW.......",
    "......WWWWWWWWWWWWWWWWWWW.......",
    "......ggggggggggggggggggg.......",
    "......HHHHHHHHHHHHHHHHHHH.......",
    "...........hdddddddh............",
    "...........hdddddddh............",
    ".....WWWWWWWWWWWWWWWWWWWWW......",
    "....WWWWWWWWWWWWWWWWWWWWWWW.....",
    "....WWWWWWWWWWWWWWWWWWWWWWW.....",
    "....ggggggggggggggggggggggg.....",
    "....HHHHHHHHHHHHHHHHHHHHHHH.....",
    "...........hdddbdddh............",
    "...........hddbbbddh............",
    "...........hdbbWbbdh............",
    "...........hddbbbddh............",
    "...........hdddbdddh............",
    "...........hhhhhhhhh............",
    "............hhhhhhh.............",
    ".............fffff..............",
    "................................",
    "................................",
    "................................",
]

PIXEL_SHIPS = {16: SHIP_16, 24: SHIP_24, 32: SHIP_32}


def tile_mask(size, ss):
    """The rounded tile, ss times the final size, as an L image."""
    mask = Image.new("L", (size * ss, size * ss), 0)
    inset = size * ss * 0.03
    radius = size * ss * 0.2
    ImageDraw.Draw(mask).rounded_rectangle(
        [inset, inset, size * ss - 1 - inset, size * ss - 1 - inset], radius=radius, fill=255)
    return mask


def sea_tile(size):
    """The sea under the ship: light water at the top darkening to deep water, crossed by
    the faint lines of the game's grid, inside a dark rim."""
    ss = SS if size >= 48 else 1
    big = size * ss
    tile = Image.new("RGBA", (big, big), (0, 0, 0, 0))
    sea = Image.new("RGBA", (big, big))
    d = ImageDraw.Draw(sea)
    for y in range(big):
        t = y / max(1, big - 1)
        c = tuple(int(round(SEA_LIGHT[i] + (SEA_DEEP[i] - SEA_LIGHT[i]) * t)) for i in range(3))
        d.line([(0, y), (big, y)], fill=c + (255,))
    if size >= 48:
        step = big / 4.0
        for k in range(1, 4):
            p = int(k * step)
            d.line([(p, 0), (p, big)], fill=shade(SEA, 1.18) + (255,), width=max(1, ss // 2))
            d.line([(0, p), (big, p)], fill=shade(SEA, 1.18) + (255,), width=max(1, ss // 2))
    mask = tile_mask(size, ss)
    rim = Image.new("RGBA", (big, big), RIM + (255,))
    tile.paste(rim, (0, 0), mask)
    border = max(1, int(round(big * 0.025)))
    inner = Image.new("L", (big, big), 0)
    ImageDraw.Draw(inner).rounded_rectangle(
        [big * 0.03 + border, big * 0.03 + border, big - 1 - big * 0.03 - border,
         big - 1 - big * 0.03 - border], radius=big * 0.2 - border, fill=255)
    tile.paste(sea, (0, 0), inner)
    return down(tile, size, size) if ss > 1 else tile


def pixel_icon(size):
    """A small size: the tile with the hand-placed ship over it."""
    rows = PIXEL_SHIPS[size]
    assert len(rows) == size and all(len(r) == size for r in rows), "pixel map %d" % size
    img = sea_tile(size)
    ship = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for y, row in enumerate(rows):
        for x, ch in enumerate(row):
            if ch != ".":
                ship.putpixel((x, y), PALETTE[ch])
    # a one-pixel shadow down and right keeps the white sails apart from light water
    shadow = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    black = Image.new("RGBA", (size, size), (0, 0, 0, 90))
    shadow.paste(black, (1, 1), ship.getchannel("A").point(lambda v: 255 if v == 255 else 0))
    shadow.putalpha(Image.composite(shadow.getchannel("A"), Image.new("L", (size, size), 0),
                                    tile_mask(size, 1)))
    over(img, shadow)
    over(img, ship)
    return img


def rendered_icon(size):
    """A large size: the game's own drawing of the player's ship, sailing up and to the
    right, with its shadow, over the tile."""
    tile = sea_tile(size)
    big = ships.draw_ship(ships.KINDS["goodship"], 0)
    # the faint foam around the hull is cut off at the drawing's edge; the tile needs none
    big.putalpha(big.getchannel("A").point(lambda v: v if v > 120 else 0))
    turned = big.rotate(-35, resample=Image.BICUBIC, expand=True)
    turned = turned.crop(turned.getbbox())
    work = size * SS
    scale = work * 0.8 / max(turned.width, turned.height)
    turned = turned.resize((max(1, int(turned.width * scale)), max(1, int(turned.height * scale))),
                           Image.LANCZOS)
    layer = canvas(size, size)
    layer.alpha_composite(turned, dest=((work - turned.width) // 2, (work - turned.height) // 2))
    shadow = shadow_of(layer, (int(work * 0.025), int(work * 0.04)), work * 0.02, 0.45)
    shadow.putalpha(Image.composite(shadow.getchannel("A"), Image.new("L", shadow.size, 0),
                                    tile_mask(size, SS)))
    ship = canvas(size, size)
    over(ship, shadow)
    over(ship, layer)
    over(tile, down(ship, size, size))
    return tile


def icon(size):
    return pixel_icon(size) if size in PIXEL_SHIPS else rendered_icon(size)


def write_all(root):
    paths = []
    for size in SIZES:
        img = icon(size)
        assert img.size == (size, size)
        rel = "hicolor/%dx%d/apps/%s.png" % (size, size, APP_ID)
        paths.append(save_png(img, root, rel))
    return paths


def main():
    default = os.path.join(HERE, "..", "..", "..", "dist", "icons")
    args = [a for a in sys.argv[1:] if a != "--check"]
    root = os.path.abspath(args[0] if args else default)
    if "--check" not in sys.argv:
        write_all(root)
        return 0
    import verify
    recorded = open(verify.TOOLS_FILE).read() if os.path.exists(verify.TOOLS_FILE) else ""
    if recorded != verify.tool_versions():
        print("art tools differ from the recorded ones; icons not compared")
        return 77
    with tempfile.TemporaryDirectory() as tmp:
        differ = []
        for path in write_all(tmp):
            rel = os.path.relpath(path, tmp)
            committed = os.path.join(root, rel)
            if not os.path.exists(committed) or not filecmp.cmp(path, committed, shallow=False):
                differ.append(rel)
    for rel in differ:
        print("differs: " + rel)
    return 1 if differ else 0


if __name__ == "__main__":
    sys.exit(main())
