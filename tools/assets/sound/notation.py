"""A small tune notation: ABC-like pitches with durations counted in pattern rows.

Pitches: C..B is the octave from middle C, c..b the one above, ' raises and , lowers
an octave; ^ sharp, _ flat, = natural (else the key signature applies). The number
after a note is its length in rows (a row is a sixteenth note); z is a rest; bar lines
are only for the reader. Chords: one or more per bar ("Dm | C G |"), sharing the bar.
"""
import re

LETTER_SEMITONES = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}
KEY_SIGNATURES = {
    "C": {}, "G": {"F": 1}, "D": {"F": 1, "C": 1}, "A": {"F": 1, "C": 1, "G": 1},
    "E": {"F": 1, "C": 1, "G": 1, "D": 1}, "F": {"B": -1}, "Bb": {"B": -1, "E": -1},
    "Eb": {"B": -1, "E": -1, "A": -1},
}
TOKEN = re.compile(r"([_^=]?)([A-Ga-gz])([',]*)(\d*)")
CHORD = re.compile(r"([A-G])([b#]?)(m?)(7?)")


def parse_melody(text, key="C"):
    """Returns a list of (midi note or None for a rest, start row, length in rows)."""
    signature = KEY_SIGNATURES[key]
    events, row = [], 0
    for token in text.replace("|", " ").split():
        m = TOKEN.fullmatch(token)
        if not m:
            raise ValueError(f"bad note {token!r}")
        accidental, letter, octave_marks, length = m.groups()
        rows = int(length) if length else 2
        if letter == "z":
            events.append((None, row, rows))
            row += rows
            continue
        upper = letter.upper()
        note = 60 + LETTER_SEMITONES[upper] + (12 if letter.islower() else 0)
        note += 12 * octave_marks.count("'") - 12 * octave_marks.count(",")
        if accidental == "^":
            note += 1
        elif accidental == "_":
            note -= 1
        elif accidental == "":
            note += signature.get(upper, 0)
        events.append((note, row, rows))
        row += rows
    return events


def melody_rows(events):
    return sum(length for _, _, length in events)


def parse_chord(name):
    """Pitch classes of a chord name such as "Dm", "G7", "Bb", "F#m"; root first."""
    m = CHORD.fullmatch(name)
    if not m:
        raise ValueError(f"bad chord {name!r}")
    letter, accidental, minor, seventh = m.groups()
    root = LETTER_SEMITONES[letter] + {"b": -1, "#": 1, "": 0}[accidental]
    third = 3 if minor else 4
    tones = [root % 12, (root + third) % 12, (root + 7) % 12]
    if seventh:
        tones.append((root + 10) % 12)
    return tones


def parse_chords(text, bar_rows):
    """Returns a list of (start row, length, pitch classes)."""
    out, row = [], 0
    for bar in text.split("|"):
        names = bar.split()
        if not names:
            continue
        share = bar_rows // len(names)
        for i, name in enumerate(names):
            length = share if i < len(names) - 1 else bar_rows - share * (len(names) - 1)
            out.append((row, length, parse_chord(name)))
            row += length
    return out
