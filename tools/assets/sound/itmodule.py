"""Writes a sample-mode Impulse Tracker module (.it) from samples, patterns and orders.

Only the subset that every common player reads the same way: no instruments, no
message, one final 255 in the order list and no 254, 16-bit signed mono samples.
"""
import struct

NOTE_CUT = 254
NOTE_OFF = 255
CMD_SPEED = 1    # A
CMD_JUMP = 2     # B
CMD_TEMPO = 20   # T
MIN_ROWS = 32
MAX_ROWS = 200


class Sample:
    """One 16-bit mono sample; c5speed is the playback rate at note C-5 (value 60)."""

    def __init__(self, name, pcm16, c5speed, loop=None, volume=64):
        self.name = name
        self.pcm16 = pcm16          # numpy int16 array
        self.c5speed = int(round(c5speed))
        self.loop = loop            # (begin, end) in frames or None
        self.volume = volume


class Cell:
    __slots__ = ("note", "sample", "volume", "command", "param")

    def __init__(self, note=None, sample=None, volume=None, command=None, param=0):
        self.note = note
        self.sample = sample
        self.volume = volume
        self.command = command
        self.param = param

    def empty(self):
        return self.note is None and self.sample is None and self.volume is None \
            and self.command is None


class Pattern:
    def __init__(self, rows, channels):
        if not MIN_ROWS <= rows <= MAX_ROWS:
            raise ValueError(f"pattern of {rows} rows is outside {MIN_ROWS}..{MAX_ROWS}")
        self.rows = rows
        self.channels = channels
        self.cells = [[Cell() for _ in range(channels)] for _ in range(rows)]

    def cell(self, row, channel):
        return self.cells[row][channel]

    def set_note(self, row, channel, note, sample=None, volume=None):
        c = self.cells[row][channel]
        c.note, c.sample, c.volume = note, sample, volume

    def set_command(self, row, channel, command, param):
        c = self.cells[row][channel]
        c.command, c.param = command, param


def pack_pattern(pattern):
    """Packs rows with a fresh mask state per pattern (libmikmod keeps its own across
    patterns, so every channel's first entry in a pattern carries an explicit mask)."""
    out = bytearray()
    last_mask = {}
    for row in pattern.cells:
        for ch, c in enumerate(row):
            if c.empty():
                continue
            mask, data = 0, bytearray()
            if c.note is not None:
                mask |= 0x01
                data.append(c.note)
            if c.sample is not None:
                if not 1 <= c.sample <= 99:
                    raise ValueError("sample numbers are 1..99")
                mask |= 0x02
                data.append(c.sample)
            if c.volume is not None:
                mask |= 0x04
                data.append(c.volume)
            if c.command is not None:
                mask |= 0x08
                data += bytes((c.command, c.param))
            if last_mask.get(ch) == mask:
                out.append(ch + 1)
            else:
                out += bytes(((ch + 1) | 0x80, mask))
                last_mask[ch] = mask
            out += data
        out.append(0)
    return struct.pack("<HHI", len(out), pattern.rows, 0) + bytes(out)


def _name(text, size):
    raw = text.encode("ascii")[: size - 1]
    return raw + b"\0" * (size - len(raw))


def sample_header(sample, data_offset):
    flags = 0x01 | 0x02  # data present, 16-bit
    loop_begin = loop_end = 0
    if sample.loop:
        flags |= 0x10
        loop_begin, loop_end = sample.loop
    return (b"IMPS" + _name(sample.name[:8].upper(), 12) + bytes((0, 64, flags, sample.volume))
            + _name(sample.name, 26) + bytes((0x01, 32))
            + struct.pack("<IIII", len(sample.pcm16), loop_begin, loop_end, sample.c5speed)
            + struct.pack("<II", 0, 0) + struct.pack("<I", data_offset) + bytes(4))


def write_module(path, title, channels, samples, patterns, orders, speed, tempo,
                 pans, global_volume=128, mix_volume=48):
    """orders: list of pattern numbers; the final 255 is appended here."""
    if any(o >= 254 for o in orders):
        raise ValueError("orders hold pattern numbers only")
    if len(orders) + 1 > 256 or len(patterns) > 200 or len(samples) > 99:
        raise ValueError("module exceeds the limits players accept")
    order_bytes = bytes(orders) + b"\xff"
    header = bytearray(b"IMPM" + _name(title, 26))
    header += bytes((4, 16))
    header += struct.pack("<HHHHHHHH", len(order_bytes), 0, len(samples), len(patterns),
                          0x0214, 0x0214, 0x0009, 0)
    header += bytes((global_volume, mix_volume, speed, tempo, 128, 0))
    header += struct.pack("<HII", 0, 0, 0)
    pan_table = bytearray(64)
    vol_table = bytearray(64)
    for ch in range(64):
        if ch < channels:
            pan_table[ch] = pans[ch]
            vol_table[ch] = 64
        else:
            pan_table[ch] = 32 | 128
            vol_table[ch] = 64
    header += pan_table + vol_table
    assert len(header) == 192

    table_start = 192 + len(order_bytes)
    offsets_size = 4 * (len(samples) + len(patterns))
    pos = table_start + offsets_size
    sample_offsets = []
    for _ in samples:
        sample_offsets.append(pos)
        pos += 80
    packed = [pack_pattern(p) for p in patterns]
    pattern_offsets = []
    for data in packed:
        pattern_offsets.append(pos)
        pos += len(data)
    sample_blobs = []
    for s in samples:
        sample_blobs.append((pos, s.pcm16.astype("<i2").tobytes()))
        pos += 2 * len(s.pcm16)

    out = bytearray(header) + order_bytes
    out += struct.pack(f"<{len(samples)}I", *sample_offsets)
    out += struct.pack(f"<{len(patterns)}I", *pattern_offsets)
    for s, (data_pos, _) in zip(samples, sample_blobs):
        out += sample_header(s, data_pos)
    for data in packed:
        out += data
    for _, blob in sample_blobs:
        out += blob
    assert len(out) == pos
    with open(path, "wb") as f:
        f.write(out)
