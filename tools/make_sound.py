#!/usr/bin/env python3
"""Synthesise the jingle played when the player reaches the end of a list.

Three rising notes of a major arpeggio (E5, G5, then a held C6), each a soft
bell-like tone: a sine with a little second and third harmonic, a quick
attack and an exponential decay.  The whole clip is about one second of
16-bit PCM mono at 22050 Hz, with a short fade at both ends so that it starts
and stops without a click.  Only the Python standard library is used:

    python3 tools/make_sound.py [output file]

The output file defaults to data/APP05.WAV next to this script's parent.
"""

import math
import os
import struct
import sys
import wave

RATE = 22050
PEAK = 0.55                 # of full scale, leaves headroom when notes overlap
ATTACK = 0.008              # seconds
EDGE_FADE = 0.010           # fade-in and fade-out of the whole clip, seconds
LENGTH = 1.0                # seconds

# (start time s, frequency Hz, ring time s, decay time constant s)
NOTES = [
    (0.00, 659.26, 0.30, 0.10),    # E5
    (0.15, 783.99, 0.30, 0.10),    # G5
    (0.30, 1046.50, 0.70, 0.22),   # C6, held
]

# Relative strength of the partials of each tone.
PARTIALS = [(1, 1.0), (2, 0.30), (3, 0.12)]


def note_sample(t, freq, ring, tau):
    """Value of one note t seconds after it starts, roughly in [-1, 1]."""
    if t < 0.0 or t >= ring:
        return 0.0
    if t < ATTACK:
        envelope = t / ATTACK
    else:
        envelope = math.exp(-(t - ATTACK) / tau)
    # Bring the tail smoothly to zero so the note never stops abruptly.
    tail = 0.02
    if ring - t < tail:
        envelope *= (ring - t) / tail
    value = 0.0
    for k, weight in PARTIALS:
        value += weight * math.sin(2.0 * math.pi * freq * k * t)
    return envelope * value / sum(w for _, w in PARTIALS)


def synthesise():
    count = int(round(LENGTH * RATE))
    fade = int(round(EDGE_FADE * RATE))
    samples = []
    for i in range(count):
        t = i / RATE
        value = sum(note_sample(t - start, freq, ring, tau)
                    for start, freq, ring, tau in NOTES)
        if i < fade:
            value *= i / fade
        elif i >= count - fade:
            value *= (count - 1 - i) / fade
        samples.append(value)
    loudest = max(abs(v) for v in samples)
    scale = PEAK / loudest if loudest > 0.0 else 0.0
    return [int(round(v * scale * 32767)) for v in samples]


def main(argv):
    if len(argv) > 1:
        path = argv[1]
    else:
        here = os.path.dirname(os.path.abspath(__file__))
        path = os.path.join(os.path.dirname(here), "data", "APP05.WAV")
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    samples = synthesise()
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))
    print("%s  %d samples, %.2f s" % (path, len(samples), len(samples) / RATE))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
