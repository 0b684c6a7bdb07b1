"""Signal helpers shared by the sound generators: time axes, seeded noise, one-pole
filters and fades, all at 44100 Hz on float arrays."""
import numpy as np

RATE = 44100


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def noise(seed, n):
    return np.random.default_rng(seed).uniform(-1, 1, n)


def lowpass(x, cutoff):
    """One-pole low-pass; cutoff may be a per-sample array."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), np.shape(x))
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty(len(x))
    acc = 0.0
    for i in range(len(x)):
        acc = (1 - a[i]) * x[i] + a[i] * acc
        y[i] = acc
    return y


def highpass(x, cutoff):
    return x - lowpass(x, cutoff)


def bandpass(x, low, high):
    return lowpass(highpass(x, low), high)


def fade(x, in_ms=3.0, out_ms=25.0):
    """Squared ramps at both ends, so a voice neither starts nor stops with a click."""
    x = np.array(x, dtype=float)
    a = min(len(x), max(1, int(RATE * in_ms / 1000)))
    b = min(len(x), max(1, int(RATE * out_ms / 1000)))
    x[:a] *= np.linspace(0, 1, a) ** 2
    x[-b:] *= np.linspace(1, 0, b) ** 2
    return x
