#!/usr/bin/python3
"""Synthesises the interface sounds in assets/sounds/: soft mallet notes in D major."""

import math
import struct
import wave
from pathlib import Path
from typing import NamedTuple

SOUNDS = Path(__file__).resolve().parent.parent / "assets" / "sounds"
RATE = 44100
ATTACK = 0.003
# Frequency ratio and level. Higher partials die sooner, as in a wooden bar.
PARTIALS = ((1, 1.0), (2, 0.16), (4, 0.06))


class Note(NamedTuple):
    hertz: float
    start: float
    length: float


# Peak level and notes. Moves are heard all the time, so they are the quietest.
SCORES = {
    "nav1": (0.20, [Note(587.33, 0, 0.07)]),
    "nav2": (0.20, [Note(659.26, 0, 0.07)]),
    "nav3": (0.20, [Note(739.99, 0, 0.07)]),
    "enter": (0.30, [Note(587.33, 0, 0.12), Note(880.00, 0.055, 0.19)]),
    "back": (0.26, [Note(587.33, 0, 0.10), Note(440.00, 0.055, 0.15)]),
}


def level(note, time):
    """The note's signal. It begins and ends at zero, so it never clicks."""
    time -= note.start
    if not 0 <= time < note.length:
        return 0.0
    progress = time / note.length
    tone = sum(
        gain * math.exp(-3 * ratio * progress) * math.sin(math.tau * note.hertz * ratio * time)
        for ratio, gain in PARTIALS
    )
    return tone * min(time / ATTACK, 1) * (1 - progress)


def write_sound(path, peak, notes):
    frames = math.ceil(RATE * max(note.start + note.length for note in notes))
    signal = [sum(level(note, frame / RATE) for note in notes) for frame in range(frames)]
    scale = 32767 * peak / max(map(abs, signal))
    with wave.open(str(path), "wb") as file:
        file.setnchannels(1)
        file.setsampwidth(2)
        file.setframerate(RATE)
        file.writeframes(struct.pack(f"<{frames}h", *(round(value * scale) for value in signal)))


def main():
    SOUNDS.mkdir(parents=True, exist_ok=True)
    for name, (peak, notes) in SCORES.items():
        write_sound(SOUNDS / f"{name}.wav", peak, notes)


if __name__ == "__main__":
    main()
