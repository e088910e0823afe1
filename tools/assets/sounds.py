"""Synthesised sound effects, the default alarm tone and the other alarm tones.

Every sound is computed from fixed parameters (no randomness, no sample
files), written as 16-bit mono WAV and encoded to Ogg Vorbis with oggenc using
a fixed stream serial number, so that two runs give the same bytes.
"""

import math
import os
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100


def _time(seconds):
    return np.arange(int(round(seconds * RATE))) / RATE


def _envelope(n, attack, release):
    """Linear attack, exponential decay to silence over the whole length."""
    t = np.arange(n) / RATE
    env = np.exp(-t / release)
    a = max(1, int(attack * RATE))
    env[:a] *= np.linspace(0.0, 1.0, a)
    # Fade the last 5 ms so no note ends in a click.
    f = min(n, int(0.005 * RATE))
    env[n - f:] *= np.linspace(1.0, 0.0, f)
    return env


def _bell(freq, seconds, release, partials=((1.0, 1.0), (2.0, 0.35), (3.0, 0.12), (4.2, 0.06))):
    """A soft marimba-like tone: a few partials, the high ones dying faster."""
    t = _time(seconds)
    tone = np.zeros_like(t)
    for ratio, gain in partials:
        tone += gain * np.sin(2 * math.pi * freq * ratio * t) * np.exp(-t * (ratio - 1.0) * 3.0)
    return tone * _envelope(len(t), 0.004, release)


def _sweep(f0, f1, seconds, release):
    t = _time(seconds)
    # Exponential glide from f0 to f1; phase is the integral of the frequency.
    k = math.log(f1 / f0) / seconds
    phase = 2 * math.pi * f0 * (np.exp(k * t) - 1.0) / k
    tone = np.sin(phase) + 0.25 * np.sin(2 * phase)
    return tone * _envelope(len(t), 0.003, release)


def _mix(length, notes, loop=False):
    """Places (start seconds, samples) into a buffer; with loop the tails wrap around."""
    out = np.zeros(int(round(length * RATE)))
    for start, samples in notes:
        i = int(round(start * RATE))
        end = i + len(samples)
        if loop:
            idx = np.arange(i, end) % len(out)
            np.add.at(out, idx, samples)
        else:
            end = min(end, len(out))
            out[i:end] += samples[: end - i]
    return out


def _normalise(samples, peak):
    top = np.max(np.abs(samples))
    return samples if top == 0 else samples * (peak / top)


def _note(midi):
    return 440.0 * 2 ** ((midi - 69) / 12)


def normal():
    """The default alarm: a bright, friendly two-bar marimba figure that loops seamlessly."""
    beat = 0.25
    # C major pentatonic figure, bar 1 rising, bar 2 answering.
    figure = [72, 76, 79, 84, 79, 76, 79, 76,
              74, 77, 81, 86, 81, 77, 79, 72]
    notes = []
    for i, m in enumerate(figure):
        notes.append((i * beat, 0.55 * _bell(_note(m), 0.9, 0.22)))
        if i % 4 == 0:
            # A soft low octave on each downbeat gives the loop a pulse.
            notes.append((i * beat, 0.35 * _bell(_note(m - 24), 1.0, 0.35)))
    return _normalise(_mix(len(figure) * beat, notes, loop=True), 0.8)


def tic():
    """Picker detent: a very short, dry wooden tick."""
    t = _time(0.035)
    tone = np.sin(2 * math.pi * 1800 * t) + 0.5 * np.sin(2 * math.pi * 3100 * t)
    return _normalise(tone * _envelope(len(t), 0.0005, 0.006), 0.6)


def button():
    """Button press: a soft round pop."""
    return _normalise(_sweep(900, 520, 0.08, 0.025), 0.6)


def changed():
    """An entry was changed: two notes up a fourth."""
    notes = [(0.0, _bell(_note(76), 0.5, 0.12)), (0.09, _bell(_note(81), 0.6, 0.18))]
    return _normalise(_mix(0.7, notes), 0.75)


def done():
    """A new entry was saved: a rising major arpeggio ending on the octave."""
    notes = [(0.0, _bell(_note(72), 0.5, 0.12)), (0.08, _bell(_note(76), 0.5, 0.12)),
             (0.16, _bell(_note(79), 0.5, 0.14)), (0.24, _bell(_note(84), 0.8, 0.25))]
    return _normalise(_mix(1.0, notes), 0.8)


def mon_delete():
    """An entry was deleted: a falling glide with a low closing note."""
    notes = [(0.0, 0.8 * _sweep(700, 220, 0.28, 0.12)), (0.2, 0.6 * _bell(_note(55), 0.4, 0.1))]
    return _normalise(_mix(0.65, notes), 0.75)


def mon_slotChoice():
    """The editor opens: a quick rising bloop."""
    notes = [(0.0, _sweep(300, 900, 0.18, 0.08)), (0.12, 0.6 * _bell(_note(84), 0.35, 0.09))]
    return _normalise(_mix(0.5, notes), 0.75)


SOUNDS = {
    "normal.ogg": normal,
    "tic.ogg": tic,
    "changed.ogg": changed,
    "done.ogg": done,
    "button.ogg": button,
    "mon_delete.ogg": mon_delete,
    "mon_slotChoice.ogg": mon_slotChoice,
}


def tone_sunrise():
    """A gentle wake-up: a slow rising arpeggio in F major that loops."""
    beat = 0.3
    figure = [65, 69, 72, 77, 72, 69, 72, 81]
    notes = [(i * beat, 0.6 * _bell(_note(m), 1.2, 0.4)) for i, m in enumerate(figure)]
    notes.append((0.0, 0.3 * _bell(_note(53), 2.0, 0.8)))
    return _normalise(_mix(len(figure) * beat, notes, loop=True), 0.8)


def tone_chime():
    """Tower chimes: four long bells with rich partials, then a rest."""
    partials = ((1.0, 1.0), (2.0, 0.5), (2.76, 0.3), (5.4, 0.12))
    figure = [76, 72, 74, 67]
    notes = [(i * 0.6, _bell(_note(m), 2.0, 0.7, partials)) for i, m in enumerate(figure)]
    return _normalise(_mix(3.6, notes, loop=True), 0.8)


def tone_beeper():
    """A classic alarm clock: four quick beeps, a pause, again."""
    t = _time(0.09)
    beep = np.sin(2 * math.pi * 2000 * t) + 0.3 * np.sin(2 * math.pi * 4000 * t)
    beep = beep * _envelope(len(t), 0.002, 1.0)
    notes = [(i * 0.16, 0.7 * beep) for i in range(4)]
    return _normalise(_mix(1.2, notes, loop=True), 0.7)


# Alarm tones besides the default, offered in the sound list; their serial
# numbers follow the effects' so that adding one leaves the others' bytes alone.
TONES = {
    "tone_sunrise.ogg": tone_sunrise,
    "tone_chime.ogg": tone_chime,
    "tone_beeper.ogg": tone_beeper,
}


def write_wav(path, samples):
    pcm = np.clip(np.round(samples * 32767), -32768, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(pcm.tobytes())


def encode_ogg(samples, out_path, serial):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        write_wav(wav, samples)
        subprocess.run(["oggenc", "-Q", "-q", "5", "-s", str(serial), "-o", out_path, wav], check=True)


def build(out_dir, names=None):
    """Writes every sound into out_dir/mp3/; returns the written paths."""
    folder = os.path.join(out_dir, "mp3")
    os.makedirs(folder, exist_ok=True)
    written = []
    made = [(name, SOUNDS[name]) for name in sorted(SOUNDS)] + [(name, TONES[name]) for name in sorted(TONES)]
    for serial, (name, make) in enumerate(made, start=1):
        if names is not None and name not in names:
            continue
        path = os.path.join(folder, name)
        encode_ogg(make(), path, serial)
        written.append(path)
    return written
