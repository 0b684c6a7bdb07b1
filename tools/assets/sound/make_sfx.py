#!/usr/bin/python3
"""Builds resources/sounds/*.ogg: the game's 15 effects, synthesised here, and its 8
pirate talk lines, spoken by flite and given some presence with sox.

Usage: make_sfx.py OUTPUT_DIR. Every sound is 44100 Hz mono, faded at both ends,
levelled to the same short-term loudness and kept below -1 dBFS. Fixed seeds, sox in
repeatable mode without dither and fixed Ogg serial numbers make the output identical
on every run.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

from dsp import RATE, bandpass, fade, highpass, lowpass, noise, t_axis

TARGET_LOUDNESS_DB = -15.0   # loudest 100 ms window, RMS; leaves the music room beside it
# Gunfire and explosions stand a little clear of the rest (and of the music).
LOUDER_DB = {"boom": 2.0, "explode": 2.0, "explode2": 2.0}
PEAK_CEILING_DB = -2.0       # before encoding; Vorbis may add a few tenths


def sweep(f_start, f_end, seconds, shape=1.0):
    t = t_axis(seconds)
    f = f_end + (f_start - f_end) * (1 - t / seconds) ** shape
    return np.sin(2 * np.pi * np.cumsum(f) / RATE)


def env_exp(seconds, tau, attack=0.002):
    t = t_axis(seconds)
    e = np.exp(-t / tau)
    a = int(RATE * attack)
    if a > 0:
        e[:a] *= np.linspace(0, 1, a)
    return e


def resonate(x, centre, q):
    """Two-pole band-pass resonator; centre (Hz) may be a per-sample array. Gives noise
    a pitch-like, vocal or watery colour without a bare tone."""
    centre = np.broadcast_to(np.asarray(centre, dtype=float), np.shape(x))
    y = np.zeros(len(x))
    y1 = y2 = 0.0
    for i in range(len(x)):
        w = 2 * np.pi * centre[i] / RATE
        r = 1 - w / (2 * q)
        y0 = (1 - r) * x[i] + 2 * r * np.cos(w) * y1 - r * r * y2
        y[i] = y0
        y2, y1 = y1, y0
    return y


def place(total, parts):
    """Mixes (start seconds, signal) pairs into one buffer of `total` seconds."""
    out = np.zeros(int(RATE * total))
    for start, sig in parts:
        i = int(RATE * start)
        n = min(len(sig), len(out) - i)
        out[i:i + n] += sig[:n]
    return out


def tone(freq, seconds, harmonics=(1.0,), tau=0.3, attack=0.004):
    t = t_axis(seconds)
    x = sum(a * np.sin(2 * np.pi * freq * (k + 1) * t) for k, a in enumerate(harmonics))
    return x * env_exp(seconds, tau, attack)


def brass(freq, seconds, tau=0.6, attack=0.03):
    t = t_axis(seconds)
    x = sum(np.sin(2 * np.pi * freq * k * t) / k ** 1.1 for k in range(1, 16) if freq * k < 8000)
    swell = np.minimum(1.0, t / attack)
    return x * swell * np.exp(-t / tau)


# --- the effects -------------------------------------------------------------------

def click():
    t = t_axis(0.06)
    knock = np.sin(2 * np.pi * 1800 * t) * np.exp(-t / 0.006)
    knock += 0.6 * np.sin(2 * np.pi * 3100 * t) * np.exp(-t / 0.003)
    tick = bandpass(noise(1, len(t)), 2000, 7000) * np.exp(-t / 0.002)
    return knock + 0.8 * tick


def sail_whoosh(seed, seconds, low, high):
    t = t_axis(seconds)
    shape = np.sin(np.pi * t / seconds) ** 2
    return bandpass(noise(seed, len(t)), low, high) * shape


def movegood():
    whoosh = sail_whoosh(2, 0.45, 400, 2500)
    notes = [(0.02, tone(784, 0.3, (1, 0.3, 0.1), 0.12)),
             (0.11, tone(1047, 0.35, (1, 0.3, 0.1), 0.15))]
    return 0.8 * whoosh + place(0.45, notes)


def moveevil():
    whoosh = sail_whoosh(3, 0.6, 150, 900)
    t = t_axis(0.25)
    def growl(f):
        x = sum(np.sin(2 * np.pi * f * k * t) / k for k in range(1, 12))
        return x * env_exp(0.25, 0.12, 0.01)
    return 0.9 * whoosh + place(0.6, [(0.0, 0.5 * growl(98)), (0.22, 0.5 * growl(92.5))])


def thump(seconds, tau, start=90.0, end=40.0):
    """The low punch under a blast: a sine falling from about 90 to 40 Hz."""
    t = t_axis(seconds)
    return sweep(start, end, seconds, 4) * np.exp(-t / tau) * np.minimum(1.0, t / 0.003)


def blast_body(seed, seconds, tau, top=2600.0, floor=160.0):
    """Noise through a low-pass that sweeps down from `top` as the blast spends itself."""
    t = t_axis(seconds)
    cutoff = floor + (top - floor) * np.exp(-t / (tau * 0.45))
    return lowpass(lowpass(noise(seed, len(t)), cutoff), cutoff) * np.exp(-t / tau)


def rumble_tail(seed, seconds, delay, tau):
    """A short, deep rumble rolling on behind the blast."""
    t = t_axis(seconds)
    swell = np.clip((t - delay) / 0.08, 0, 1)
    return lowpass(lowpass(noise(seed, len(t)), 140), 140) * swell * np.exp(-np.maximum(0, t - delay) / tau)


def cannon_shot(seed, seconds=1.4):
    """A gun: a short crack, a full low-passed roar sweeping down, the sine thump in the
    chest and a brief rumble behind it."""
    t = t_axis(seconds)
    crack = highpass(noise(seed + 1, len(t)), 2500) * np.exp(-t / 0.004)
    bark = bandpass(noise(seed + 2, len(t)), 180, 700) * np.exp(-t / 0.07)
    return (1.5 * blast_body(seed, seconds, 0.22) + 1.1 * thump(seconds, 0.2) + 1.2 * bark
            + 2.2 * rumble_tail(seed + 3, seconds, 0.06, 0.3) + 0.25 * crack)


def boom():
    return place(1.6, [(0.0, cannon_shot(10)), (0.09, 0.8 * cannon_shot(12))])


def explosion(seed, seconds, tau, depth):
    t = t_axis(seconds)
    body = blast_body(seed, seconds, tau, top=3200.0, floor=120.0)
    sub = thump(seconds, tau * 0.7, 90.0, max(depth, 40.0))
    crunch = bandpass(noise(seed + 3, len(t)), 200, 700) * np.exp(-t / (tau * 0.35))
    crack = highpass(noise(seed + 4, len(t)), 2500) * np.exp(-t / 0.005)
    rng = np.random.default_rng(seed + 5)
    debris = np.zeros(len(t))
    for _ in range(int(seconds * 18)):
        start = rng.uniform(0.05, seconds * 0.6)
        i = int(start * RATE)
        n = int(0.012 * RATE)
        if i + n < len(t):
            debris[i:i + n] += bandpass(noise(int(rng.integers(1 << 30)), n), 300, 1800) \
                * np.exp(-np.arange(n) / (0.003 * RATE)) * np.exp(-start / tau)
    tail = rumble_tail(seed + 6, seconds, 0.12, tau * 1.2)
    return 1.6 * body + 1.2 * sub + 1.4 * crunch + 0.25 * crack + 0.5 * debris + 2.4 * tail


def explode():
    return explosion(20, 1.3, 0.32, 40)


def explode2():
    first = explosion(30, 2.4, 0.6, 40)
    second = explosion(40, 1.8, 0.45, 40)
    return place(2.6, [(0.0, first), (0.18, 0.7 * second)])


def bonusdig():
    def scrape(seed, seconds):
        t = t_axis(seconds)
        grit = bandpass(noise(seed, len(t)), 700, 5000)
        grains = (np.random.default_rng(seed).uniform(0, 1, len(t)) > 0.93) * 1.0
        grains = lowpass(grains, 3000)
        return (0.6 * grit + 2.0 * grains * grit) * np.sin(np.pi * t / seconds) ** 0.7
    thud = tone(140, 0.12, (1, 0.4), 0.04)
    return place(0.42, [(0.0, scrape(50, 0.16)), (0.03, 0.8 * thud), (0.2, 0.7 * scrape(51, 0.2))])


def bonusgraves():
    """A ghostly moan: breath through a throat whose 'oo' formants rise and sink."""
    seconds = 0.9
    t = t_axis(seconds)
    glide = np.sin(np.pi * t / seconds)
    breath = noise(100, len(t))
    voice = resonate(breath, 330 + 120 * glide, 18) + 0.6 * resonate(breath, 820 + 200 * glide, 14)
    air = bandpass(noise(101, len(t)), 1500, 5000) * 0.15
    tremolo = 0.75 + 0.25 * np.sin(2 * np.pi * 6 * t)
    return (voice / np.max(np.abs(voice)) + air) * tremolo * np.sin(np.pi * t / seconds) ** 1.5


def swirl(seed, seconds, f_start, f_end):
    """Water draining round: rushing water through a resonance that sweeps, with the
    gulps and bubbles of the vortex."""
    t = t_axis(seconds)
    centre = f_end + (f_start - f_end) * (1 - t / seconds)
    water = bandpass(noise(seed, len(t)), 200, 3000)
    wobble = 0.6 + 0.4 * np.sin(2 * np.pi * (6 + 6 * t / seconds) * t)
    swish = resonate(noise(seed + 1, len(t)), centre, 6)
    swish /= np.max(np.abs(swish))
    rng = np.random.default_rng(seed + 2)
    parts = []
    for _ in range(int(seconds * 14)):
        start = rng.uniform(0.0, seconds * 0.85)
        f0 = float(np.interp(start, [0, seconds], [f_start, f_end])) * rng.uniform(0.8, 1.3)
        d = rng.uniform(0.03, 0.07)
        parts.append((start, 0.3 * sweep(f0, f0 * 1.8, d, 0.5) * np.sin(np.pi * t_axis(d) / d)))
    shape = np.sin(np.pi * t / seconds) ** 1.2
    return (0.6 * water * wobble + 0.8 * swish * wobble + place(seconds, parts)) * shape


def whirlout():
    """The ship sucked down: the swirl falls, under it a hollow drain tone sinking two
    octaves, and a deep gulp as the water closes over."""
    seconds = 1.3
    t = t_axis(seconds)
    drain = sweep(220, 55, seconds, 0.7) * np.sin(np.pi * t / seconds) ** 0.8
    drain *= 0.7 + 0.3 * np.sin(2 * np.pi * 9 * t)
    gulp = sweep(110, 38, 0.25, 1.5) * env_exp(0.25, 0.08, 0.01)
    return swirl(60, seconds, 900, 120) + 0.55 * drain + place(seconds, [(1.0, 0.9 * gulp)])


def whirlin():
    """The ship thrown up again: the swirl rises, bubbles climb faster and higher, and
    it breaks the surface with a bright splash."""
    seconds = 1.1
    rng = np.random.default_rng(62)
    bubbles = []
    for k in range(16):
        start = 0.05 + 0.8 * (k / 16) ** 0.8
        f0 = 300 * 2 ** (2.2 * start / seconds) * rng.uniform(0.9, 1.15)
        d = rng.uniform(0.03, 0.05)
        bubbles.append((start, 0.35 * sweep(f0, f0 * 2.0, d, 0.5) * np.sin(np.pi * t_axis(d) / d)))
    splash = highpass(noise(63, int(RATE * 0.25)), 2500) * env_exp(0.25, 0.06, 0.02)
    return (swirl(61, seconds, 150, 1000) + place(seconds, bubbles)
            + place(seconds, [(0.82, 0.5 * splash)]))


def sink():
    t = t_axis(1.8)
    groan = sweep(220, 70, 1.8, 1) * np.exp(-t / 0.8) * 0.5
    rng = np.random.default_rng(70)
    parts = []
    for _ in range(22):
        start = rng.uniform(0.05, 1.4)
        f0 = rng.uniform(300, 900)
        d = rng.uniform(0.04, 0.09)
        bub = sweep(f0, f0 * 2.2, d, 0.5) * np.sin(np.pi * t_axis(d) / d)
        parts.append((start, 0.35 * bub * np.exp(-start / 1.2)))
    splash = bandpass(noise(71, len(t)), 300, 4000) * np.exp(-t / 0.25)
    return groan + place(1.8, parts) + 0.6 * splash


def reappear():
    notes = [523, 659, 784, 1047, 1319]
    parts = [(i * 0.07, tone(f, 0.4, (1, 0.5, 0.25), 0.12)) for i, f in enumerate(notes)]
    shimmer = highpass(noise(80, int(RATE * 0.7)), 5000) * env_exp(0.7, 0.2) * 0.15
    return place(0.75, parts + [(0.0, shimmer)])


def bonusship():
    notes = [(0.0, 523, 0.2), (0.12, 659, 0.2), (0.24, 784, 0.2), (0.36, 1047, 1.0)]
    parts = [(s, brass(f, d + 0.3, 0.4 if d < 1 else 0.6)) for s, f, d in notes]
    parts += [(0.36, 0.6 * brass(659, 1.3, 0.6)), (0.36, 0.6 * brass(784, 1.3, 0.6))]
    return place(1.7, parts)


def monster():
    t = t_axis(1.5)
    rng = np.random.default_rng(90)
    wobble = lowpass(rng.uniform(-1, 1, len(t)), 12) * 30
    f = 70 + 40 * np.sin(np.pi * t / 1.5) + wobble
    phase = 2 * np.pi * np.cumsum(f) / RATE
    saw = sum(np.sin(k * phase) / k for k in range(1, 30))
    growl = saw * (0.7 + 0.3 * np.sin(2 * np.pi * 28 * t))
    throat = bandpass(growl, 250, 1400) + 0.4 * lowpass(growl, 300)
    breath = bandpass(noise(91, len(t)), 400, 2500) * 0.5
    shape = np.minimum(1, t / 0.12) * np.exp(-np.maximum(0, t - 0.7) / 0.35)
    return np.tanh(1.8 * (throat + breath)) * shape


def bonuslose():
    parts = []
    for i, f in enumerate([392, 370, 349]):
        parts.append((i * 0.32, brass(f, 0.34, 0.5, 0.03)))
    t = t_axis(0.9)
    last = brass(330, 0.9, 0.6, 0.03) * (0.8 + 0.2 * np.sin(2 * np.pi * 6 * t))
    parts.append((0.96, last))
    return place(1.9, [(s, lowpass(x, 2500)) for s, x in parts])


EFFECTS = {
    "click": click, "moveevil": moveevil, "movegood": movegood, "boom": boom,
    "explode": explode, "explode2": explode2, "bonusdig": bonusdig,
    "bonusgraves": bonusgraves, "whirlout": whirlout, "whirlin": whirlin, "sink": sink,
    "reappear": reappear, "bonusship": bonusship, "monster": monster, "bonuslose": bonuslose,
}

# Spoken lines: name -> (text as written for the speech synthesiser, seconds the
# pirate's mouth sequence for it lasts, the windows (seconds) in which that sequence
# closes the mouth mid-line, and where to look for each pause in the spoken text, as
# a fraction of its length). Each pause is moved into its window, and the speech
# between fills the mouth's movement by holding its strongest vowel ("Laaand-lubber").
# The texts are spelt for the synthesiser's ear: it reads "Arr" as a bare r, "Cap'n" as
# letters and "Saltreach" as salt-retch; a short line gains a word or two rather than
# being drawn out.
TALK = {
    "talkwelcometosaltreach": ("Welcome to Salt Reach!", 1.80, [(1.21, 1.27, 0.62, 0.85)]),
    "talkdavyjoneslocker": ("Off, to Davy Jones locker!", 2.21, [(0.19, 0.32, 0.1, 0.35)]),
    "talklandlubber": ("Landlubber! Get off!", 1.78, [(0.94, 1.03, 0.5, 0.85)]),
    "talkwalktheplank": ("Walk the plank, ye dog!", 1.50, []),
    "talkarrmatey": ("Aar, my matey!", 1.10, []),
    "talkhoistsail": ("Ho! Hoist the sails, lads!", 1.94, [(0.29, 0.36, 0.1, 0.35)]),
    "talkallhands": ("All hands on deck, men!", 1.42, []),
    "talkayeaye": ("Aye aye, Captain!", 1.09, []),
}
# flite's voice built from a recorded American speaker: a low man's voice (about
# 108 Hz) as he speaks, so nothing shifts his pitch or his formants afterwards.
VOICE = ["-voice", "rms"]
# Lines spoken faster (< 1) or slower than the synthesiser's own pace, so that they fit
# the mouth's movement without being squeezed afterwards.
PACE = {"Walk the plank, ye dog!": 0.85, "Ho! Hoist the sails, lads!": 0.9,
        "All hands on deck, men!": 0.85, "Aye aye, Captain!": 0.85}
# How far a line may hold its stressed vowel, as a factor on its spoken length.
HOLD = {"Landlubber! Get off!": 1.3, "Aar, my matey!": 1.5}
# After the voice: a little weight in the bass and presence around 3 kHz, where the
# consonants live. No overdrive or room: both smear the words.
VOICE_COLOUR = ["bass", "+3", "120", "equalizer", "3000", "1.2q", "+3"]
MOUTH_OPENS = 0.01       # the sequences hold the mouth closed for their first update
ONSET_MS = 30            # each piece swells in: a hard vowel onset sounds like a "b"
END_MARGIN = 0.04        # the voice stops a little before the mouth does


# --- shared processing -------------------------------------------------------------


def loudest_window_rms(x, seconds=0.1):
    n = int(RATE * seconds)
    if len(x) <= n:
        return np.sqrt(np.mean(x ** 2))
    power = np.convolve(x ** 2, np.ones(n) / n, mode="valid")
    return np.sqrt(np.max(power))


def soft_limit(x):
    ceiling = 10 ** (PEAK_CEILING_DB / 20)
    knee = 0.7 * ceiling
    x = x.copy()
    over = np.abs(x) > knee
    x[over] = np.sign(x[over]) * (knee + (ceiling - knee)
                                  * np.tanh((np.abs(x[over]) - knee) / (ceiling - knee)))
    return x


def level(x, boost_db=0.0):
    """Same short-term loudness for every sound (plus boost_db), with a soft limit under
    the ceiling.
    Sounds with sharp peaks (explosions) get a little more gain, at most 6 dB, so that
    the limiter does not leave them quieter than the rest."""
    x = highpass(highpass(x - np.mean(x), 35), 35)  # infrasound only eats headroom
    target = 10 ** ((TARGET_LOUDNESS_DB + boost_db) / 20)
    gain = target / loudest_window_rms(x)
    for _ in range(4):
        shortfall = target / loudest_window_rms(soft_limit(x * gain))
        gain *= min(shortfall, 2.0)
        if shortfall < 1.05:
            break
    gain = min(gain, 2.0 * target / loudest_window_rms(x))
    return fade(soft_limit(x * gain))


def write_wav(path, x):
    pcm = np.round(np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(path, "rb") as w:
        assert w.getframerate() == RATE and w.getnchannels() == 1
        return np.frombuffer(w.readframes(w.getnframes()), dtype="<i2") / 32768.0


def encode(wav_path, ogg_path, serial):
    subprocess.run(["oggenc", "-Q", "-q", "5", "--serial", str(serial), "-o", ogg_path,
                    wav_path], check=True)


def sox(*args):
    subprocess.run(["sox", "-R", "-D", "-V1", *args], check=True)


def quietest_point(x, lo, hi, window=0.03):
    """Index of the centre of the quietest window between fractions lo and hi of x."""
    n = int(RATE * window)
    power = np.convolve(x ** 2, np.ones(n) / n, mode="same")
    a, b = int(len(x) * lo), int(len(x) * hi)
    return a + int(np.argmin(power[a:b]))


def trim_quiet(x, floor_db=-40.0):
    """Cuts the near-silent ends off a stretch of speech."""
    level = np.abs(x) > np.max(np.abs(x)) * 10 ** (floor_db / 20)
    idx = np.nonzero(level)[0]
    return x[idx[0]:idx[-1] + 1] if len(idx) else x


def close_gaps(x, longest=0.03, floor_db=-30.0):
    """Shortens the near-silences inside a piece of speech (the closures before k, p
    and t) to `longest`, so that holding a vowel does not leave them as pauses while the
    mouth still moves. The two sides of each cut are crossfaded: near-silence is not
    silence, and a bare jump between them clicks."""
    block = int(RATE * 0.005)
    n = len(x) // block
    power = np.array([np.mean(x[i * block:(i + 1) * block] ** 2) for i in range(n)])
    quiet = power < np.max(power) * 10 ** (floor_db / 10)
    limit = int(longest / 0.005)
    cuts = []
    i = 0
    while i < n:
        j = i
        while j < n and quiet[j]:
            j += 1
        if j - i > limit and i > 0 and j < n:
            cuts.append(((i + limit // 2) * block, (j - limit // 2) * block))
        i = max(j, i + 1)
    out, kept_from = np.zeros(0), 0
    for cut_from, cut_to in cuts:
        out = crossfade(out, x[kept_from:cut_from])
        kept_from = cut_to
    return crossfade(out, x[kept_from:])


def crossfade(a, b, ms=4.0):
    """a then b, the end of a fading into the start of b over `ms` milliseconds."""
    n = min(len(a), len(b), int(RATE * ms / 1000))
    if n == 0:
        return np.concatenate([a, b])
    ramp = np.linspace(0, 1, n)
    joint = a[len(a) - n:] * (1 - ramp) + b[:n] * ramp
    return np.concatenate([a[:len(a) - n], joint, b[n:]])


def tempo(x, factor, work):
    """Speech played `factor` times as fast, its pitch kept (sox's WSOLA)."""
    src = os.path.join(work, "part.wav")
    dst = os.path.join(work, "tempo.wav")
    write_wav(src, x)
    sox(src, dst, "tempo", "-s", f"{factor:.4f}")
    return read_wav(dst)


def strongest_vowel(x, window=0.12):
    """Start and end of the loudest `window` seconds of x: the stressed vowel."""
    n = min(len(x), int(RATE * window))
    power = np.convolve(x ** 2, np.ones(n) / n, mode="valid")
    i = int(np.argmax(power))
    return i, i + n


def hold_vowel(x, seconds, most, work):
    """Makes speech last up to `seconds` by holding its stressed vowel, as a shouting
    sailor drags it out, instead of slowing every sound. Speech too long for the time is
    sped up evenly (never by much with these lines); speech that even the longest hold
    leaves short stays short, and the caller places it."""
    n = int(RATE * seconds)
    if len(x) > n:
        return fade(tempo(x, len(x) / n, work)[:n], 1, 15)
    a, b = strongest_vowel(x)
    want = min((b - a) + (n - len(x)), int((b - a) * most))
    if want <= b - a:
        return x
    # sox's tempo runs out a little before the end of what it is given: give it the
    # speech after the vowel too, and keep only the held vowel from its output
    context = min(len(x) - b, int(RATE * 0.08))
    held = tempo(x[a:b + context], (b - a) / want, work)[:want]
    # the held vowel starts and ends as the spoken one did: overlap the seams
    seam = int(RATE * 0.006)
    return crossfade(crossfade(x[:a + seam], held, 6.0), x[b - seam:], 6.0)[:n]


def synthesise(text, rate, work):
    """flite's speech for text at 44100 Hz, its silent ends cut; rate > 1 speaks slower
    (the synthesiser lengthens its own phones, which keeps the words natural)."""
    raw = os.path.join(work, "raw.wav")
    resampled = os.path.join(work, "resampled.wav")
    subprocess.run(["flite", *VOICE, "--setf", f"duration_stretch={rate:.3f}", "-t", text,
                    "-o", raw], check=True)
    sox(raw, "-r", str(RATE), resampled)
    return trim_quiet(read_wav(resampled))


def speak(text, seconds, pauses, work):
    """The pirate's line: spoken by flite at its own pace (or the line's PACE), cut at
    its pauses, each piece making up the time the mouth moves by holding its stressed
    vowel (as far as the line's HOLD allows), then given a little bass and presence. The
    piece before a pause ends where the mouth shuts; the one after starts where it
    opens."""
    starts = [MOUTH_OPENS] + [end for _, end, _, _ in pauses]
    ends = [start for start, _, _, _ in pauses] + [seconds - END_MARGIN]
    speech = synthesise(text, PACE.get(text, 1.0), work)
    most = HOLD.get(text, 1.0)
    cuts = [quietest_point(speech, lo, hi) for _, _, lo, hi in pauses]
    pieces = np.split(speech, cuts)
    line = np.zeros(int(RATE * seconds))
    for k, (piece, start, end) in enumerate(zip(pieces, starts, ends)):
        piece = fade(close_gaps(trim_quiet(piece, -35.0)), ONSET_MS, 15)
        said = hold_vowel(piece, end - start, most, work)
        before_pause = k < len(pauses)
        at = int(RATE * end) - len(said) if before_pause else int(RATE * start)
        line[at:at + len(said)] += said
    raw = os.path.join(work, "raw.wav")
    out = os.path.join(work, "voice.wav")
    write_wav(raw, line / max(1e-9, np.max(np.abs(line))) * 0.7)
    sox(raw, out, *VOICE_COLOUR)
    x = read_wav(out)
    return fade(x[: int(RATE * seconds)], 2, 30)


def main(out_dir):
    os.makedirs(out_dir, exist_ok=True)
    names = list(EFFECTS) + list(TALK)
    with tempfile.TemporaryDirectory() as work:
        for serial, name in enumerate(sorted(names), start=7001):
            if name in EFFECTS:
                x = EFFECTS[name]()
            else:
                x = speak(*TALK[name], work)
            wav = os.path.join(work, name + ".wav")
            write_wav(wav, level(np.asarray(x, dtype=float), LOUDER_DB.get(name, 0.0)))
            encode(wav, os.path.join(out_dir, name + ".ogg"), serial)


if __name__ == "__main__":
    main(sys.argv[1])
