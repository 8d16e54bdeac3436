#!/usr/bin/env python3
"""Writes the drum game's three songs as Standard MIDI files (data/rhythm/<id>.mid).

Channel 10 holds the drum kit; its kick (36), snare (38), closed hat (42) and crash (49) are the charted
lanes, the side stick (37) counts in and is not charted. The chart's hand-placed swipes, holds and
counters are struck on drums no lane charts (ride 51, second crash 57), so each is heard. Channels 1 and 2
carry a bass and chords.
Run from the repository root; prints each song's length and charted note count.
"""
import struct

TPQ = 480
KICK, STICK, SNARE, HAT, CRASH = 36, 37, 38, 42, 49
RIDE, CRASH2 = 51, 57
# Per song: the uncharted strokes under data/rhythm/<id>.json's hand-placed notes, (key, seconds, velocity).
HAND_STROKES = {
    "easy": [(CRASH2, 7.55, 100), (CRASH2, 12.6, 100), (RIDE, 17.4, 90), (RIDE, 17.8, 90), (RIDE, 18.2, 90)],
}
CHORDS = [(48, [60, 64, 67]), (45, [57, 60, 64]), (41, [57, 60, 65]), (43, [55, 59, 62])]  # C Am F G


def var(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.append(0x80 | (n & 0x7F))
        n >>= 7
    return bytes(reversed(out))


def track(events):
    events.sort(key=lambda e: (e[0], e[1]))
    data, now = b"", 0
    for tick, _, body in events:
        data += var(tick - now) + body
        now = tick
    data += var(0) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(data)) + data


def note(events, channel, key, start, length, velocity=100):
    events.append((start, 1, bytes([0x90 | channel, key, velocity])))
    events.append((start + length, 0, bytes([0x80 | channel, key, 0])))


def song(bpm, bars, pattern, strokes=(), count_in=2):
    """pattern(bar, beat_in_eighths) -> list of drum keys struck; bars of 4/4 after the count-in."""
    meta = [(0, 0, b"\xff\x51\x03" + struct.pack(">I", 60_000_000 // bpm)[1:]),
            (0, 0, b"\xff\x58\x04\x04\x02\x18\x08")]
    band = [(0, 0, bytes([0xC0, 33])), (0, 0, bytes([0xC1, 4]))]
    drums = []
    bar_ticks, eighth = 4 * TPQ, TPQ // 2
    for beat in range(4 * count_in):
        note(drums, 9, STICK, beat * TPQ, TPQ // 4, 70 if beat % 4 else 100)
    charted = 0
    for bar in range(bars):
        at = (count_in + bar) * bar_ticks
        root, chord = CHORDS[bar % 4]
        for beat in range(4):
            note(band, 0, root - 12 + (7 if beat == 2 else 0), at + beat * TPQ, TPQ - 40, 90)
        for key in chord:
            note(band, 1, key, at, bar_ticks - 60, 60)
        for step in range(8):
            for key in pattern(bar, step):
                note(drums, 9, key, at + step * eighth, eighth // 2, 110)
                charted += 1
    for key, seconds, velocity in strokes:
        note(drums, 9, key, round(seconds * bpm * TPQ / 60), TPQ // 4, velocity)
    end = (count_in + bars) * bar_ticks
    note(drums, 9, CRASH, end, TPQ, 110)
    charted += 1
    for key in CHORDS[0][1]:
        note(band, 1, key, end, 2 * TPQ, 70)
    note(band, 0, CHORDS[0][0] - 12, end, 2 * TPQ, 90)
    tail = end + 4 * TPQ  # two beats of ring-out after the last chord
    meta.append((tail, 0, b"\xff\x01\x00"))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, 3, TPQ)
    data = header + track(meta) + track(band) + track(drums)
    return data, tail * 60.0 / (bpm * TPQ), charted


def easy(bar, step):
    keys = []
    if step == 0:
        keys.append(CRASH if bar == 0 else KICK)
    if step == 4:
        keys.append(SNARE)
    if step == 6 and bar % 2 == 1:
        keys.append(HAT)
    return keys


def medium(bar, step):
    keys = []
    if step in (0, 4):
        keys.append(CRASH if bar % 4 == 0 and step == 0 else KICK)
    if step in (2, 6):
        keys.append(SNARE)
    if step in (1, 5) and bar % 2 == 1:
        keys.append(HAT)
    return keys


def hard(bar, step):
    keys = []
    if step % 2 == 1:
        keys.append(HAT)
    if step in (0, 4) or (step == 6 and bar % 2 == 1):
        keys.append(CRASH if bar % 4 == 0 and step == 0 else KICK)
    if step in (2, 6) and not (step == 6 and bar % 2 == 1):
        keys.append(SNARE)
    if bar % 4 == 3 and step == 5:
        keys.append(CRASH)
    return keys


for name, bpm, bars, pattern in (("easy", 100, 8, easy), ("medium", 120, 12, medium), ("hard", 140, 16, hard)):
    data, seconds, charted = song(bpm, bars, pattern, HAND_STROKES.get(name, ()))
    with open(f"data/rhythm/{name}.mid", "wb") as out:
        out.write(data)
    print(f"{name}: {seconds:.3f} s, {charted} charted notes")
