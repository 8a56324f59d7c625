#!/usr/bin/env python3
"""Compares what the window sent to the sound device (raw 16-bit mono at
44100 Hz) with the headless run's WAV of the same tune, over the first
SECONDS of sound. Usage: compare_sound.py DEVICE.raw HEADLESS.wav SECONDS

Both are cut into runs of tone and of silence, from their first sample of
sound on. The window's clock starts the tune at another fraction of a
sample, so each run may end a sample earlier or later; beyond that the runs
must agree: the same lengths, the same places, the same pitch."""
import array
import sys
import wave

RATE = 44100


def samples_of_raw(path):
    v = array.array("h")
    with open(path, "rb") as f:
        v.frombytes(f.read())
    return v


def samples_of_wav(path):
    with wave.open(path) as w:
        if (w.getnchannels(), w.getsampwidth(), w.getframerate()) != (1, 2, RATE):
            sys.exit("compare_sound.py: %s is not 16-bit mono at %d Hz" % (path, RATE))
        v = array.array("h")
        v.frombytes(w.readframes(w.getnframes()))
        return v


def runs(v, seconds):
    """(is_tone, start, length, rising_edges) from the first sound, over `seconds`."""
    start = next((i for i, x in enumerate(v) if x != 0), None)
    if start is None:
        return []
    end = min(len(v), start + int(seconds * RATE))
    out = []
    i = start
    while i < end:
        tone = v[i] != 0
        j, rises = i, 0
        while j < end and (v[j] != 0) == tone:
            rises += j > i and v[j - 1] < 0 < v[j]
            j += 1
        out.append((tone, i - start, j - i, rises))
        i = j
    return out[:-1]  # the last run is cut off by the window of comparison


def main():
    got = runs(samples_of_raw(sys.argv[1]), float(sys.argv[3]))
    want = runs(samples_of_wav(sys.argv[2]), float(sys.argv[3]))
    if len(want) < 4:
        sys.exit("compare_sound.py: the headless run has hardly any sound in that time")
    problems = []
    for k, (w, g) in enumerate(zip(want, got)):
        what = "tone" if w[0] else "silence"
        if w[0] != g[0]:
            problems.append("run %d: %s in the headless run, not in the window" % (k, what))
            break
        if abs(w[1] - g[1]) > 1 or abs(w[2] - g[2]) > 2:
            problems.append("run %d (%s): at %d for %d samples, headless at %d for %d"
                            % (k, what, g[1], g[2], w[1], w[2]))
        if w[0] and abs(w[3] - g[3]) > 1:
            problems.append("run %d: %d periods, headless %d" % (k, g[3], w[3]))
    if len(got) < len(want):
        problems.append("the window played %d runs, the headless run %d" % (len(got), len(want)))
    for p in problems[:10]:
        print(p)
    if problems:
        sys.exit(1)
    print("%d runs of tone and silence agree" % len(want))


main()
