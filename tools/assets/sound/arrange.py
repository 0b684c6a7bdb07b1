"""Turns a tune (melody, chords, meter, style) into tracker rows for nine channels:
lead, harmony, bass, three chord voices, kick, snare and hi-hat/tambourine.
"""
from notation import parse_melody, parse_chords, melody_rows
from itmodule import Cell, NOTE_CUT
import instruments as ins

LEAD, HARMONY, BASS, CHORD1, CHORD2, CHORD3, KICK, SNARE, HAT = range(9)
CHANNELS = 9
CHANNEL_PANS = [32, 40, 32, 18, 32, 46, 32, 26, 42]
LOOPED = {ins.PULSE, ins.REED, ins.FIFE, ins.BRASS}
CMD_CUT_AFTER = 19      # S, with parameter 0xCx: cut the note after x ticks
BAR_ROWS = {"4/4": 16, "6/8": 12, "3/4": 12}


class Tune:
    def __init__(self, name, meter, key, melody, chords, tempo, lead, style,
                 transpose=0, lead_octave=0, harmony=None, passes=2, lead_volume=46,
                 round_offset_bars=None):
        self.name = name
        self.meter = meter
        self.key = key
        self.melody = melody
        self.chords = chords
        self.tempo = tempo
        self.lead = lead
        self.style = style
        self.transpose = transpose
        self.lead_octave = lead_octave
        self.harmony = harmony              # sample for the second voice, from pass 2
        self.passes = passes
        self.lead_volume = lead_volume
        self.round_offset_bars = round_offset_bars  # harmony plays the melody as a round


class Grid:
    """rows × channels of cells, filled by the arranger and then cut into patterns."""

    def __init__(self, rows):
        self.rows = rows
        self.cells = [[None] * CHANNELS for _ in range(rows)]

    def note(self, row, ch, note, sample, volume):
        if 0 <= row < self.rows:
            self.cells[row][ch] = Cell(note=note, sample=sample, volume=volume)

    def command(self, row, ch, command, param):
        if not 0 <= row < self.rows:
            return
        cell = self.cells[row][ch]
        if cell is None:
            cell = self.cells[row][ch] = Cell()
        cell.command, cell.param = command, param


def _fit(pitch_class, low):
    """The note of this pitch class in [low, low + 12)."""
    return low + (pitch_class - low) % 12


def _chord_at(chords, row):
    for start, length, tones in chords:
        if start <= row < start + length:
            return tones
    return chords[-1][2]


def _harmony_note(note, tones):
    for interval in (3, 4, 5, 8, 9):
        if (note - interval) % 12 in tones:
            return note - interval
    return note - 3


def write_voice(grid, ch, events, sample, volume, offset=0, transpose=0):
    """Melody events into a channel; sustaining samples are cut just before the next
    note or rest so that phrases breathe."""
    looped = sample in LOOPED
    for note, start, length in events:
        row = offset + start
        if note is None:
            if looped and grid.cells[row % grid.rows][ch] is None:
                grid.note(row % grid.rows, ch, NOTE_CUT, None, None)
            continue
        grid.note(row % grid.rows, ch, note + transpose, sample, volume)
        if looped and length >= 2:
            grid.command((row + length - 1) % grid.rows, ch, CMD_CUT_AFTER, 0xC4)


def _style_rows(style, meter):
    """Per bar: bass (row, degree), chord stab rows, kick, snare, hat rows."""
    if meter == "4/4":
        table = {
            "march": ([(0, 0), (8, 7)], [4, 12], [0, 8], [4, 12], [2, 6, 10, 14]),
            "reel": ([(0, 0), (4, 7), (8, 12), (12, 7)], [2, 6, 10, 14], [0, 8], [4, 12],
                     list(range(0, 16, 2))),
            "ballad": ([(0, 0), (8, 7)], list(range(0, 16, 2)), [0], [8], [4, 12]),
        }
    elif meter == "6/8":
        table = {
            "jig": ([(0, 0), (6, 7)], [2, 4, 8, 10], [0, 6], [6], [0, 2, 4, 6, 8, 10]),
            "round": ([(0, 0), (6, 7)], [2, 4, 8, 10], [0], [6], [2, 4, 8, 10]),
        }
    else:
        table = {
            "waltz": ([(0, 0)], [4, 8], [0], [], [4, 8]),
            "ballad": ([(0, 0), (8, 7)], [2, 4, 6, 8, 10], [0], [], [6]),
        }
    return table[style]


def arrange(tune):
    bar = BAR_ROWS[tune.meter]
    melody = parse_melody(tune.melody, tune.key)
    length = melody_rows(melody)
    if length % bar:
        raise ValueError(f"{tune.name}: melody of {length} rows is not whole bars")
    chords = parse_chords(tune.chords, bar)
    if sum(c[1] for c in chords) != length:
        raise ValueError(f"{tune.name}: chords and melody differ in length")
    grid = Grid(length * tune.passes)
    bass_rows, stab_rows, kick_rows, snare_rows, hat_rows = _style_rows(tune.style, tune.meter)
    shift = tune.transpose
    for p in range(tune.passes):
        base = p * length
        write_voice(grid, LEAD, melody, tune.lead, tune.lead_volume, base,
                    shift + 12 * tune.lead_octave)
        if p > 0 and tune.round_offset_bars is not None:
            write_voice(grid, HARMONY, melody, tune.harmony, 30,
                        base + tune.round_offset_bars * bar - length, shift - 12)
        elif p > 0 and tune.harmony:
            harmony = [(None if n is None else _harmony_note(n, _chord_at(chords, s)), s, d)
                       for n, s, d in melody]
            write_voice(grid, HARMONY, harmony, tune.harmony, 28, base,
                        shift + 12 * tune.lead_octave)
        for b in range(length // bar):
            row0 = base + b * bar
            for r, degree in bass_rows:
                tones = _chord_at(chords, b * bar + r)
                root = _fit((tones[0] + shift) % 12, 40)
                grid.note(row0 + r, BASS, root + degree if degree < 12 else root + 12,
                          ins.BASS, 50)
            for i, r in enumerate(stab_rows):
                tones = _chord_at(chords, b * bar + r)
                if tune.style == "ballad":
                    voice = [CHORD1, CHORD2, CHORD3][i % 3]
                    note = _fit((tones[i % len(tones)] + shift) % 12, 55)
                    grid.note(row0 + r, voice, note, ins.PLUCK, 22)
                    continue
                for voice, tone in zip((CHORD1, CHORD2, CHORD3), tones[:3]):
                    grid.note(row0 + r, voice, _fit((tone + shift) % 12, 55), ins.PLUCK, 17)
            busy = p > 0 or tune.passes == 1
            for r in kick_rows:
                grid.note(row0 + r, KICK, 60, ins.KICK, 50)
            for r in snare_rows:
                grid.note(row0 + r, SNARE, 60, ins.SNARE, 30 if busy else 22)
            for r in hat_rows:
                sample = ins.TAMB if tune.meter != "4/4" else ins.HAT
                grid.note(row0 + r, HAT, 60, sample, 20 if busy else 14)
            if busy and tune.style == "reel":
                grid.note(row0 + bar - 2, SNARE, 60, ins.SNARE, 18)
    return grid
