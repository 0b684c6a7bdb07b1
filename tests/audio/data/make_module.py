#!/usr/bin/env python3
"""Writes a tiny four-channel module: order 0 holds a low looped note, order 1 the same
note an octave higher, so the music heard depends on the position played."""
import struct
import sys

CYCLE = 32
sample = bytes((96 if i < CYCLE // 2 else -96) & 0xFF for i in range(CYCLE))


def sample_header(name, data):
    words = len(data) // 2
    return struct.pack(">22sHBBHH", name.encode(), words, 0, 64, 0, words)


def pattern(period):
    rows = bytearray(64 * 4 * 4)
    rows[0:4] = bytes([(period >> 8) & 0x0F, period & 0xFF, 0x10, 0x00])  # sample 1
    return bytes(rows)


out = bytearray(b"saltreach test".ljust(20, b"\0"))
out += sample_header("square", sample)
for _ in range(30):
    out += struct.pack(">22sHBBHH", b"", 0, 0, 0, 0, 1)
out += bytes([2, 127]) + bytes([0, 1] + [0] * 126) + b"M.K."
out += pattern(428) + pattern(214)
out += sample
open(sys.argv[1], "wb").write(out)
