#!/usr/bin/python3
"""Synthesise the game's sound effects and its background music loop.

Usage: gen_sound.py <assets dir>

Effects are written as 16-bit mono WAV at 44.1 kHz, normalised to the same
loudness (RMS) with a peak ceiling. The music is rendered as an exact number of
bars, so its end meets its start; notes that ring past the end wrap round to
the beginning, which makes the loop seamless, and it is encoded with oggenc.
"""
import os
import subprocess
import sys
import tempfile
import wave

import numpy as np

RATE = 44100
EFFECT_RMS = 0.16  # about -16 dBFS
PEAK = 0.89
MUSIC_RMS = 0.11  # music sits under the effects


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


def env(n, attack, decay, curve=4.0):
    """Linear attack then exponential-ish decay over n samples."""
    t = np.arange(n) / RATE
    a = np.clip(t / max(attack, 1e-4), 0, 1)
    d = np.exp(-curve * np.clip(t - attack, 0, None) / max(decay, 1e-4))
    return a * d


def tone(freq, seconds, attack=0.004, decay=0.2, harmonics=(1.0,), curve=4.0, glide=None):
    t = t_axis(seconds)
    if glide is not None:
        f = freq * (glide / freq) ** (t / seconds)
        phase = 2 * np.pi * np.cumsum(f) / RATE
    else:
        phase = 2 * np.pi * freq * t
    y = sum(a * np.sin(phase * (k + 1)) for k, a in enumerate(harmonics))
    return y * env(len(t), attack, decay, curve)


def noise(seconds, seed):
    return np.random.default_rng(seed).uniform(-1, 1, int(RATE * seconds))


def lowpass(x, cutoff):
    a = np.exp(-2 * np.pi * cutoff / RATE)
    y = np.empty_like(x)
    acc = 0.0
    for i, v in enumerate(x):
        acc = (1 - a) * v + a * acc
        y[i] = acc
    return y


def at(total, parts):
    """Mix (start seconds, signal) parts into a buffer of `total` seconds."""
    out = np.zeros(int(RATE * total))
    for start, sig in parts:
        i = int(RATE * start)
        n = min(len(sig), len(out) - i)
        out[i:i + n] += sig[:n]
    return out


def normalise(x, rms):
    x = x - np.mean(x)
    cur = np.sqrt(np.mean(x ** 2))
    if cur > 0:
        x = x * (rms / cur)
    # A soft limiter keeps loudness matched when a sharp transient (a click,
    # a crack) would otherwise force the whole sound down.
    for _ in range(4):
        if np.max(np.abs(x)) <= PEAK:
            break
        x = PEAK * np.tanh(x / PEAK)
        x = x * (rms / np.sqrt(np.mean(x ** 2)))
    return np.clip(x, -PEAK, PEAK)


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    n_in, n_out = int(RATE * fade_in), int(RATE * fade_out)
    x = x.copy()
    x[:n_in] *= np.linspace(0, 1, n_in)
    x[-n_out:] *= np.linspace(1, 0, n_out)
    return x


def choose():
    """Bright glassy pluck, rising a fifth."""
    return at(0.22, [(0, tone(880, 0.2, decay=0.12, harmonics=(1, 0.35, 0.12))),
                     (0.035, 0.6 * tone(1318.5, 0.18, decay=0.1, harmonics=(1, 0.3)))])


def cancel_block():
    """Soft falling blip."""
    return tone(740, 0.2, attack=0.003, decay=0.14, harmonics=(1, 0.2), glide=440)


def delete_icon():
    """Sparkling chime: a quick major arpeggio with a shimmer on top."""
    notes = [(0.0, 1046.5), (0.05, 1318.5), (0.1, 1568.0), (0.15, 2093.0)]
    parts = [(s, tone(f, 0.35, decay=0.22, harmonics=(1, 0.25, 0.08))) for s, f in notes]
    shimmer = noise(0.3, 3) * env(int(RATE * 0.3), 0.01, 0.12)
    shimmer = shimmer - lowpass(shimmer, 5000)
    parts.append((0.05, 0.25 * shimmer))
    return at(0.5, parts)


def error():
    """Low double buzz, clearly a refusal but not harsh."""
    # Rich in harmonics so it still reads on a phone speaker, which drops the fundamental.
    buzz = lambda: tone(207.7, 0.13, attack=0.005, decay=0.16, harmonics=(1, 0.6, 0.45, 0.3, 0.2, 0.12), curve=2.0)
    return at(0.34, [(0, buzz()), (0.17, buzz())])


def refresh():
    """Rising swirl of a filtered noise sweep and a gliding tone."""
    n = noise(0.55, 5)
    t = t_axis(0.55)
    sweep = lowpass(n, 1800) * np.sin(np.pi * t / 0.55) ** 2
    gl = 0.5 * tone(300, 0.55, attack=0.05, decay=0.5, harmonics=(1, 0.3), glide=1200, curve=1.5)
    wob = 1 + 0.3 * np.sin(2 * np.pi * 14 * t)
    return (0.8 * sweep + gl) * wob


def select_bomb():
    """Metal click, then a short fuse hiss."""
    click = tone(2400, 0.03, attack=0.0005, decay=0.01, harmonics=(1, 0.5))
    hiss = noise(0.4, 9)
    hiss = (hiss - lowpass(hiss, 3000)) * env(len(hiss), 0.03, 0.3, 2.5)
    crackle = (noise(0.4, 10) > 0.985) * 0.8 * env(int(RATE * 0.4), 0.01, 0.3, 2.0)
    return at(0.45, [(0, click), (0.03, 0.6 * hiss), (0.03, crackle)])


def using_bomb():
    """A soft round boom with a low thump and a tail of rumble."""
    thump = tone(110, 0.6, attack=0.002, decay=0.3, harmonics=(1, 0.3), glide=45, curve=3.0)
    body = lowpass(noise(0.7, 11), 900) * env(int(RATE * 0.7), 0.004, 0.35, 3.0) * 2.5
    # The crack carries the blast on small speakers that cannot play the thump.
    crack = lowpass(noise(0.15, 12), 2500) * env(int(RATE * 0.15), 0.001, 0.07) * 1.6
    return at(0.75, [(0, thump), (0, body), (0, crack)])


def warning():
    """Two short alert beeps, a falling step."""
    beep = lambda f: tone(f, 0.11, attack=0.004, decay=0.09, harmonics=(1, 0.0, 0.3), curve=2.0)
    return at(0.3, [(0, beep(988)), (0.14, beep(784))])


EFFECTS = {
    "pzmChoose": choose, "pzmCancelBlock": cancel_block, "pzmDeleteicon": delete_icon,
    "error": error, "pzmRefresh": refresh, "pzmSelectbomb": select_bomb,
    "pzmUsingbomb": using_bomb, "pzmWarning": warning,
}


def write_wav(path, x, channels=1):
    data = (np.clip(x, -1, 1) * 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


# Music: a gentle, bouncy loop in C major, 100 beats per minute, 16 bars.
BPM = 100
BEAT = 60.0 / BPM
CHORDS = [("C", [60, 64, 67]), ("Am", [57, 60, 64]), ("F", [53, 57, 60]), ("G", [55, 59, 62])]
MELODY = [  # (beat in the 4-bar phrase, midi note, beats long)
    (0, 72, 1), (1, 76, 0.5), (1.5, 79, 0.5), (2, 76, 1), (3, 74, 1),
    (4, 72, 1), (5, 69, 1), (6, 72, 1.5), (7.5, 71, 0.5),
    (8, 69, 1), (9, 72, 0.5), (9.5, 77, 0.5), (10, 76, 1), (11, 72, 1),
    (12, 74, 1), (13, 71, 1), (14, 67, 1.5), (15.5, 71, 0.5),
]


def midi(n):
    return 440.0 * 2 ** ((n - 69) / 12)


def add_wrapped(buf, start, sig):
    i = int(round(start * RATE)) % len(buf)
    n = len(sig)
    first = min(n, len(buf) - i)
    buf[i:i + first] += sig[:first]
    if first < n:
        buf[:n - first] += sig[first:]


def music():
    bars = 16
    total = bars * 4 * BEAT
    n = int(round(total * RATE))
    left, right = np.zeros(n), np.zeros(n)
    for bar in range(bars):
        name, notes = CHORDS[bar % 4]
        t0 = bar * 4 * BEAT
        bass = midi(notes[0] - 12)
        for beat in (0, 2):
            sig = 0.55 * tone(bass, BEAT * 2, attack=0.01, decay=0.7, harmonics=(1, 0.4, 0.1), curve=3)
            add_wrapped(left, t0 + beat * BEAT, sig)
            add_wrapped(right, t0 + beat * BEAT, sig)
        for k in range(8):  # soft broken chord on eighth notes
            note = notes[[0, 1, 2, 1][k % 4]] + 12
            sig = 0.16 * tone(midi(note), BEAT, attack=0.005, decay=0.35, harmonics=(1, 0.2, 0.05))
            pan = 0.35 + 0.3 * (k % 2)
            add_wrapped(left, t0 + k * BEAT / 2, sig * (1 - pan))
            add_wrapped(right, t0 + k * BEAT / 2, sig * pan)
        for beat in (1, 3):  # light shaker on the off beats
            sh = noise(0.08, bar * 10 + beat)
            sh = (sh - lowpass(sh, 6000)) * env(len(sh), 0.002, 0.04) * 0.09
            add_wrapped(left, t0 + beat * BEAT + BEAT / 2, sh)
            add_wrapped(right, t0 + beat * BEAT + BEAT / 2, sh)
    phrase_beats = 16
    for rep in range(bars // 4):
        if rep == 2:
            continue  # a breathing space: the third phrase is accompaniment only
        for beat, note, length in MELODY:
            start = (rep * phrase_beats + beat) * BEAT
            sig = 0.34 * tone(midi(note), length * BEAT + 0.4, attack=0.01, decay=0.45,
                              harmonics=(1, 0.45, 0.2, 0.08), curve=3)
            vib = 1 + 0.003 * np.sin(2 * np.pi * 5 * t_axis(len(sig) / RATE))
            add_wrapped(left, start, sig * vib * 0.55)
            add_wrapped(right, start, sig * vib * 0.45)
    stereo = np.stack([left, right], axis=1)
    stereo -= stereo.mean(axis=0)
    rms = np.sqrt(np.mean(stereo ** 2))
    stereo *= MUSIC_RMS / rms
    peak = np.max(np.abs(stereo))
    if peak > PEAK:
        stereo *= PEAK / peak
    return stereo


def main(assets):
    audio = os.path.join(assets, "Audio")
    os.makedirs(audio, exist_ok=True)
    for name, make in EFFECTS.items():
        x = fade_edges(normalise(make(), EFFECT_RMS))
        write_wav(os.path.join(audio, name + ".wav"), x)
    stereo = music()
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "bgm.wav")
        write_wav(wav, stereo.reshape(-1), channels=2)
        subprocess.run(["oggenc", "-Q", "-q", "3", "--serial", "2026", "-o", os.path.join(audio, "bgm.ogg"), wav], check=True)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "assets"))
