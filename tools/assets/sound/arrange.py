"""Turns a tune (melody, chords, meter, style) into tracker rows for nine channels:
lead, harmony, bass, three chord voices, kick, snare and hi-hat/tambourine. A tune
opens with a one-bar intro that plays once; its passes then loop, each closing on a
drum fill, with accents on the beat. The style sets the accompaniment: off-beat
chord stabs over a bass ostinato (march, reel, jig, waltz), chords held through the
bar (stately), a plucked broken chord with no snare (light), single plucked tones
(ballad). Lead notes carry a vibrato that grows in after their attack.
"""
from notation import parse_melody, parse_chords, melody_rows
from itmodule import Cell, NOTE_CUT
import instruments as ins

LEAD, HARMONY, BASS, CHORD1, CHORD2, CHORD3, KICK, SNARE, HAT = range(9)
CHANNELS = 9
CHANNEL_PANS = [32, 40, 32, 18, 32, 46, 32, 26, 42]
LOOPED = {ins.PULSE, ins.REED, ins.FIFE, ins.BRASS, ins.SQUEEZE}
LEADS = {ins.PULSE, ins.REED, ins.FIFE, ins.BRASS}
CMD_CUT_AFTER = 19      # S, with parameter 0xCx: cut the note after x ticks
CMD_VIBRATO = 8         # H, with parameter 0xxy: speed x, depth y
VIBRATO = 0x42
VIBRATO_MIN_ROWS = 6    # notes this long or longer swell into a vibrato
LEAD_VIBRATO_HZ = 5.2   # a singer's rate, whatever the tempo
LEAD_VIBRATO_DEPTHS = (1, 2, 3)  # growing over the rows after the attack, then held
OFFBEAT_DROP = 6        # notes off the beat are played this much softer
BAR_ROWS = {"4/4": 16, "6/8": 12, "3/4": 12}
BEAT_ROWS = {"4/4": 4, "6/8": 6, "3/4": 4}
# Note volumes (0-64) of the parts at a tune's full level. libmikmod gives one voice at
# volume 64 no more than about -9.5 dBFS of a full-scale sample, so the parts sit near
# the top and the mix gets its weight from the sustained lead, bass and chords.
LEAD_VOLUME = 64
HARMONY_VOLUME = (48, 54)     # first pass, later passes
ROUND_VOLUME = 44
BASS_VOLUME = 64
STAB_VOLUME = 46
BALLAD_STAB_VOLUME = 46
KICK_VOLUME = 64
SNARE_VOLUME = (30, 40)     # first pass, later passes
HAT_VOLUME = (18, 26)
REEL_FILL_VOLUME = 24
ARPEGGIO_VOLUME = 64
HELD_CHORD_VOLUME = 40


class Tune:
    def __init__(self, name, meter, key, melody, chords, tempo, lead, style,
                 transpose=0, lead_octave=0, harmony=None, passes=2, lead_volume=LEAD_VOLUME,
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

    def __init__(self, rows, loop_start=0):
        self.rows = rows
        self.loop_start = loop_start    # where the tune comes back to; rows before it play once
        self.cells = [[None] * CHANNELS for _ in range(rows)]

    def wrap(self, row):
        """A row past the end continues from the loop start (a round's last entries)."""
        if row < self.rows:
            return row
        return self.loop_start + (row - self.loop_start) % (self.rows - self.loop_start)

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


def write_voice(grid, ch, events, sample, volume, offset=0, transpose=0, beat=None,
                tempo=None):
    """Melody events into a channel; sustaining samples are cut just before the next
    note or rest so that phrases breathe. A lead's notes of three rows or more (given
    the `tempo`) get a vibrato that grows in after the attack; other sustained voices
    swell into one on their long notes. With `beat` (rows a beat), notes off the beat
    are a little softer."""
    looped = sample in LOOPED
    for note, start, length in events:
        row = offset + start
        if note is None:
            if looped and grid.cells[grid.wrap(row)][ch] is None:
                grid.note(grid.wrap(row), ch, NOTE_CUT, None, None)
            continue
        accent = volume if beat is None or start % beat == 0 else volume - OFFBEAT_DROP
        grid.note(grid.wrap(row), ch, note + transpose, sample, accent)
        if sample in LEADS and tempo is not None:
            speed = lead_vibrato_speed(tempo)
            for k, r in enumerate(range(row + 1, row + length - 1)):
                depth = LEAD_VIBRATO_DEPTHS[min(k, len(LEAD_VIBRATO_DEPTHS) - 1)]
                grid.command(grid.wrap(r), ch, CMD_VIBRATO, speed << 4 | depth)
        elif looped and length >= VIBRATO_MIN_ROWS:
            for r in range(row + 2, row + length - 1):
                grid.command(grid.wrap(r), ch, CMD_VIBRATO, VIBRATO)
        if looped and length >= 2:
            grid.command(grid.wrap(row + length - 1), ch, CMD_CUT_AFTER, 0xC4)


def lead_vibrato_speed(tempo):
    """The vibrato command's speed for LEAD_VIBRATO_HZ: the player steps the wave by
    4 x speed of its 256 steps each tick, and a row of six ticks lasts 15 / tempo s."""
    ticks_per_second = tempo * 6 / 15
    return max(1, min(15, round(LEAD_VIBRATO_HZ * 64 / ticks_per_second)))


def _drum_fill(grid, row0, bar):
    """The last beat of a pass: a snare run that swells into the top of the tune."""
    hits = 4 if bar % 4 == 0 else 3
    for k in range(hits):
        row = row0 + bar - hits + k
        grid.note(row, SNARE, 60, ins.SNARE, 26 + 6 * k)
    grid.note(row0 + bar - hits, KICK, 60, ins.KICK, KICK_VOLUME)


def _style_rows(style, meter):
    """Per bar: bass (row, degree), chord stab rows, kick, snare, hat rows."""
    if meter == "4/4":
        table = {
            # a driving bass ostinato in eighths under off-beat stabs
            "march": ([(0, 0), (2, 0), (4, 7), (6, 0), (8, 0), (10, 0), (12, 7), (14, 12)],
                      [4, 12], [0, 8], [4, 12], [2, 6, 10, 14]),
            # held chords over a slow bass, a kick on the strong beats and little else
            "stately": ([(0, 0), (8, 7)], [0], [0, 8], [12], []),
            "light": ([(0, 0), (8, 7)], list(range(0, 16, 2)), [0, 8], [], [4, 12]),
            "reel": ([(0, 0), (4, 7), (8, 12), (12, 7)], [2, 6, 10, 14], [0, 8], [4, 12],
                     list(range(0, 16, 2))),
            "ballad": ([(0, 0), (8, 7)], list(range(0, 16, 2)), [0], [8], [4, 12]),
        }
    elif meter == "6/8":
        table = {
            "jig": ([(0, 0), (6, 7)], [2, 4, 8, 10], [0, 6], [6], [0, 2, 4, 6, 8, 10]),
            "round": ([(0, 0), (6, 7)], [2, 4, 8, 10], [0], [6], [2, 4, 8, 10]),
            "light": ([(0, 0), (6, 7)], list(range(0, 12, 2)), [0], [], [4, 10]),
        }
    else:
        table = {
            "waltz": ([(0, 0)], [4, 8], [0], [], [4, 8]),
            "ballad": ([(0, 0), (8, 7)], [2, 4, 6, 8, 10], [0], [], [6]),
            "light": ([(0, 0)], list(range(0, 12, 2)), [0], [], [4, 8]),
        }
    return table[style]


def _arpeggio_note(grid, row, i, tones, shift):
    """A plucked broken chord, one tone a step, rising through the three chord voices."""
    voice = (CHORD1, CHORD2, CHORD3)[i % 3]
    note = _fit((tones[i % len(tones)] + shift) % 12, 60) + (12 if i % 6 == 5 else 0)
    grid.note(row, voice, note, ins.BANJO, ARPEGGIO_VOLUME)


def _held_chord(grid, row, bar, tones, shift):
    """The chord sustained for the bar with a slow vibrato, released just before the next."""
    for voice, tone in zip((CHORD1, CHORD2, CHORD3), tones[:3]):
        grid.note(row, voice, _fit((tone + shift) % 12, 55), ins.SQUEEZE, HELD_CHORD_VOLUME)
        for r in range(row + 3, row + bar - 1):
            grid.command(r, voice, CMD_VIBRATO, VIBRATO)
        grid.command(row + bar - 1, voice, CMD_CUT_AFTER, 0xC4)


def _intro(grid, bar, tones, shift, kick_rows, bass_rows):
    """One bar before the tune that is played once, not on every loop: the first
    chord held by the chord voices over the bass and the kick, and a snare run in."""
    root = _fit((tones[0] + shift) % 12, 40)
    for r, degree in bass_rows:
        grid.note(r, BASS, root + (degree if degree < 12 else 12), ins.BASS, BASS_VOLUME)
    for voice, tone in zip((CHORD1, CHORD2, CHORD3), tones[:3]):
        grid.note(0, voice, _fit((tone + shift) % 12, 55), ins.SQUEEZE, STAB_VOLUME)
        for r in range(2, bar - 2):
            grid.command(r, voice, CMD_VIBRATO, VIBRATO)
        grid.command(bar - 2, voice, CMD_CUT_AFTER, 0xC4)
    for r in kick_rows:
        grid.note(r, KICK, 60, ins.KICK, KICK_VOLUME)
    _drum_fill(grid, 0, bar)


def arrange(tune):
    bar = BAR_ROWS[tune.meter]
    melody = parse_melody(tune.melody, tune.key)
    length = melody_rows(melody)
    if length % bar:
        raise ValueError(f"{tune.name}: melody of {length} rows is not whole bars")
    chords = parse_chords(tune.chords, bar)
    if sum(c[1] for c in chords) != length:
        raise ValueError(f"{tune.name}: chords and melody differ in length")
    grid = Grid(bar + length * tune.passes, loop_start=bar)
    bass_rows, stab_rows, kick_rows, snare_rows, hat_rows = _style_rows(tune.style, tune.meter)
    shift = tune.transpose
    _intro(grid, bar, chords[0][2], shift, kick_rows, bass_rows)
    for p in range(tune.passes):
        base = bar + p * length
        write_voice(grid, LEAD, melody, tune.lead, tune.lead_volume, base,
                    shift + 12 * tune.lead_octave, BEAT_ROWS[tune.meter], tune.tempo)
        if p > 0 and tune.round_offset_bars is not None:
            write_voice(grid, HARMONY, melody, tune.harmony, ROUND_VOLUME,
                        base + tune.round_offset_bars * bar - length, shift - 12,
                        tempo=tune.tempo)
        elif tune.harmony and tune.round_offset_bars is None:
            harmony = [(None if n is None else _harmony_note(n, _chord_at(chords, s)), s, d)
                       for n, s, d in melody]
            write_voice(grid, HARMONY, harmony, tune.harmony, HARMONY_VOLUME[p > 0], base,
                        shift + 12 * tune.lead_octave, tempo=tune.tempo)
        for b in range(length // bar):
            row0 = base + b * bar
            for r, degree in bass_rows:
                tones = _chord_at(chords, b * bar + r)
                root = _fit((tones[0] + shift) % 12, 40)
                grid.note(row0 + r, BASS, root + degree if degree < 12 else root + 12,
                          ins.BASS, BASS_VOLUME)
            for i, r in enumerate(stab_rows):
                tones = _chord_at(chords, b * bar + r)
                following = stab_rows[i + 1] if i + 1 < len(stab_rows) else bar
                if tune.style == "light":
                    _arpeggio_note(grid, row0 + r, i, tones, shift)
                    continue
                if tune.style == "stately":
                    _held_chord(grid, row0 + r, bar, tones, shift)
                    continue
                if tune.style == "ballad":
                    voice = [CHORD1, CHORD2, CHORD3][i % 3]
                    note = _fit((tones[i % len(tones)] + shift) % 12, 55)
                    grid.note(row0 + r, voice, note, ins.PLUCK, BALLAD_STAB_VOLUME)
                    continue
                for voice, tone in zip((CHORD1, CHORD2, CHORD3), tones[:3]):
                    grid.note(row0 + r, voice, _fit((tone + shift) % 12, 55), ins.SQUEEZE,
                              STAB_VOLUME)
                    # a short, detached chord: cut halfway to the next one
                    gap = following - r
                    grid.command(row0 + r + gap // 2 - (1 if gap % 2 == 0 else 0), voice,
                                 CMD_CUT_AFTER, 0xC3 if gap > 2 else 0xC4)
            busy = p > 0 or tune.passes == 1
            for r in kick_rows:
                grid.note(row0 + r, KICK, 60, ins.KICK, KICK_VOLUME)
            for r in snare_rows:
                grid.note(row0 + r, SNARE, 60, ins.SNARE, SNARE_VOLUME[busy])
            for r in hat_rows:
                sample = ins.TAMB if tune.meter != "4/4" else ins.HAT
                grid.note(row0 + r, HAT, 60, sample, HAT_VOLUME[busy])
            if b == length // bar - 1:
                _drum_fill(grid, row0, bar)
            elif busy and tune.style in ("reel", "light"):
                grid.note(row0 + bar - 2, SNARE, 60, ins.SNARE, REEL_FILL_VOLUME)
    return grid
