#!/usr/bin/python3
"""Builds resources/music/game.it: every tune of the game at its order position.

Usage: make_music.py OUTPUT.it [MAP.txt]. The optional map lists which tune each
position holds, as lines for resources/MANIFEST. Positions 0-10 are the level tunes,
12/14/16/18 one-shot jingles that fall silent, 20 tutorial, 22 title, 25 intro, 28 high
scores, 31-34 bonus levels; 11 is the silence the jingles end in. A looping tune comes
back to its first order past its intro bar (a jump and a row break on its last row).
"""
import sys

import instruments as ins
import itmodule as it
import tunes
from arrange import (Tune, Grid, arrange, write_voice, BAR_ROWS, CHANNELS, CHANNEL_PANS, CMD_VIBRATO,
                     LEAD, HARMONY, BASS, CHORD1, CHORD2, CHORD3, KICK, SNARE, HAT)
from notation import parse_melody

SPEED = 6            # ticks per row; with four rows a beat the tempo is the BPM
SILENCE_POSITION = 11
FIRST_TAIL_POSITION = 35
# Every part plays near the top of its volume range (see arrange.py): at the game's
# default music volume (md_volume 31) libmikmod then puts each loop at about -25 to
# -27 dBFS RMS, within a few dB of the effects, with peaks far below clipping even at
# the slider's top (md_volume 36): nine voices cannot reach full scale there.


def level_tunes():
    T = Tune
    return [
        T("Drunken Sailor", transpose=0, tempo=128, lead=ins.PULSE, style="march",
          harmony=ins.REED, lead_octave=1, **tunes.DRUNKEN_SAILOR),
        T("The Irish Washerwoman", transpose=0, tempo=172, lead=ins.FIFE, style="jig",
          harmony=ins.BANJO, lead_octave=1, **tunes.WASHERWOMAN),
        T("Pirates' March", transpose=0, tempo=112, lead=ins.REED, style="march",
          harmony=ins.FIFE, lead_octave=1, **tunes.PIRATES_MARCH),
        T("Harbour Reel", transpose=0, tempo=132, lead=ins.FIFE, style="reel",
          harmony=ins.BANJO, **tunes.HARBOUR_REEL),
        T("Skull Island Jig", transpose=2, tempo=166, lead=ins.PULSE, style="jig",
          harmony=ins.FIFE, lead_octave=1, **tunes.SKULL_ISLAND_JIG),
        T("Storm Run", transpose=0, tempo=150, lead=ins.BRASS, style="reel",
          harmony=ins.PULSE, lead_octave=1, passes=4, **tunes.STORM_RUN),
        T("Mermaid Waltz", transpose=0, tempo=156, lead=ins.FIFE, style="waltz",
          harmony=ins.MARIMBA, lead_octave=1, **tunes.MERMAID_WALTZ),
        T("Windlass Song", transpose=1, tempo=120, lead=ins.BRASS, style="march",
          harmony=ins.BANJO, lead_octave=1, passes=4, **tunes.WINDLASS_SONG),
        T("Gunport Gallop", transpose=0, tempo=160, lead=ins.BRASS, style="jig",
          harmony=ins.FIFE, **tunes.GUNPORT_GALLOP),
        T("Lantern Watch", transpose=0, tempo=150, lead=ins.REED, style="waltz",
          harmony=ins.FIFE, lead_octave=1, **tunes.LANTERN_WATCH),
        T("Reef Hornpipe", transpose=0, tempo=126, lead=ins.PULSE, style="reel",
          harmony=ins.REED, **tunes.REEF_HORNPIPE),
    ]


def bonus_tunes():
    T = Tune
    return [
        T("Treasure Polka", transpose=0, tempo=138, lead=ins.BELL, style="light",
          harmony=ins.REED, lead_octave=1, passes=4, **tunes.TREASURE_POLKA),
        T("Mermaid Waltz (bonus)", transpose=2, tempo=160, lead=ins.BELL, style="light",
          harmony=ins.FIFE, **tunes.MERMAID_WALTZ),
        T("Harbour Reel (bonus)", transpose=-4, tempo=138, lead=ins.BELL, style="light",
          harmony=ins.MARIMBA, lead_octave=1, **tunes.HARBOUR_REEL),
        T("Skull Island Jig (bonus)", transpose=-5, tempo=172, lead=ins.BELL, style="light",
          harmony=ins.MARIMBA, **tunes.SKULL_ISLAND_JIG),
    ]


def screen_tunes():
    T = Tune
    return {
        20: T("Row, Row, Row Your Boat", transpose=0, tempo=132, lead=ins.REED,
              style="round", harmony=ins.FIFE, lead_octave=1, passes=3, round_offset_bars=2,
              **tunes.ROW_YOUR_BOAT),
        22: T("Saltreach Theme", transpose=0, tempo=116, lead=ins.BRASS, style="stately",
              harmony=ins.REED, **tunes.SALTREACH_THEME),
        25: T("Bosun's Hornpipe", transpose=0, tempo=108, lead=ins.REED, style="march",
              harmony=ins.FIFE, lead_octave=1, **tunes.BOSUNS_HORNPIPE),
        28: T("Greensleeves", transpose=0, tempo=120, lead=ins.FIFE, style="ballad",
              harmony=ins.REED, passes=2, **tunes.GREENSLEEVES),
    }


# Jingles: (channel, sample, volume, melody in C, rows) voices, their tempo, and the
# rows over which the sad ones fade out (volume slides) instead of stopping dead.
JINGLES = {
    12: ("Level complete", 150, None, [
        (LEAD, ins.BRASS, 64, "G2 c2 e2 g4 e2 g4 c'12 z4"),
        (HARMONY, ins.PULSE, 40, "E2 G2 c2 e4 c2 e4 g12 z4"),
        (BASS, ins.BASS, 64, "C,2 z2 C,2 G,,4 C,2 G,,4 C,12 z4"),
        (CHORD1, ins.SQUEEZE, 36, "z16 C12"), (CHORD2, ins.SQUEEZE, 36, "z16 E12"),
        (CHORD3, ins.SQUEEZE, 36, "z16 G12"),
        (KICK, ins.KICK, 60, "C2 z2 C2 z4 C2 z4 C2"),
        (SNARE, ins.SNARE, 40, "z2 C1 C1 z2 C1 C1 C1 C1 C2 C2 C2"),
        (HAT, ins.TAMB, 30, "C2 C2 C2 C2 C2 C2 C2 C2 C2"),
    ]),
    14: ("Game over", 84, (22, 38), [
        (LEAD, ins.REED, 64, "e6 _e6 d6 _d18 z4"),
        (HARMONY, ins.BRASS, 56, "G6 _G6 F6 E18 z4"),
        (BASS, ins.BASS, 64, "C6 B,6 _B,6 A,18"),
        (CHORD1, ins.SQUEEZE, 44, "z18 A,16"), (CHORD2, ins.SQUEEZE, 44, "z18 _D16"),
        (CHORD3, ins.SQUEEZE, 44, "z18 E16"),
        # one slow drum stroke on each falling step, nothing in between
        (KICK, ins.KICK, 64, "C6 C6 C6 C6"),
        # the tune doubled an octave down, to stand as tall as the loops
        (SNARE, ins.BRASS, 48, "E6 _E6 D6 _D18 z4"),
        (HAT, ins.REED, 44, "c6 B6 _B6 A18 z4"),
    ]),
    16: ("Treasure found", 140, None, [
        (LEAD, ins.BELL, 64, "c2 e2 g2 c'2 e'2 g'2 c''12"),
        (HARMONY, ins.MARIMBA, 48, "G2 c2 e2 g2 c'2 e'2 g'12"),
        (BASS, ins.BASS, 64, "C,4 G,4 C4 C,12"),
        (CHORD1, ins.BANJO, 36, "z12 c12"), (CHORD2, ins.BANJO, 36, "z12 e12"),
        (CHORD3, ins.BANJO, 36, "z12 g12"),
        (KICK, ins.KICK, 58, "z12 C4"),
        (HAT, ins.TAMB, 34, "C2 C2 C2 C2 C2 C2 C2 C2 C2"),
    ]),
    18: ("Bonus lost", 120, (22, 36), [
        # a reed, not the pulse wave: its softer edges keep the note joins from clicking
        (LEAD, ins.REED, 64, "g3 ^f3 f3 e3 _e3 d3 _d3 c14 z4"),
        (HARMONY, ins.BRASS, 50, "e3 _e3 d3 _d3 c3 B3 _B3 A14 z4"),
        (BASS, ins.BASS, 64, "C3 z6 C3 z6 C3 z3 F,14"),
        (CHORD1, ins.REED, 46, "G3 ^F3 F3 E3 _E3 D3 _D3 C14 z4"),
        (CHORD2, ins.SQUEEZE, 40, "z21 F14"), (CHORD3, ins.SQUEEZE, 40, "z21 A14"),
        (SNARE, ins.SNARE, 40, "z21 C2"),
        (KICK, ins.KICK, 64, "z21 C4"),
    ]),
}
CMD_VOLUME_SLIDE = 4    # D, with parameter 0x0y: down y a tick
CMD_BREAK_TO_ROW = 3    # C, with the row (hex) to go on at in the order a jump names


def jingle_grid(voices, fade_rows, tempo):
    rows = max(32, max(sum(l for _, _, l in parse_melody(m)) for _, _, _, m in voices) + 8)
    grid = Grid(rows)
    for ch, sample, volume, melody in voices:
        write_voice(grid, ch, parse_melody(melody), sample, volume, tempo=tempo)
    if fade_rows:
        # about five volume steps a row at six ticks a row: from 64 to silence in the span
        first, last = fade_rows
        step = max(1, -(-64 // (5 * (last - first))))
        for ch, _, _, _ in voices:
            for row in range(first, last):
                cell = grid.cells[row][ch]
                if cell is None or cell.command in (None, CMD_VIBRATO):
                    grid.command(row, ch, CMD_VOLUME_SLIDE, step)
    return grid


def grid_patterns(grid, bar_rows):
    """Cuts a grid into patterns of whole bars, as even as the 32..200 row limits allow."""
    bars = grid.rows // bar_rows if grid.rows % bar_rows == 0 else 1
    unit = bar_rows if grid.rows % bar_rows == 0 else grid.rows
    max_bars = max(1, 192 // unit)
    count = -(-bars // max_bars)
    patterns, start = [], 0
    for i in range(count):
        n = bars // count + (1 if i < bars % count else 0)
        rows = n * unit
        pattern = it.Pattern(rows, CHANNELS)
        for r in range(rows):
            for ch in range(CHANNELS):
                cell = grid.cells[start + r][ch]
                if cell is not None:
                    pattern.cells[r][ch] = cell
        patterns.append(pattern)
        start += rows
    return patterns


def silence_pattern(jump_to):
    pattern = it.Pattern(32, CHANNELS)
    for ch in range(CHANNELS):
        pattern.set_note(0, ch, it.NOTE_CUT)
    pattern.set_command(31, HAT, it.CMD_JUMP, jump_to)
    return pattern


def set_timing(pattern, tempo):
    """Speed and tempo carry over from whatever played before a jump, so every section
    sets both on its first row."""
    pattern.set_command(0, KICK, it.CMD_SPEED, SPEED)
    pattern.set_command(0, SNARE, it.CMD_TEMPO, tempo)


class Layout:
    """Places each section's patterns at its named position, the free positions right
    after it, then at the end of the order list, and links them with jumps."""

    def __init__(self):
        self.patterns = []
        self.orders = {}
        self.tail = FIRST_TAIL_POSITION
        self.map = {}

    def add_pattern(self, pattern):
        self.patterns.append(pattern)
        return len(self.patterns) - 1

    def place(self, position, name, patterns, free_after, loop, tempo, loop_row=0):
        set_timing(patterns[0], tempo)
        slots = [position + i for i in range(1 + free_after)][: len(patterns)]
        while len(slots) < len(patterns):
            slots.append(self.tail)
            self.tail += 1
        for i, (pattern, slot) in enumerate(zip(patterns, slots)):
            if i + 1 < len(patterns):
                target = slots[i + 1] if slots[i + 1] != slot + 1 else None
            else:
                target = position if loop else SILENCE_POSITION
            if i + 1 == len(patterns) and loop and loop_row:
                # back past the intro, to the loop's first row of the first order; the
                # row comes in a later channel than the jump, or the jump resets it
                pattern.set_command(pattern.rows - 1, KICK, it.CMD_JUMP, target)
                pattern.set_command(pattern.rows - 1, HAT, CMD_BREAK_TO_ROW, loop_row)
            elif target is not None:
                pattern.set_command(pattern.rows - 1, HAT, it.CMD_JUMP, target)
            self.orders[slot] = self.add_pattern(pattern)
        seconds = sum(p.rows for p in patterns) * SPEED * 2.5 / tempo
        kind = "loops" if loop else "plays once, then silence"
        self.map[position] = (name, slots, kind, seconds, tempo)

    def order_list(self):
        rest = None
        out = []
        for pos in range(self.tail):
            if pos not in self.orders:
                if rest is None:
                    rest = self.add_pattern(silence_pattern(SILENCE_POSITION))
                self.orders[pos] = rest
            out.append(self.orders[pos])
        return out


def build(path, map_path=None):
    layout = Layout()
    silence = silence_pattern(SILENCE_POSITION)
    set_timing(silence, 125)
    layout.orders[SILENCE_POSITION] = layout.add_pattern(silence)
    layout.map[SILENCE_POSITION] = ("Silence", [SILENCE_POSITION], "loops", 0, 125)

    def place_tune(position, tune, free_after):
        grid = arrange(tune)
        layout.place(position, tune.name, grid_patterns(grid, BAR_ROWS[tune.meter]),
                     free_after, True, tune.tempo, grid.loop_start)

    for i, tune in enumerate(level_tunes()):
        place_tune(i, tune, 0)
    for position, (name, tempo, fade_rows, voices) in JINGLES.items():
        grid = jingle_grid(voices, fade_rows, tempo)
        layout.place(position, name, grid_patterns(grid, grid.rows), 0, False, tempo)
    free = {20: 1, 22: 2, 25: 2, 28: 2}
    for position, tune in screen_tunes().items():
        place_tune(position, tune, free[position])
    for i, tune in enumerate(bonus_tunes()):
        place_tune(31 + i, tune, 0)

    orders = layout.order_list()
    it.write_module(path, "Saltreach", CHANNELS, ins.build_samples(), layout.patterns,
                    orders, SPEED, 125, CHANNEL_PANS, global_volume=128, mix_volume=48)
    if map_path:
        write_map(map_path, layout.map)


def moment(position):
    if position <= 10:
        return f"levels {position + 1}, {position + 12}, {position + 23}, ... (not every tenth)"
    if 31 <= position <= 34:
        return f"bonus levels {[40, 10, 20, 30][position - 31]}, {[80, 50, 60, 70][position - 31]}, ..."
    return {11: "after a jingle", 12: "level complete", 14: "game over", 16: "treasure found",
            18: "bonus level lost", 20: "tutorial", 22: "title screen", 25: "intro screen",
            28: "high-score screen"}[position]


def write_map(path, sections):
    """The position map as resources/MANIFEST lines (kind musicpos, name = position)."""
    with open(path, "w") as f:
        for position in sorted(sections):
            name, slots, kind, seconds, tempo = sections[position]
            timing = f", {seconds:.1f} s at {tempo} BPM" if seconds else ""
            f.write(f"musicpos\t{position}\tmusic/game.it\t-\t-\t-\t{moment(position)}: "
                    f"{name}, orders "
                    f"{' '.join(map(str, slots))}, {kind}{timing}\n")


if __name__ == "__main__":
    build(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
