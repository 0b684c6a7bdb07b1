#!/usr/bin/python3
"""Checks that the pirate's lines can be understood: an offline speech recogniser
(pocketsphinx with its US English acoustic model, from Debian) listens to each talk
line in resources/sounds and must pick out at least two of its words (the whole line
when it is a single word) from a vocabulary of every line's words and some two hundred
everyday words that could be misheard for them.

Usage: intelligibility.py SOUNDS_DIR. Prints one line per talk line (what was heard,
how many of its words) and exits with status 1 when a line falls short, 2 when the
recogniser is missing.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

MODEL = "/usr/share/pocketsphinx/model/en-us"
DICT = os.path.join(MODEL, "cmudict-en-us.dict")

# What the lines say, as a listener would write them down.
LINES = {
    "talkwelcometosaltreach": "welcome to saltreach",
    "talkdavyjoneslocker": "off to davy jones locker",
    "talklandlubber": "landlubber get off",
    "talkwalktheplank": "walk the plank ye dog",
    "talkarrmatey": "arr my matey",
    "talkhoistsail": "ho hoist the sails lads",
    "talkallhands": "all hands on deck men",
    "talkayeaye": "aye aye captain",
}
# Words the recogniser's dictionary lacks, spelt in its phones.
EXTRA = {
    "saltreach": "S AO L T R IY CH",
    "landlubber": "L AE N D L AH B ER",
    "lubber": "L AH B ER",
    "arr": "AA R",
}
# Words that sound exactly alike count as the same, and a compound counts when its
# parts are heard one after the other.
HOMOPHONES = {"i": "aye", "eye": "aye", "are": "arr", "two": "to", "too": "to"}
COMPOUNDS = {"welcome": ("well", "come"), "saltreach": ("salt", "reach"),
             "landlubber": ("land", "lubber")}
# Everyday words, many of them near the lines' own in sound, for the recogniser to
# confuse them with if the voice is unclear.
DISTRACTORS = """
a about above after again air all also an and any are as at away back bad ball be
bear been before best big bill black blow blue boat body boot both box boy bring
but by call came can cap captain car care cat come could cut dad day dead deal
decks did do dock does dog done door down each eat end even eye eyes far feet fell
few find fine fire fish five for four from get give go god going gold good got had
hand hang has hat have he head hear hell help her here high him his hold hole home
hope hot house how i if in into is it jack just keep kind king know lack land last
late lay left let life like line lock look lot love low made mail make man many may
me meet men might more most much must my name near need new next nice night no not
now of oh old on one only or other our out over own pack paint pay place plan plant
play poor put rail ran rat reach read red rest right road rock run said sail sale
salt same sat saw say sea see seat she ship shoot should side sit so some soon
stand still stop such sun take talk tell ten than thank that the their them then
there they thing this those three time to told too took top town tree try two up
us very wait walk want war was way we well went were what when where which while
white who why will wind with word work would yes yet you your
"""


def vocabulary():
    words = set(DISTRACTORS.split())
    for line in LINES.values():
        words.update(line.split())
    for parts in COMPOUNDS.values():
        words.update(parts)
    return sorted(words)


def write_dictionary(path, words):
    known = {}
    with open(DICT, encoding="utf-8", errors="replace") as f:
        for entry in f:
            parts = entry.split()
            if parts and parts[0] in words and parts[0] not in known:
                known[parts[0]] = " ".join(parts[1:])
    known.update(EXTRA)
    missing = [w for w in words if w not in known]
    if missing:
        raise SystemExit("no pronunciation for: " + ", ".join(missing))
    with open(path, "w") as f:
        for w in words:
            f.write("%s %s\n" % (w, known[w]))


def write_grammar(path, words):
    with open(path, "w") as f:
        f.write("#JSGF V1.0;\ngrammar talk;\npublic <talk> = ( %s )+ ;\n" % " | ".join(words))


def heard(sound, work, dictionary, grammar):
    wav = os.path.join(work, "line.wav")
    # Heard as in the game: a line with quiet around it, not cut off at its edges.
    subprocess.run(["sox", "-R", "-D", "-V1", sound, "-r", "16000", "-c", "1", "-b", "16", wav,
                    "pad", "0.3", "0.3"], check=True)
    out = subprocess.run(["pocketsphinx_continuous", "-infile", wav, "-hmm", os.path.join(MODEL, "en-us"),
                          "-dict", dictionary, "-jsgf", grammar, "-logfn", os.devnull],
                         check=True, capture_output=True, text=True).stdout
    return " ".join(re.findall(r"[a-z']+", out.lower()))


def join_compounds(words):
    out = []
    for w in words:
        for whole, parts in COMPOUNDS.items():
            if out and (out[-1], w) == parts:
                out[-1] = w = None
                out.append(whole)
                break
        if w is not None:
            out.append(w)
    return [w for w in out if w is not None]


def main(sounds):
    if not shutil.which("pocketsphinx_continuous") or not os.path.isdir(MODEL):
        print("pocketsphinx and its English model are not installed")
        return 2
    words = vocabulary()
    short = 0
    with tempfile.TemporaryDirectory() as work:
        dictionary = os.path.join(work, "talk.dict")
        grammar = os.path.join(work, "talk.gram")
        write_dictionary(dictionary, words)
        write_grammar(grammar, words)
        for name, text in LINES.items():
            said = text.split()
            got = heard(os.path.join(sounds, name + ".ogg"), work, dictionary, grammar).split()
            got = join_compounds([HOMOPHONES.get(w, w) for w in got])
            found = sum(min(said.count(w), got.count(w)) for w in set(said))
            needed = min(2, len(said))
            short += found < needed
            print("%-24s %-28s heard %-36s %d of %d words%s" % (
                name, '"' + text + '"', '"' + " ".join(got) + '"', found, len(said),
                "" if found >= needed else "  TOO FEW"))
    return 1 if short else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
