#!/usr/bin/env python3
"""Writes the interface and machine sounds under assets/audio/.

Every sound is synthesised here from sine waves and seeded noise, so the files can be
rebuilt byte for byte on any machine with a plain python3 (standard library only).
Format: 22050 Hz, mono, 16-bit PCM, each under 1.5 s. The pump and engine sounds are loops:
every frequency in them repeats a whole number of times over the clip, and their noise is
filtered around the loop, so the last sample runs smoothly into the first.

Usage: tools/make-sounds.py [OUTPUT_DIR]   (default: assets/audio next to this script)
"""
import math
import os
import struct
import sys
import wave

RATE = 22050
TAU = 2 * math.pi


class Noise:
    """A small linear congruential generator: the same noise on every run and platform."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (1664525 * self.state + 1013904223) & 0xFFFFFFFF
        return self.state / 2147483648.0 - 1.0


def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def mix_into(buf, start_s, part):
    start = frames(start_s)
    for i, v in enumerate(part):
        if start + i < len(buf):
            buf[start + i] += v
    return buf


def tone(freqs, seconds, attack=0.004, decay=8.0, amp=0.5):
    """Partials (frequency, relative level) under a fast attack and exponential decay."""
    out = []
    for i in range(frames(seconds)):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-decay * t)
        out.append(amp * env * sum(level * math.sin(TAU * f * t) for f, level in freqs))
    return out


def burst(seconds, seed, decay, amp=0.5, smooth=0.5):
    """A decaying burst of low-passed noise (a key or button being struck)."""
    noise, out, y = Noise(seed), [], 0.0
    for i in range(frames(seconds)):
        t = i / RATE
        y += smooth * (noise.next() - y)
        out.append(amp * y * math.exp(-decay * t))
    return out


def looped_noise(n, seed, smooth):
    """Low-passed noise that is continuous across its own end: the filter runs round twice."""
    noise = Noise(seed)
    raw = [noise.next() for _ in range(n)]
    y = 0.0
    for v in raw:  # settle the filter on a first pass...
        y += smooth * (v - y)
    out = []
    for v in raw:  # ...so the second pass starts where the end leaves off
        y += smooth * (v - y)
        out.append(y)
    return out


def fade_edges(buf, seconds=0.003):
    n = min(frames(seconds), len(buf) // 2)
    for i in range(n):
        g = i / n
        buf[i] *= g
        buf[-1 - i] *= g
    return buf


def normalise(buf, peak):
    top = max(abs(v) for v in buf) or 1.0
    return [v * peak / top for v in buf]


def click():
    buf = tone([(2200, 1.0), (3300, 0.4)], 0.06, attack=0.0008, decay=90, amp=0.6)
    mix_into(buf, 0, burst(0.03, 7, 160, amp=0.5, smooth=0.7))
    return fade_edges(normalise(buf, 0.6))


def coins():
    # Four quick metallic dings; bell-like partials that are not whole multiples.
    buf = silence(0.62)
    for k in range(4):
        ding = tone([(1568, 1.0), (2350, 0.6), (3920, 0.3)], 0.22, attack=0.002, decay=22, amp=0.5)
        mix_into(buf, 0.13 * k, ding)
    return fade_edges(normalise(buf, 0.7))


def success():
    # A rising major arpeggio, the last note held.
    buf = silence(1.1)
    for k, f in enumerate([523.25, 659.25, 783.99, 1046.5]):
        length = 0.6 if k == 3 else 0.25
        mix_into(buf, 0.11 * k, tone([(f, 1.0), (2 * f, 0.25)], length, attack=0.006, decay=5 if k == 3 else 10))
    return fade_edges(normalise(buf, 0.7))


def failure():
    # Two falling, slightly sour notes with a buzzing edge.
    buf = silence(0.85)
    for k, f in enumerate([392.0, 277.18]):
        partials = [(f, 1.0), (f * 1.012, 0.7), (3 * f, 0.3), (5 * f, 0.15)]
        mix_into(buf, 0.28 * k, tone(partials, 0.5, attack=0.01, decay=4.5))
    return fade_edges(normalise(buf, 0.65))


def typing():
    # Irregular key strikes over one second; quiet between them, so it loops cleanly too.
    buf = silence(1.0)
    noise = Noise(42)
    t, seed = 0.02, 100
    while t < 0.93:
        mix_into(buf, t, burst(0.035, seed, 140, amp=0.5, smooth=0.8))
        mix_into(buf, t, tone([(1800 + 400 * noise.next(), 0.4)], 0.02, attack=0.0005, decay=200, amp=0.3))
        t += 0.07 + 0.035 * (noise.next() + 1)
        seed += 1
    return fade_edges(normalise(buf, 0.55))


def keypad():
    # A keypad beep from two tones, like a telephone key.
    buf = tone([(770, 1.0), (1336, 1.0)], 0.14, attack=0.004, decay=3, amp=0.4)
    return fade_edges(normalise(buf, 0.55), 0.01)


def pump():
    # The station pump's motor: a 50 Hz hum and its harmonics, a 5 Hz throb, and a hiss of
    # flowing fuel. One second, every component whole-cycle, so it loops without a seam.
    n = frames(1.0)
    hiss = looped_noise(n, 9, 0.25)
    out = []
    for i in range(n):
        t = i / RATE
        throb = 0.75 + 0.25 * math.sin(TAU * 5 * t)
        hum = math.sin(TAU * 50 * t) + 0.5 * math.sin(TAU * 100 * t) + 0.3 * math.sin(TAU * 150 * t)
        whine = 0.08 * math.sin(TAU * 1200 * t)
        out.append(throb * (0.35 * hum + whine) + 0.18 * hiss[i])
    return normalise(out, 0.6)


def engine():
    # A car engine at idle: a 30 Hz firing pulse rich in harmonics, a slow 2 Hz lope and some
    # rumble. One second of whole cycles, so it loops without a seam.
    n = frames(1.0)
    rumble = looped_noise(n, 17, 0.05)
    out = []
    for i in range(n):
        t = i / RATE
        lope = 0.85 + 0.15 * math.sin(TAU * 2 * t)
        pulse = sum(math.sin(TAU * 30 * h * t) / h for h in range(1, 12))
        out.append(lope * 0.5 * pulse + 0.6 * rumble[i])
    return normalise(out, 0.6)


SOUNDS = {
    "click": click,
    "coins": coins,
    "success": success,
    "failure": failure,
    "typing": typing,
    "keypad": keypad,
    "pump": pump,
    "engine": engine,
}


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(v * 32767))))) for v in samples)
        w.writeframes(data)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        assert len(samples) < 1.5 * RATE, name
        path = os.path.join(out_dir, name + ".wav")
        write(path, samples)
        print("%-8s %5.2f s  %s" % (name, len(samples) / RATE, os.path.relpath(path)))


if __name__ == "__main__":
    main()
