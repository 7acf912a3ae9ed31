#!/usr/bin/env python3
"""Synthesises the cockpit's 23 placeholder sounds as PCM WAV files.

Each sound is recognisable for what it stands for (a click, a two-tone
chime, a gong, a bell, a klaxon, a rattle, spoken-style calls, a hum, power
coming and going, air-conditioning hiss, airbrake rumble) and is written in the
rate, channel count and sample width the module's sound table gives. Loops are
built to wrap without a click. Output is deterministic: the committed files
are what this script writes, so a build never needs to run it.

    tests/tools/make_sounds.py [OUTPUT-DIR]      (default: resources/sounds)
"""

import math
import os
import random
import struct
import sys

TAU = 2.0 * math.pi


# ---------------------------------------------------------------- building blocks

def silence(rate, seconds):
    return [0.0] * int(round(rate * seconds))


def tone(rate, seconds, partials, decay=None, phase=0.0):
    """Sum of (frequency, amplitude[, decay per second]) partials."""
    n = int(round(rate * seconds))
    out = [0.0] * n
    for p in partials:
        f, a = p[0], p[1]
        d = p[2] if len(p) > 2 else (decay or 0.0)
        w = TAU * f / rate
        for i in range(n):
            out[i] += a * math.sin(w * i + phase) * math.exp(-d * i / rate)
    return out


def noise(rate, seconds, rng):
    return [rng.uniform(-1.0, 1.0) for _ in range(int(round(rate * seconds)))]


def lowpass(x, rate, cutoff):
    a = 1.0 - math.exp(-TAU * cutoff / rate)
    y, out = 0.0, []
    for v in x:
        y += a * (v - y)
        out.append(y)
    return out


def highpass(x, rate, cutoff):
    low = lowpass(x, rate, cutoff)
    return [a - b for a, b in zip(x, low)]


def resonator(x, rate, freq, bandwidth):
    """Two-pole band-pass around `freq`."""
    r = math.exp(-math.pi * bandwidth / rate)
    a1 = -2.0 * r * math.cos(TAU * freq / rate)
    a2 = r * r
    g = 1.0 - r
    y1 = y2 = 0.0
    out = []
    for v in x:
        y = g * v - a1 * y1 - a2 * y2
        y2, y1 = y1, y
        out.append(y)
    return out


def envelope(x, rate, attack, release):
    n = len(x)
    a = max(1, int(rate * attack))
    r = max(1, int(rate * release))
    out = list(x)
    for i in range(min(a, n)):
        out[i] *= i / a
    for i in range(min(r, n)):
        out[n - 1 - i] *= i / r
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    out = [0.0] * n
    for t in tracks:
        for i, v in enumerate(t):
            out[i] += v
    return out


def place(track, rate, at, sound):
    start = int(round(rate * at))
    for i, v in enumerate(sound):
        if start + i < len(track):
            track[start + i] += v
    return track


def normalise(x, peak=0.8):
    top = max((abs(v) for v in x), default=0.0)
    return [v * peak / top for v in x] if top > 0 else x


def seamless(x, rate, fade=0.04):
    """Makes a loop wrap without a step: the tail is cross-faded into the head."""
    f = int(rate * fade)
    body = x[: len(x) - f]
    for i in range(f):
        w = i / f
        body[i] = body[i] * w + x[len(x) - f + i] * (1.0 - w)
    return body


def stereo(left, right):
    return [left, right]


def widen(x, rate, delay_s=0.0007):
    """A mono sound spread to two channels by a small delay."""
    d = int(rate * delay_s)
    right = [0.0] * d + x[: len(x) - d]
    return stereo(x, right)


# ------------------------------------------------------------ spoken-style calls

# Vowel formants (F1, F2, F3) in Hz.
VOWELS = {
    "ei": (500, 1900, 2600), "i": (300, 2300, 3000), "o": (570, 900, 2400),
    "a": (700, 1220, 2600), "u": (320, 900, 2300), "uh": (640, 1200, 2400),
    "ai": (750, 1250, 2500), "ae": (700, 1700, 2500), "oo": (450, 1000, 2300),
}


def voiced(rate, seconds, f0a, f0b, vowel_a, vowel_b, rng):
    n = int(round(rate * seconds))
    src, phase = [], 0.0
    for i in range(n):
        t = i / max(1, n - 1)
        f0 = f0a + (f0b - f0a) * t
        phase += f0 / rate
        if phase >= 1.0:
            phase -= 1.0
        # A glottal pulse: a falling sawtooth with a little breath.
        src.append((1.0 - 2.0 * phase) + 0.05 * rng.uniform(-1, 1))
    fa, fb = VOWELS[vowel_a], VOWELS[vowel_b]
    out = [0.0] * n
    half = n // 2
    for k, (amp, bw) in enumerate(((1.0, 90), (0.6, 110), (0.3, 160))):
        for part, (lo, hi) in enumerate(((0, half), (half, n))):
            f = (fa[k] * 0.7 + fb[k] * 0.3) if part == 0 else (fa[k] * 0.3 + fb[k] * 0.7)
            seg = resonator(src[lo:hi], rate, min(f, rate * 0.45), bw)
            for i, v in enumerate(seg):
                out[lo + i] += amp * v
    return envelope(out, rate, 0.02, 0.04)


def fricative(rate, seconds, cutoff, rng, amp=0.35):
    return envelope([amp * v for v in highpass(noise(rate, seconds, rng), rate, cutoff)], rate, 0.01, 0.01)


def burst(rate, rng, amp=0.5):
    return envelope([amp * v for v in noise(rate, 0.012, rng)], rate, 0.001, 0.008)


def nasal(rate, seconds, f0):
    return envelope(tone(rate, seconds, [(f0, 0.25), (2 * f0, 0.1), (250, 0.15)]), rate, 0.01, 0.02)


def speak(rate, parts, seed):
    rng = random.Random(seed)
    out = []
    for p in parts:
        kind = p[0]
        if kind == "v":
            _, dur, f0a, f0b, va, vb = p
            out += voiced(rate, dur, f0a, f0b, va, vb, rng)
        elif kind == "f":
            out += fricative(rate, p[1], p[2], rng)
        elif kind == "b":
            out += burst(rate, rng)
        elif kind == "n":
            out += nasal(rate, p[1], p[2])
        else:
            out += silence(rate, p[1])
    return normalise(out, 0.9)


# -------------------------------------------------------------------- the sounds

def click(rate):
    rng = random.Random(1)
    tick = [v * math.exp(-i / (rate * 0.0015)) for i, v in enumerate(noise(rate, 0.01, rng))]
    ring = tone(rate, 0.03, [(2600, 0.6, 180.0), (4100, 0.3, 260.0)])
    snap = mix(tick, ring)
    out = silence(rate, 0.075)
    place(out, rate, 0.002, snap)
    place(out, rate, 0.028, [0.4 * v for v in snap])
    return [normalise(envelope(out, rate, 0.0005, 0.01))]


def chime(rate, fundamental):
    partials = [(fundamental, 1.0, 3.5), (2.0 * fundamental, 0.35, 5.0), (3.01 * fundamental, 0.12, 8.0)]
    return [normalise(envelope(tone(rate, 0.7, partials), rate, 0.003, 0.05))]


def gong(rate):
    base = 330.0
    ratios = ((1.0, 1.0, 2.2), (1.47, 0.7, 2.8), (2.09, 0.5, 3.5), (2.56, 0.35, 4.0), (3.13, 0.25, 5.0))
    left = tone(rate, 1.0, [(base * r, a, d) for r, a, d in ratios])
    right = tone(rate, 1.0, [(base * r * 1.003, a, d) for r, a, d in ratios])
    return [normalise(envelope(left, rate, 0.004, 0.08)), normalise(envelope(right, rate, 0.004, 0.08))]


def square_ish(rate, seconds, freq, harmonics=7):
    return tone(rate, seconds, [(freq * k, 1.0 / k) for k in range(1, harmonics * 2, 2)])


def stall_klaxon(rate):
    # 400 and 500 Hz both fit 0.5 s exactly: the loop wraps on a whole period.
    buzz = mix(square_ish(rate, 0.5, 400.0), [0.7 * v for v in square_ish(rate, 0.5, 500.0)])
    pulse = [0.6 + 0.4 * math.sin(TAU * 8.0 * i / rate) ** 2 for i in range(len(buzz))]
    return [normalise([a * b for a, b in zip(buzz, pulse)])]


def fire_bell(rate):
    loop = 0.5
    strike = tone(rate, 0.0625, [(1000.0, 1.0, 30.0), (2400.0, 0.5, 45.0), (3680.0, 0.25, 60.0)])
    out = silence(rate, loop)
    for k in range(8):
        place(out, rate, k * 0.0625, strike)
    # The bell keeps ringing under the striker.
    out = mix(out, tone(rate, loop, [(1000.0, 0.25), (2400.0, 0.1)]))
    out = normalise(out)
    return widen(out, rate)


def brakes(rate):
    rng = random.Random(7)
    rumble = lowpass(lowpass(noise(rate, 0.54, rng), rate, 300.0), rate, 600.0)
    hiss = [0.15 * v for v in highpass(noise(rate, 0.54, rng), rate, 2500.0)]
    return [normalise(seamless(mix([4.0 * v for v in rumble], hiss), rate))]


def rattle(rate):
    rng = random.Random(11)
    clack = mix([v * math.exp(-i / (rate * 0.002)) for i, v in enumerate(noise(rate, 0.012, rng))],
                tone(rate, 0.012, [(1400.0, 0.5, 300.0)]))
    out = silence(rate, 0.32)
    for k in range(8):
        place(out, rate, k * 0.04, clack)
    return [normalise(out)]


def gear_horn(rate):
    # 450 and 600 Hz both fit 0.4 s exactly.
    return [normalise(mix(square_ish(rate, 0.4, 450.0, 4), [0.8 * v for v in square_ish(rate, 0.4, 600.0, 4)]))]


def metal_clank(rate):
    rng = random.Random(13)
    thump = lowpass([v * math.exp(-i / (rate * 0.01)) for i, v in enumerate(noise(rate, 0.05, rng))], rate, 400.0)
    ring = tone(rate, 0.25, [(2100.0, 0.6, 25.0), (3430.0, 0.45, 30.0), (5210.0, 0.3, 40.0), (7020.0, 0.15, 60.0)])
    return [normalise(envelope(mix([3.0 * v for v in thump], ring), rate, 0.0005, 0.03))]


def hiss_noise(rate, seconds, rng):
    return resonator(highpass(noise(rate, seconds, rng), rate, 400.0), rate, 1800.0, 2500.0)


def aircond(rate):
    rng = random.Random(17)
    left = seamless(hiss_noise(rate, 0.54, rng), rate)
    right = seamless(hiss_noise(rate, 0.54, rng), rate)
    return [normalise(left, 0.6), normalise(right, 0.6)]


def aircond_ramp(rate, rising):
    rng = random.Random(19 if rising else 23)
    seconds = 0.6
    chans = []
    for _ in range(2):
        h = hiss_noise(rate, seconds, rng)
        n = len(h)
        ramp = [(i / n if rising else 1.0 - i / n) ** 1.5 for i in range(n)]
        chans.append(normalise([a * b for a, b in zip(h, ramp)], 0.6))
    return chans


def hum_partials():
    return [(400.0, 1.0), (800.0, 0.35), (1200.0, 0.2), (2000.0, 0.05)]


def elec_hum(rate):
    rng = random.Random(29)
    body = tone(rate, 0.5, hum_partials())
    hiss = seamless([0.02 * v for v in noise(rate, 0.54, rng)], rate)
    out = normalise(mix(body, hiss), 0.5)
    return widen(out, rate, 0.0)


def power_sweep(rate, rising):
    seconds = 0.8
    n = int(rate * seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / n
        s = t if rising else 1.0 - t
        f = 60.0 + 340.0 * s * s
        phase += f / rate
        amp = (0.2 + 0.8 * s) if rising else s
        v = sum(a * math.sin(TAU * phase * (h / 400.0)) for h, a in hum_partials())
        out.append(amp * v)
    out = normalise(envelope(out, rate, 0.01, 0.03), 0.5)
    return widen(out, rate, 0.0)


def airbrake_rumble(rate):
    rng = random.Random(31)
    chans = []
    for _ in range(2):
        body = lowpass(lowpass(noise(rate, 0.54, rng), rate, 180.0), rate, 400.0)
        body = seamless(body, rate)
        # Buffeting at 6 Hz: three whole cycles per loop.
        buffet = [0.7 + 0.3 * math.sin(TAU * 6.0 * i / rate) for i in range(len(body))]
        chans.append(normalise([a * b for a, b in zip(body, buffet)], 0.7))
    return chans


SPEECH = {
    "V80KTS": [("v", 0.16, 130, 125, "ei", "i"), ("b",), ("v", 0.12, 125, 115, "i", "i"), ("s", 0.05),
               ("n", 0.05, 110), ("v", 0.16, 115, 95, "o", "o"), ("b",), ("f", 0.1, 3500)],
    "V1KTS": [("f", 0.05, 1500), ("v", 0.2, 135, 120, "i", "i"), ("s", 0.06),
              ("v", 0.22, 125, 95, "uh", "uh"), ("n", 0.07, 95)],
    "VRKTS": [("v", 0.16, 130, 125, "o", "oo"), ("b",), ("v", 0.22, 125, 95, "ei", "i"), ("b",)],
    "GPWSGLIDESLOPE": [("b",), ("v", 0.24, 140, 125, "ai", "i"), ("b",), ("s", 0.04), ("f", 0.08, 4000),
                       ("v", 0.24, 125, 100, "o", "oo"), ("b",)],
    "GPWSPULLUP": [("b",), ("v", 0.2, 165, 155, "oo", "oo"), ("n", 0.05, 150), ("s", 0.04),
                   ("v", 0.22, 160, 130, "uh", "uh"), ("b",)],
    "ALTRE": [("v", 0.14, 140, 135, "ae", "ae"), ("n", 0.04, 130), ("b",), ("v", 0.1, 135, 130, "i", "i"),
              ("b",), ("v", 0.2, 130, 105, "u", "u"), ("b",)],
}


def speech(name):
    def make(rate):
        return [speak(rate, SPEECH[name], seed=len(name))]
    return make


# name: (rate, channels, bits, synthesiser)
SOUNDS = {
    "CLICK": (22050, 1, 16, click),
    "HI": (22050, 1, 16, lambda r: chime(r, 932.0)),
    "LO": (22050, 1, 16, lambda r: chime(r, 740.0)),
    "GONGMONO": (44100, 2, 16, gong),
    "KLAXONCONT": (24000, 1, 16, stall_klaxon),
    "SONNERIE": (44100, 2, 16, fire_bell),
    "BRAKESSND": (22050, 1, 8, brakes),
    "CRECELLE": (22050, 1, 16, rattle),
    "KLAXONGEAR": (22050, 1, 16, gear_horn),
    "CACHEMETAL": (44100, 1, 16, metal_clank),
    "V80KTS": (11025, 1, 8, speech("V80KTS")),
    "V1KTS": (11025, 1, 8, speech("V1KTS")),
    "VRKTS": (11025, 1, 8, speech("VRKTS")),
    "AIRCOND": (48000, 2, 16, aircond),
    "AIRCONDENT": (48000, 2, 16, lambda r: aircond_ramp(r, True)),
    "AIRCONDSORT": (48000, 2, 16, lambda r: aircond_ramp(r, False)),
    "GPWSGLIDESLOPE": (11025, 1, 8, speech("GPWSGLIDESLOPE")),
    "GPWSPULLUP": (11025, 1, 8, speech("GPWSPULLUP")),
    "ALTRE": (11025, 1, 8, speech("ALTRE")),
    "ELECMID": (44100, 2, 16, elec_hum),
    "ELECENT": (44100, 2, 16, lambda r: power_sweep(r, True)),
    "ELECSORT": (44100, 2, 16, lambda r: power_sweep(r, False)),
    "AIRBRAKESSND": (44100, 2, 16, airbrake_rumble),
}


def encode(channels, bits):
    n = min(len(c) for c in channels)
    out = bytearray()
    for i in range(n):
        for c in channels:
            v = max(-1.0, min(1.0, c[i]))
            if bits == 8:
                out.append(int(round(128 + v * 127)))
            else:
                out += struct.pack("<h", int(round(v * 32767)))
    return bytes(out)


def riff_wave(rate, channels, bits, data):
    """A RIFF/WAVE image: a 16-byte PCM "fmt " chunk, then "data", padded to even length."""
    block = channels * bits // 8
    fmt = struct.pack("<HHIIHH", 1, channels, rate, rate * block, block, bits)
    pad = b"\x00" if len(data) % 2 else b""
    body = b"WAVE" + b"fmt " + struct.pack("<I", len(fmt)) + fmt + b"data" + struct.pack("<I", len(data)) + data + pad
    return b"RIFF" + struct.pack("<I", len(body)) + body


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources", "sounds")
    os.makedirs(out_dir, exist_ok=True)
    for name, (rate, channels, bits, make) in SOUNDS.items():
        chans = make(rate)
        if len(chans) != channels:
            raise SystemExit(f"{name}: made {len(chans)} channels, needs {channels}")
        with open(os.path.join(out_dir, name + ".wav"), "wb") as f:
            f.write(riff_wave(rate, channels, bits, encode(chans, bits)))


if __name__ == "__main__":
    main()
