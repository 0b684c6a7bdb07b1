"""The melodies of the game's music: traditional tunes in the public domain and the
project's own, with the chords they are arranged over.
"""

# Traditional sea shanty.
DRUNKEN_SAILOR = dict(
    meter="4/4", key="C",
    melody="""A4 A2 A2 A4 A2 A2 | A4 D4 F4 A4 | G4 G2 G2 G4 G2 G2 | G4 C4 E4 G4 |
              A4 A2 A2 A4 A2 A2 | A4 B4 c4 d4 | c4 A4 G4 E4 | D8 D8 |
              A8 A8 | A4 D4 F4 A4 | G8 G8 | G4 C4 E4 G4 |
              A8 A8 | A4 B4 c4 d4 | c4 A4 G4 E4 | D8 z8 |""",
    chords="Dm|Dm|C|C|Dm|Dm|C|Dm|Dm|Dm|C|C|Dm|Dm|C|Dm")

# Traditional jig, first strain; the second strain is the project's own.
WASHERWOMAN = dict(
    meter="6/8", key="G",
    melody="""B2 G2 G2 D2 G2 G2 | B2 G2 B2 d2 c2 B2 | c2 A2 A2 E2 A2 A2 | c2 A2 c2 e2 d2 c2 |
              B2 G2 G2 D2 G2 G2 | B2 G2 B2 d2 c2 B2 | c2 B2 c2 A2 d2 c2 | B2 G2 G2 G4 d2 |
              g2 d2 d2 B2 d2 d2 | g2 d2 g2 b2 a2 g2 | f2 d2 d2 A2 d2 d2 | f2 d2 f2 a2 g2 f2 |
              e2 c2 c2 d2 B2 B2 | c2 A2 A2 B2 G2 G2 | c2 B2 c2 A2 d2 c2 | B2 G2 G2 G4 z2 |""",
    chords="G|G|Am|D|G|G|D|G|G|G|D|D|C G|Am G|D|G")

# Traditional English ballad.
GREENSLEEVES = dict(
    meter="3/4", key="C",
    melody="""c8 d4 | e6 f2 e4 | d8 B4 | G6 A2 B4 | c8 A4 | A6 ^G2 A4 | B8 ^G4 | E8 A4 |
              c8 d4 | e6 f2 e4 | d8 B4 | G6 A2 B4 | c6 B2 A4 | ^G6 ^F2 ^G4 | A12 | A8 z4 |
              g12 | g6 ^f2 e4 | d8 B4 | G6 A2 B4 | c8 A4 | A6 ^G2 A4 | B8 ^G4 | E12 |
              g12 | g6 ^f2 e4 | d8 B4 | G6 A2 B4 | c6 B2 A4 | ^G6 ^F2 ^G4 | A12 | A8 z4 |""",
    chords="""Am|Am|G|G|Am|Am|E|E|Am|Am|G|G|Am|E|Am|Am|
              C|C|G|G|Am|Am|E|E|C|C|G|G|Am|E|Am|Am""")

# Traditional nursery round.
ROW_YOUR_BOAT = dict(
    meter="6/8", key="C",
    melody="""C6 C6 | C4 D2 E6 | E4 D2 E4 F2 | G12 |
              c2 c2 c2 G2 G2 G2 | E2 E2 E2 C2 C2 C2 | G4 F2 E4 D2 | C12 |""",
    chords="C|C|C|C|C|C|G|C")

# The project's own tunes below.
SALTREACH_THEME = dict(
    meter="4/4", key="D",
    melody="""d4 A4 F4 A4 | d4 f4 e4 d4 | c4 e4 A4 c4 | e4 g4 f4 e4 |
              d4 A4 F4 A4 | d4 f4 a4 f4 | g4 e4 c4 e4 | d8 z4 A4 |
              B4 d4 g4 d4 | B4 d4 g4 b4 | a4 f4 d4 f4 | a8 f8 |
              g4 e4 c4 e4 | f4 d4 A4 d4 | e4 c4 A4 c4 | d12 z4 |""",
    chords="D|D|A|A|D|D|A|D|G|G|D|D|A|D|A|D")

PIRATES_MARCH = dict(
    meter="4/4", key="G",
    melody="""E4 E2 F2 G4 A4 | B4 B4 B8 | c4 B4 A4 G4 | F4 A4 B8 |
              E4 E2 F2 G4 A4 | B4 e4 d4 B4 | A4 F4 D4 F4 | E12 z4 |
              G4 G2 A2 B4 G4 | d4 d4 d8 | c4 c2 d2 e4 c4 | B4 B4 B8 |
              A4 A2 B2 c4 A4 | G4 B4 e8 | ^d4 B4 A4 F4 | E12 z4 |""",
    chords="Em|Em|Am|B|Em|Em|D|Em|G|G|Am|Em|Am|Em|B|Em")

HARBOUR_REEL = dict(
    meter="4/4", key="A",
    melody="""a2 e2 c2 e2 A2 e2 c2 e2 | a2 e2 c2 e2 f2 e2 c2 A2 |
              B2 e2 G2 e2 B2 e2 G2 e2 | B2 c2 d2 B2 e2 d2 c2 B2 |
              a2 e2 c2 e2 A2 e2 c2 e2 | a2 e2 c2 e2 f2 a2 g2 f2 |
              e2 c2 d2 B2 c2 A2 B2 G2 | A4 e4 A8 |
              c2 e2 a2 e2 c2 e2 a2 e2 | d2 f2 a2 f2 d2 f2 a2 f2 |
              c2 e2 a2 e2 c2 e2 a2 c'2 | b2 a2 g2 f2 e2 d2 c2 B2 |
              A2 c2 e2 c2 d2 f2 a2 f2 | e2 a2 g2 b2 a4 e4 |
              f2 d2 e2 c2 d2 B2 c2 A2 | B2 e2 G2 B2 A8 |""",
    chords="A|A|E|E|A|D|E|A|A|D|A|E|A D|A|D A|E A")

SKULL_ISLAND_JIG = dict(
    meter="6/8", key="C",
    melody="""A2 B2 c2 e4 c2 | d2 c2 B2 G4 B2 | A2 B2 c2 e2 f2 g2 | a4 g2 e4 d2 |
              c2 B2 A2 e4 A2 | G2 A2 B2 d4 B2 | c2 B2 A2 B2 G2 E2 | A6 A4 z2 |
              a4 a2 g2 e2 d2 | e4 c2 A4 c2 | g4 g2 f2 e2 d2 | B4 G2 G4 B2 |
              a4 a2 g2 e2 d2 | e2 f2 g2 a4 e2 | d2 c2 B2 c2 B2 G2 | A6 A4 z2 |""",
    chords="Am|G|Am|Am|Am|G|Am E|Am|Am|Am|G|G|Am|C|G E|Am")

MERMAID_WALTZ = dict(
    meter="3/4", key="F",
    melody="""A8 c4 | f8 e4 | d8 c4 | A12 | B8 d4 | g8 f4 | e8 d4 | c12 |
              A8 c4 | f8 a4 | g8 f4 | d12 | c8 B4 | A8 G4 | F12 | F8 z4 |""",
    chords="F|F|Bb|F|Bb|Bb|C|C|F|F|Bb|Bb|F|C|F|F")

STORM_RUN = dict(
    meter="4/4", key="Eb",
    melody="""c2 c2 G2 c2 e2 d2 c2 G2 | A2 A2 F2 A2 c2 B2 A2 G2 |
              F2 F2 D2 F2 A2 G2 F2 E2 | D2 G2 =B2 d2 f4 d4 |
              c2 c2 G2 c2 e2 d2 c2 G2 | A2 c2 f2 a2 g2 f2 e2 d2 |
              e2 c2 G2 E2 F2 D2 =B,2 D2 | C4 G,4 C8 |""",
    chords="Cm|Fm|Fm|G|Cm|Fm|Cm G|Cm")

WINDLASS_SONG = dict(
    meter="4/4", key="G",
    melody="""D4 G4 G4 B4 | A4 G4 E8 | D4 G4 G4 B4 | d12 z4 |
              e4 d4 B4 G4 | A4 B4 A4 E4 | D4 G4 A4 B4 | G12 z4 |""",
    chords="G|Am|G|G|C|D|G D|G")

BOSUNS_HORNPIPE = dict(
    meter="4/4", key="G",
    melody="""G2 B2 d2 g2 f2 g2 a2 f2 | g2 d2 B2 d2 G4 z2 D2 | E2 G2 c2 e2 d2 c2 B2 A2 |
              B2 G2 A2 F2 G4 D4 | G2 B2 d2 g2 f2 g2 a2 f2 | g2 d2 B2 G2 c4 e4 |
              d2 B2 c2 A2 B2 G2 A2 F2 | G4 d4 G8 |
              d2 c2 B2 c2 d2 e2 f2 d2 | e2 c2 A2 c2 e2 g2 e2 c2 | d2 B2 G2 B2 d2 g2 b2 g2 |
              a2 f2 d2 f2 a4 f4 | g2 f2 e2 d2 c2 B2 A2 G2 | F2 A2 d2 c2 B2 G2 E2 G2 |
              c2 B2 A2 G2 F2 A2 d2 F2 | G4 D4 G8 |""",
    chords="G|G|C D|G D|G|G C|G D|G|G|C|G|D|C|D G|C D|G")

TREASURE_POLKA = dict(
    meter="4/4", key="F",
    melody="""c2 A2 c2 A2 f4 c4 | d2 B2 d2 B2 g4 d4 | c2 A2 c2 A2 f2 g2 a2 f2 | g2 e2 c2 e2 g4 z4 |
              c2 A2 c2 A2 f4 c4 | d2 B2 d2 B2 g4 b4 | a2 f2 g2 e2 f2 d2 c2 A2 | F4 c4 F8 |""",
    chords="F|Bb|F|C|F|Bb|F C|F")

GUNPORT_GALLOP = dict(
    meter="6/8", key="G",
    melody="""E2 G2 B2 e4 B2 | d2 B2 G2 A4 F2 | E2 G2 B2 e2 f2 g2 | f4 d2 B4 z2 |
              c2 e2 g2 e4 c2 | B2 d2 g2 f4 d2 | e2 d2 B2 A2 F2 D2 | E6 E4 z2 |
              g4 f2 e2 d2 B2 | c4 B2 A2 G2 F2 | G2 A2 B2 c2 d2 e2 | f4 e2 d4 B2 |
              g4 f2 e2 f2 g2 | a4 g2 f2 e2 d2 | e2 B2 G2 F2 A2 F2 | E6 E4 z2 |""",
    chords="Em|G D|Em|B|C|G|Am B|Em|Em|Am D|G C|B|Em|D|Em B|Em")

LANTERN_WATCH = dict(
    meter="3/4", key="F",
    melody="""D4 F4 A4 | d8 c4 | B4 A4 G4 | A12 | F4 G4 A4 | B8 A4 | G4 F4 E4 | F8 z4 |
              A4 d4 f4 | e8 d4 | c4 B4 A4 | G12 | F4 E4 D4 | ^C4 E4 A4 | F4 E4 ^C4 | D8 z4 |""",
    chords="Dm|Dm|Gm|Dm|F|Gm|C|F|Dm|A|F|C|Dm|A|A|Dm")

REEF_HORNPIPE = dict(
    meter="4/4", key="D",
    melody="""A2 d2 f2 d2 A2 d2 f2 a2 | g2 e2 c2 e2 A2 c2 e2 g2 | f2 d2 A2 d2 f2 a2 d'2 a2 |
              g2 f2 e2 d2 c4 A4 | A2 d2 f2 d2 A2 d2 f2 a2 | b2 g2 e2 g2 b2 a2 g2 f2 |
              e2 f2 g2 e2 c2 d2 e2 c2 | d4 f4 d8 |
              f2 a2 d'2 a2 f2 a2 d'2 a2 | e2 g2 b2 g2 e2 g2 b2 g2 | a2 f2 d2 f2 a2 f2 d2 f2 |
              e2 c2 A2 c2 e4 A4 | B2 d2 g2 d2 B2 d2 g2 b2 | a2 f2 d2 f2 a2 g2 f2 e2 |
              d2 e2 f2 g2 a2 g2 e2 c2 | d4 A4 d8 |""",
    chords="D|A|D|A|D|G|A|D|D|A|D|A|G|D|D A|D")
