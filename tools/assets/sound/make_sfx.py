#!/usr/bin/python3
"""Builds resources/sounds/*.ogg: the game's 15 effects, synthesised here, and its 8
pirate talk lines, spoken by espeak-ng and roughened with sox.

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

TARGET_LOUDNESS_DB = -13.0   # loudest 100 ms window, RMS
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


def cannon_shot(seed, seconds=1.4):
    t = t_axis(seconds)
    thump = sweep(110, 38, seconds, 6) * np.exp(-t / 0.22)
    blast = lowpass(noise(seed, len(t)), 1800 * np.exp(-t / 0.15) + 150) * np.exp(-t / 0.35)
    crack = highpass(noise(seed + 1, len(t)), 2500) * np.exp(-t / 0.015)
    return 1.0 * thump + 1.6 * blast + 0.5 * crack


def boom():
    return place(1.6, [(0.0, cannon_shot(10)), (0.09, 0.8 * cannon_shot(12))])


def explosion(seed, seconds, tau, depth):
    t = t_axis(seconds)
    rumble = lowpass(noise(seed, len(t)), 900 * np.exp(-t / (tau * 0.6)) + 80)
    rumble *= np.exp(-t / tau)
    sub = sweep(70, depth, seconds, 3) * np.exp(-t / (tau * 0.8))
    rng = np.random.default_rng(seed + 5)
    debris = np.zeros(len(t))
    for _ in range(int(seconds * 25)):
        start = rng.uniform(0.03, seconds * 0.7)
        i = int(start * RATE)
        n = int(0.01 * RATE)
        if i + n < len(t):
            debris[i:i + n] += highpass(noise(int(rng.integers(1 << 30)), n), 1500) \
                * np.exp(-np.arange(n) / (0.002 * RATE)) * np.exp(-start / tau)
    return 1.6 * rumble + 0.8 * sub + 0.35 * debris


def explode():
    return explosion(20, 1.3, 0.32, 35)


def explode2():
    first = explosion(30, 2.4, 0.6, 28)
    second = explosion(40, 1.8, 0.45, 30)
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
    t = t_axis(0.9)
    tremolo = 0.75 + 0.25 * np.sin(2 * np.pi * 7 * t)
    ghost = np.sin(2 * np.pi * 392 * t + 0.6 * np.sin(2 * np.pi * 3 * t)) \
        + 0.7 * np.sin(2 * np.pi * 415 * t) + 0.3 * np.sin(2 * np.pi * 784 * t)
    swell = np.sin(np.pi * t / 0.9) ** 1.5
    return ghost * tremolo * swell


def swirl(seed, seconds, f_start, f_end):
    t = t_axis(seconds)
    centre = f_end + (f_start - f_end) * (1 - t / seconds)
    water = bandpass(noise(seed, len(t)), 200, 3000)
    wobble = 0.6 + 0.4 * np.sin(2 * np.pi * (6 + 6 * t / seconds) * t)
    gliss = np.sin(2 * np.pi * np.cumsum(centre) / RATE)
    shape = np.sin(np.pi * t / seconds) ** 1.2
    return (0.7 * water * wobble + 0.45 * gliss * wobble) * shape


def whirlout():
    return swirl(60, 1.3, 900, 120)


def whirlin():
    return swirl(61, 1.1, 150, 1000)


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

# Spoken lines: name -> (text as written for the speech synthesiser, its speed in words
# a minute, seconds the mouth sequence lasts). The speeds bring each line close to its
# length before the final small stretch.
TALK = {
    "talkwelcometosaltreach": ("Welcome to Saltreach!", 120, 1.8),
    "talkdavyjoneslocker": ("Off to Davy Jones' locker!", 115, 2.2),
    "talklandlubber": ("Land, lubber!", 100, 1.8),
    "talkwalktheplank": ("Walk the plank!", 110, 1.5),
    "talkarrmatey": ("Arr, matey!", 140, 1.1),
    "talkhoistsail": ("Hoist... the sails!", 120, 1.9),
    "talkallhands": ("All hands on deck!", 140, 1.4),
    "talkayeaye": ("Aye aye, cap'n!", 180, 1.1),
}
VOICE = "en-gb-scotland+m3"
REVERB_TAIL = 0.18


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


def level(x):
    """Same short-term loudness for every sound, with a soft limit under the ceiling.
    Sounds with sharp peaks (explosions) get a little more gain, at most 6 dB, so that
    the limiter does not leave them quieter than the rest."""
    x = highpass(highpass(x - np.mean(x), 35), 35)  # infrasound only eats headroom
    target = 10 ** (TARGET_LOUDNESS_DB / 20)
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


def speak(text, speed, seconds, work):
    """A gruff pirate: a low male voice, pitched down, boosted in the bass, a little
    overdriven and in a small room, stretched to last `seconds`."""
    raw = os.path.join(work, "raw.wav")
    trimmed = os.path.join(work, "trimmed.wav")
    out = os.path.join(work, "voice.wav")
    subprocess.run(["espeak-ng", "-v", VOICE, "-p", "22", "-s", str(speed), "-a", "160",
                    "-w", raw, text], check=True)
    sox(raw, "-r", str(RATE), trimmed, "silence", "1", "0.02", "0.5%",
        "reverse", "silence", "1", "0.02", "0.5%", "reverse")
    spoken = float(subprocess.run(["soxi", "-D", trimmed], capture_output=True, text=True,
                                  check=True).stdout)
    stretch = spoken / (seconds - REVERB_TAIL)
    sox(trimmed, out, "tempo", "-s", f"{stretch:.4f}", "pitch", "-280", "overdrive", "8", "12",
        "bass", "+6", "120", "treble", "-3", "lowpass", "6000",
        "pad", "0", str(REVERB_TAIL), "reverb", "22", "50", "35", "100", "0", "-2")
    x = read_wav(out)
    return x[: int(RATE * seconds)]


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
            write_wav(wav, level(np.asarray(x, dtype=float)))
            encode(wav, os.path.join(out_dir, name + ".ogg"), serial)


if __name__ == "__main__":
    main(sys.argv[1])
