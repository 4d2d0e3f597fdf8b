#!/usr/bin/env python3
"""Writes the story and object sound effects under assets/audio/: the multimedia button of
the shop safe's keypad, the lock's key turn, the safe door opening and closing, the water
gun's spray, and two ambient loops of the roadside. Built from the same sine and noise
pieces as tools/make-sounds.py (same format: 22050 Hz mono 16-bit), byte for byte repeatable.

Usage: tools/make-effect-sounds.py [OUTPUT_DIR]   (default: assets/audio next to this script)
"""
import importlib.util
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
_spec = importlib.util.spec_from_file_location("make_sounds", os.path.join(HERE, "make-sounds.py"))
ms = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(ms)

RATE, TAU = ms.RATE, ms.TAU


def media_button():
    # A short bright two-note chirp: the keypad of an electronic safe.
    buf = ms.silence(0.16)
    ms.mix_into(buf, 0.0, ms.tone([(1480, 1.0), (2960, 0.3)], 0.07, attack=0.002, decay=40, amp=0.5))
    ms.mix_into(buf, 0.06, ms.tone([(1975, 1.0), (3950, 0.25)], 0.09, attack=0.002, decay=35, amp=0.5))
    return ms.fade_edges(ms.normalise(buf, 0.55))


def key_unlock():
    # Two metallic clacks of a bolt drawn back, a small rattle between them.
    buf = ms.silence(0.45)
    ms.mix_into(buf, 0.0, ms.burst(0.05, 31, 90, amp=0.6, smooth=0.6))
    ms.mix_into(buf, 0.0, ms.tone([(2630, 0.6), (4100, 0.3)], 0.08, attack=0.0005, decay=60, amp=0.4))
    ms.mix_into(buf, 0.12, ms.burst(0.12, 32, 40, amp=0.15, smooth=0.4))
    ms.mix_into(buf, 0.26, ms.burst(0.06, 33, 70, amp=0.7, smooth=0.5))
    ms.mix_into(buf, 0.26, ms.tone([(1760, 0.7), (3520, 0.3)], 0.15, attack=0.0005, decay=30, amp=0.4))
    return ms.fade_edges(ms.normalise(buf, 0.65))


def creak(seconds, f0, f1, seed):
    """A hinge: a rough tone gliding from f0 to f1 with a stick-slip flutter."""
    noise = ms.Noise(seed)
    out, phase, y = [], 0.0, 0.0
    n = ms.frames(seconds)
    for i in range(n):
        t = i / RATE
        f = f0 + (f1 - f0) * (i / n)
        flutter = 0.6 + 0.4 * math.sin(TAU * 23 * t)
        phase += TAU * f / RATE
        y += 0.3 * (noise.next() - y)
        env = min(1.0, t / 0.05) * min(1.0, (seconds - t) / 0.08)
        out.append(env * flutter * (0.6 * math.sin(phase) + 0.25 * math.sin(2 * phase) + 0.3 * y))
    return out


def door_open():
    buf = ms.silence(1.2)
    ms.mix_into(buf, 0.0, ms.burst(0.04, 41, 120, amp=0.5, smooth=0.5))
    ms.mix_into(buf, 0.05, creak(1.1, 340, 520, 42))
    return ms.fade_edges(ms.normalise(buf, 0.55))


def door_close():
    buf = ms.silence(0.8)
    ms.mix_into(buf, 0.0, creak(0.5, 480, 320, 43))
    ms.mix_into(buf, 0.5, ms.burst(0.25, 44, 22, amp=0.9, smooth=0.25))
    ms.mix_into(buf, 0.5, ms.tone([(95, 1.0), (190, 0.5)], 0.28, attack=0.002, decay=14, amp=0.7))
    return ms.fade_edges(ms.normalise(buf, 0.7))


def water_spray():
    # A pressure washer's jet: bright hiss over a pump's 40 Hz pulse, one second of whole
    # cycles with its noise filtered around the loop, so it loops without a seam.
    n = ms.frames(1.0)
    hiss = ms.looped_noise(n, 51, 0.85)
    body = ms.looped_noise(n, 52, 0.2)
    out = []
    for i in range(n):
        t = i / RATE
        pulse = 0.8 + 0.2 * math.sin(TAU * 40 * t)
        out.append(pulse * (0.55 * hiss[i] + 0.45 * body[i]))
    return ms.normalise(out, 0.5)


def ambient(seed, birds):
    # A quiet roadside: low wind and distant traffic, with a few bird calls. Two seconds that loop.
    n = ms.frames(2.0)
    wind = ms.looped_noise(n, seed, 0.02)
    out = [0.8 * w for w in wind]
    rumble = ms.looped_noise(n, seed + 1, 0.006)
    for i in range(n):
        t = i / RATE
        out[i] += 1.6 * rumble[i] * (0.7 + 0.3 * math.sin(TAU * 0.5 * t))
    for start, f in birds:
        for k in range(3):
            s = start + 0.09 * k
            chirp = []
            for j in range(ms.frames(0.06)):
                tt = j / RATE
                env = math.sin(math.pi * tt / 0.06)
                chirp.append(0.12 * env * math.sin(TAU * (f + 900 * tt / 0.06) * tt))
            ms.mix_into(out, s, chirp)
    return ms.normalise(out, 0.35)


SOUNDS = {
    "media_button": media_button,
    "key_unlock": key_unlock,
    "door_open": door_open,
    "door_close": door_close,
    "water_spray": water_spray,
    "ambient_road": lambda: ambient(61, [(0.4, 3200), (1.3, 3600)]),
    "ambient_wind": lambda: ambient(71, [(0.9, 2900)]),
}


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "assets", "audio")
    os.makedirs(out_dir, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        path = os.path.join(out_dir, name + ".wav")
        ms.write(path, samples)
        print("%-13s %5.2f s  %s" % (name, len(samples) / RATE, os.path.relpath(path)))


if __name__ == "__main__":
    main()
