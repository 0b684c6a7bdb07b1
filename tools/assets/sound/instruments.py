"""Synthesised instrument samples for the music module: leads, bass, plucks, bells, drums.

Every sample is made at 44100 Hz from fixed seeds, so the module is byte-identical on
every run. Sustaining instruments loop a whole number of cycles at their end.
"""
import numpy as np

from dsp import RATE, fade, highpass, lowpass, noise
from itmodule import Sample

MIDDLE_C = 261.6255653


def _to_pcm(x, peak=0.97):
    x = np.asarray(x, dtype=np.float64)
    m = np.max(np.abs(x))
    if m > 0:
        x = x * (peak / m)
    return np.round(x * 32767).astype(np.int16)


def _additive(f0, n, amps, max_hz=5000.0):
    """Sum of harmonics with the given amplitudes, leaving out those above max_hz so
    that notes played higher than the sample's pitch do not alias."""
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k, a in enumerate(amps, start=1):
        if a != 0 and k * f0 <= max_hz:
            out += a * np.sin(2 * np.pi * k * f0 * t)
    return out


def _band_limited_drive(cycle, drive, max_hz):
    """Soft-saturates one seamless period and removes what the saturation adds above
    max_hz, so the tone gets denser (less crest, more loudness per peak) without
    aliasing when played higher."""
    if drive <= 0:
        return cycle
    x = np.tanh(drive * cycle / np.max(np.abs(cycle)))
    spectrum = np.fft.rfft(x)
    spectrum[np.fft.rfftfreq(len(x), 1 / RATE) > max_hz] = 0
    return np.fft.irfft(spectrum, len(x))


def _looped(name, amps, attack_s, decay_s, sustain, volume, cycles=26, loop_frames=4410,
            max_hz=5000.0, drive=0.0, bite=0.0):
    """A sustaining tone: attack, decay to the sustain level, then a seamless loop of a
    whole number of cycles. `bite` adds a bright edge to the attack (a tongued or blown
    start) that fades into the held tone, whose level it leaves alone."""
    f0 = cycles * RATE / loop_frames
    head = int(RATE * (attack_s + decay_s))
    n = head + loop_frames
    period = _band_limited_drive(_additive(f0, loop_frames, amps, max_hz=max_hz), drive,
                                 max_hz)
    wave = period[(np.arange(n) - head) % loop_frames]
    env = np.full(n, sustain)
    a = max(1, int(RATE * attack_s))
    env[:a] = np.linspace(0.0, 1.0, a) ** 1.5
    d = head - a
    if d > 0:
        env[a:head] = sustain + (1 - sustain) * np.exp(-np.linspace(0, 5, d))
    x = wave * env
    if bite > 0:
        x[:head] += _attack_edge(f0, head, a, max_hz) * bite * np.max(np.abs(period))
    # scaled by the held tone, so a bright attack does not make the sustain quieter
    x *= 0.97 / np.max(np.abs(period))
    pcm = np.round(_soft_limit(x) * 32767).astype(np.int16)
    return Sample(name, pcm, RATE * MIDDLE_C / f0, loop=(head, n), volume=volume)


def _soft_limit(x, knee=0.85, ceiling=0.99):
    """Rounds off what passes the knee (only ever the attack's flare) below the ceiling."""
    over = np.abs(x) > knee
    span = ceiling - knee
    y = x.copy()
    y[over] = np.sign(x[over]) * (knee + span * np.tanh((np.abs(x[over]) - knee) / span))
    return y


def _attack_edge(f0, n, attack, max_hz):
    """Upper harmonics that flare with the attack and die away over the decay: the
    breath or buzz at the start of a blown note."""
    amps = [0.0] * 3 + [1.0 / k for k in range(4, 40)]
    edge = _additive(f0, n, amps, max_hz=max_hz)
    edge /= max(1e-9, np.max(np.abs(edge)))
    t = np.arange(n)
    env = np.minimum(1.0, t / max(1, attack)) * np.exp(-np.maximum(0, t - attack) / (0.25 * n))
    return edge * env


def pulse_lead():
    duty = 0.25
    amps = [np.sin(np.pi * k * duty) / k for k in range(1, 40)]
    return _looped("Pulse lead", amps, 0.004, 0.25, 0.8, 64, drive=2.5, bite=0.25)


def reed_lead():
    # accordion-like: saw spectrum shaped by a broad formant near 1.2 kHz
    amps = []
    for k in range(1, 40):
        f = k * 260.0
        formant = 1.0 + 1.6 * np.exp(-((f - 1200.0) / 700.0) ** 2)
        amps.append(formant / k)
    return _looped("Reed lead", amps, 0.03, 0.25, 0.85, 64, drive=2.0, bite=0.3)


def fife_lead():
    amps = [1.0, 0.18, 0.12, 0.04, 0.02]
    return _looped("Fife", amps, 0.04, 0.2, 0.85, 64, drive=1.2, bite=0.2)


def brass_lead():
    amps = [1.0 / k ** 1.15 for k in range(1, 30)]
    return _looped("Brass", amps, 0.05, 0.35, 0.8, 64, max_hz=4000.0, drive=2.0,
                   bite=0.4)


def pluck(seed=1, seconds=1.4, f0_target=MIDDLE_C, brightness=0.5, name="Pluck"):
    """Karplus-Strong string; brightness sets the loss filter's blend."""
    rng = np.random.default_rng(seed)
    period = int(round(RATE / f0_target))
    n = int(RATE * seconds)
    buf = rng.uniform(-1, 1, period)
    # soften the excitation so the pluck is warm rather than scratchy
    for _ in range(2):
        buf = 0.5 * (buf + np.roll(buf, 1))
    out = np.empty(n)
    b = 0.5 + 0.5 * brightness
    for i in range(n):
        j = i % period
        cur = buf[j]
        out[i] = cur
        buf[j] = 0.996 * (b * cur + (1 - b) * buf[(j + 1) % period])
    out -= np.mean(out)
    f0 = RATE / (period + (1 - b))
    x = fade(out, 1, 120)
    return Sample(name, _to_pcm(x), RATE * MIDDLE_C / f0, volume=64)


def bass():
    """A plucked, rounded bass that holds its body for the length of a bar."""
    f0 = MIDDLE_C / 4
    n = int(RATE * 1.6)
    t = np.arange(n) / RATE
    out = np.zeros(n)
    for k in range(1, 40):
        if k * f0 > 3000:
            break
        # harmonics fade faster the higher they are
        decay = 1.5 / (1 + 0.2 * (k - 1))
        out += (1.0 / k) * np.sin(2 * np.pi * k * f0 * t) * np.exp(-t / decay)
    out = np.tanh(1.6 * out / np.max(np.abs(out))) * np.exp(-t / 2.0)
    x = fade(out, 3, 150)
    return Sample("Bass", _to_pcm(x), RATE * MIDDLE_C / f0, volume=64)


def squeezebox():
    """The chord voice: a soft reed organ, held for a beat and cut."""
    amps = []
    for k in range(1, 30):
        f = k * 260.0
        amps.append((1.0 + 1.2 * np.exp(-((f - 900.0) / 600.0) ** 2)) / k ** 1.2)
    return _looped("Squeezebox", amps, 0.012, 0.12, 0.85, 64, max_hz=3500.0, drive=1.5)


def bell():
    f0 = MIDDLE_C * 2
    n = int(RATE * 1.6)
    t = np.arange(n) / RATE
    index = 2.5 * np.exp(-t / 0.25)
    out = np.sin(2 * np.pi * f0 * t + index * np.sin(2 * np.pi * 3.5 * f0 * t))
    out += 0.3 * np.sin(2 * np.pi * 2 * f0 * t) * np.exp(-t / 0.3)
    out = np.tanh(1.5 * out) * np.exp(-t / 0.7)
    x = fade(out, 1, 120)
    return Sample("Bell", _to_pcm(x), RATE * MIDDLE_C / f0, volume=64)


def marimba():
    f0 = MIDDLE_C
    n = int(RATE * 0.9)
    t = np.arange(n) / RATE
    out = np.sin(2 * np.pi * f0 * t) * np.exp(-t / 0.42)
    out += 0.25 * np.sin(2 * np.pi * 4 * f0 * t) * np.exp(-t / 0.05)
    out += 0.08 * np.sin(2 * np.pi * 10 * f0 * t) * np.exp(-t / 0.01)
    x = fade(out, 1, 100)
    return Sample("Marimba", _to_pcm(x), RATE * MIDDLE_C / f0, volume=64)


def kick():
    n = int(RATE * 0.35)
    t = np.arange(n) / RATE
    freq = 45 + 85 * np.exp(-t / 0.04)
    phase = 2 * np.pi * np.cumsum(freq) / RATE
    out = np.sin(phase) * np.exp(-t / 0.12)
    out += 0.3 * lowpass(noise(11, n), 3000) * np.exp(-t / 0.004)
    x = fade(out, 0.5, 30)
    return Sample("Kick", _to_pcm(x), RATE, volume=64)


def snare():
    n = int(RATE * 0.22)
    t = np.arange(n) / RATE
    body = np.sin(2 * np.pi * 185 * t) * np.exp(-t / 0.04)
    rattle = highpass(noise(12, n), 1200) * np.exp(-t / 0.06)
    out = 0.6 * body + 0.9 * rattle
    x = fade(out, 0.5, 30)
    return Sample("Snare", _to_pcm(x), RATE, volume=64)


def hat():
    n = int(RATE * 0.08)
    t = np.arange(n) / RATE
    out = highpass(highpass(noise(13, n), 6000), 6000) * np.exp(-t / 0.018)
    x = fade(out, 0.3, 10)
    return Sample("Hat", _to_pcm(x), RATE, volume=64)


def tambourine():
    n = int(RATE * 0.2)
    t = np.arange(n) / RATE
    jingle = np.zeros(n)
    for f in (5200, 6900, 8300, 9700):
        jingle += np.sin(2 * np.pi * f * t)
    hiss = highpass(noise(14, n), 4000)
    out = (0.5 * jingle * (0.5 + 0.5 * hiss) + 0.6 * hiss) * np.exp(-t / 0.05)
    x = fade(out, 1, 20)
    return Sample("Tambourine", _to_pcm(x), RATE, volume=64)


def build_samples():
    """The module's samples in order; the music code refers to them by these numbers."""
    return [
        pulse_lead(),                                   # 1
        reed_lead(),                                    # 2
        fife_lead(),                                    # 3
        brass_lead(),                                   # 4
        pluck(seed=21, name="Pluck"),                   # 5
        bass(),                                         # 6
        bell(),                                         # 7
        marimba(),                                      # 8
        kick(),                                         # 9
        snare(),                                        # 10
        hat(),                                          # 11
        tambourine(),                                   # 12
        pluck(seed=22, seconds=0.9, f0_target=MIDDLE_C * 2, name="Banjo"),  # 13
        squeezebox(),                                   # 14
    ]


(PULSE, REED, FIFE, BRASS, PLUCK, BASS, BELL, MARIMBA, KICK, SNARE, HAT, TAMB, BANJO,
 SQUEEZE) = range(1, 15)
