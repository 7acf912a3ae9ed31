#!/usr/bin/env python3
"""Writes the seed corpora of the two fuzz targets.

corpus/frame_fuzzer/: operation streams for frame_fuzzer.cpp (opcode byte,
then its argument bytes; the numbering below follows the Op enum there).
corpus/wav_fuzzer/: small hand-made WAV images: the usual chunk order and
its variants, odd chunk sizes with their pad byte, short and long format
chunks, truncations and lying sizes.

Run it from anywhere; it rewrites both folders beside this script.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------- frame streams

(OP_INSTALL, OP_REMOVE, OP_INSTALL_ALL, OP_REMOVE_ALL, OP_SET_VAR, OP_SET_VAR_BITS, OP_MOUSE, OP_MOUSE_DIRECT,
 OP_HOLD, OP_FRAMES, OP_SET_TICKS, OP_TICKS_PER_FRAME, OP_MASTER_CYCLE, OP_GAUGE_SERVICE, OP_WINDOW, OP_POLICY,
 OP_NAMED, OP_CALCULATOR, OP_DRAW) = range(19)

# Indices into special_values of frame_fuzzer.cpp.
NAN, NEG_NAN, INF, NEG_INF, ZERO, NEG_ZERO, ONE, MINUS_ONE, HALF = range(9)
V_16383, V_16384, V_2P31, V_2P32, V_NEG_2P31, V_2P63, V_1E300, V_NEG_1E300, V_MAX, V_DENORM = (
    13, 14, 19, 21, 22, 25, 27, 28, 29, 32)
SPECIALS = [NAN, NEG_NAN, INF, NEG_INF, ZERO, NEG_ZERO, ONE, MINUS_ONE, HALF, V_16383, V_16384, V_2P31, V_2P32,
            V_NEG_2P31, V_2P63, V_1E300, V_NEG_1E300, V_MAX, V_DENORM]

# Mouse-flag selectors: indices into mouse_flags of frame_fuzzer.cpp.
LEFT, REPEAT, MOVE, RIGHT, LEFT_OR_MOVE, RIGHT_LEFT_MOVE, REPEAT_BIT, NO_FLAGS, ALL_FLAGS = range(9)

CATALOGUE_SELECTORS = range(0, 0xF0)   # selector % catalogue size: every catalogued variable
GAUGE_SELECTORS = range(0, 256)         # selector % gauge count: every gauge
AREA_SELECTORS = range(0, 64)           # more areas than any gauge has


def host_variable_ids():
    """Catalogued host variables by name, from the module's catalogue."""
    import re
    with open(os.path.join(HERE, '..', '..', 'contract', 'host_var_ids.h')) as f:
        text = f.read()
    table = text[text.index('host_var_catalogue[] = {'):]
    return {name: int(ident) for name, ident in re.findall(r'\{"(mv_\w+)", (\d+),', table)}


VAR = host_variable_ids()


def raw_double(x):
    return bytes([0xE0]) + struct.pack('<d', x)


def frames(n):
    """n frames, in runs of at most 32 (the most one operation runs)."""
    runs = [32] * (n // 32) + ([n % 32] if n % 32 else [])
    return b''.join(bytes([OP_FRAMES, k - 1]) for k in runs)


def install_all_and_run(n=20):
    return bytes([OP_INSTALL_ALL]) + frames(n)


def set_var(name, x):
    return bytes([OP_SET_VAR, 0xFF]) + struct.pack('<I', VAR[name]) + raw_double(x)


def engines_running():
    """Both engines turning on the ground: power, pressure and bleed come up."""
    return b''.join(set_var(n, v) for n, v in (
        ('mv_on_ground', 1.0), ('mv_eng1_n2_pct', 62.0), ('mv_eng2_n2_pct', 63.0), ('mv_eng1_n1_pct', 30.0),
        ('mv_eng2_n1_pct', 31.0), ('mv_indicated_airspeed', 0.0))) + frames(96)


def every_variable(value_kind):
    return b''.join(bytes([OP_SET_VAR, sel, value_kind]) for sel in CATALOGUE_SELECTORS)


def frame_seeds():
    seeds = {}
    seeds['steady_frames'] = install_all_and_run(60)
    for v in SPECIALS:
        seeds['every_variable_extreme_%02d' % v] = install_all_and_run(2) + every_variable(v) + frames(30)
    seeds['integer_ids_all_bits'] = install_all_and_run(2) + b''.join(
        bytes([OP_SET_VAR_BITS, sel]) + struct.pack('<I', bits)
        for bits in (0xFFFFFFFF, 0x80000000, 0x7FFFFFFF, 0x99999999)
        for sel in CATALOGUE_SELECTORS) + frames(30)
    seeds['unknown_ids'] = install_all_and_run(2) + b''.join(
        bytes([OP_SET_VAR, 0xFF]) + struct.pack('<I', ident) + bytes([NAN])
        for ident in (0, 2, 0xFFFFFFFF, 99999, 615, 83)) + frames(10)
    seeds['master_install_kill'] = b''.join(bytes([OP_MASTER_CYCLE, 7, mode]) for mode in (0, 1, 2, 3, 1, 2)) + \
        install_all_and_run(5) + bytes([OP_MASTER_CYCLE, 7, 3]) + frames(10)
    # Every area of every gauge (area selectors are taken modulo the gauge's
    # area count), a quarter of the gauge selectors per seed.
    for part in range(4):
        gauges = range(part * 64, part * 64 + 64)
        seeds['click_every_area_%d' % part] = install_all_and_run(2) + engines_running() + b''.join(
            bytes([OP_MOUSE, g, a, LEFT]) for g in gauges for a in AREA_SELECTORS) + frames(10)
        seeds['right_click_and_hover_every_area_%d' % part] = install_all_and_run(2) + b''.join(
            bytes([OP_MOUSE, g, a, f]) for f in (RIGHT, MOVE) for g in gauges for a in AREA_SELECTORS[::2]) + \
            frames(10)
        seeds['any_flags_every_area_%d' % part] = install_all_and_run(2) + b''.join(
            bytes([OP_MOUSE_DIRECT, g, a, f, 0x7F, 0x7F]) for f in (ALL_FLAGS, NO_FLAGS)
            for g in gauges for a in AREA_SELECTORS[::2]) + frames(10)
    seeds['hold_areas'] = install_all_and_run(2) + b''.join(
        bytes([OP_HOLD, g, a, 6]) for g in range(0, 256, 3) for a in range(2))
    seeds['clicks_with_nan_host'] = install_all_and_run(2) + every_variable(NAN) + b''.join(
        bytes([OP_MOUSE, g, a, LEFT]) for g in GAUGE_SELECTORS for a in range(0, 64, 5)) + frames(5)
    seeds['engines_running_long_timers'] = install_all_and_run(2) + engines_running() + b''.join(
        bytes([OP_SET_TICKS]) + raw_double(t) + frames(40) for t in (10000.0, 45000.0, 90000.0, 1e9)) + \
        set_var('mv_on_ground', 0.0) + set_var('mv_indicated_airspeed', 250.0) + \
        set_var('mv_altitude_ft', 20000.0) + frames(60)
    seeds['tick_jumps'] = install_all_and_run(5) + b''.join(
        bytes([OP_SET_TICKS, v]) + frames(3) for v in (V_1E300, MINUS_ONE, V_2P31, ZERO, V_2P32, NAN, INF, V_NEG_1E300)
    ) + bytes([OP_SET_TICKS]) + raw_double(32400.0 * 3) + frames(5) + \
        bytes([OP_SET_TICKS]) + raw_double(50.0) + frames(5)
    seeds['ticks_per_frame'] = install_all_and_run(2) + b''.join(
        bytes([OP_TICKS_PER_FRAME, v]) + frames(8) for v in (ZERO, MINUS_ONE, V_16384, NAN, HALF)) + \
        bytes([OP_TICKS_PER_FRAME]) + raw_double(-36.0) + frames(20)
    seeds['install_remove_churn'] = b''.join(
        bytes([OP_INSTALL, g]) + frames(1) + bytes([OP_REMOVE, (g * 7) & 0xFF]) for g in GAUGE_SELECTORS) + \
        bytes([OP_REMOVE_ALL]) + frames(2)
    seeds['panel_windows'] = install_all_and_run(2) + bytes([OP_POLICY, 1]) + b''.join(
        bytes([OP_WINDOW, action, w]) + frames(2) for w in range(17) for action in (1, 0)) + \
        bytes([OP_WINDOW, 1, 0xFF]) + struct.pack('<I', 0xFFFFFFFF) + frames(5) + bytes([OP_POLICY, 0]) + frames(2)
    seeds['named_and_calculator'] = b''.join(
        bytes([OP_NAMED, n, v]) for n in range(11) for v in (NAN, INF, MINUS_ONE, V_1E300)) + b''.join(
        bytes([OP_CALCULATOR, e, v]) for e in range(6) for v in (NAN, NEG_INF, V_2P63)) + install_all_and_run(30)
    seeds['gauge_services'] = install_all_and_run(2) + b''.join(
        bytes([OP_GAUGE_SERVICE, g]) + struct.pack('<I', s) for g in GAUGE_SELECTORS for s in (0, 1, 6, 15, 0xFFFFFFFF))
    seeds['draw_switching'] = install_all_and_run(2) + bytes([OP_DRAW, 1]) + frames(5) + bytes([OP_DRAW, 0]) + \
        bytes([OP_DRAW, 2]) + frames(5)
    return seeds

# ---------------------------------------------------------------- WAV images


def chunk(ident, body, size=None, pad=True):
    size = len(body) if size is None else size
    out = ident + struct.pack('<I', size) + body
    if pad and len(body) % 2:
        out += b'\x00'
    return out


def fmt_body(channels=1, rate=22050, bits=16, extra=None, tag=1):
    align = channels * bits // 8
    body = struct.pack('<HHIIHH', tag, channels, rate, rate * align, align, bits)
    if extra is not None:
        body += struct.pack('<H', len(extra)) + extra
    return body


def riff(chunks, length=None):
    body = b'WAVE' + b''.join(chunks)
    return b'RIFF' + struct.pack('<I', len(body) if length is None else length) + body


SAMPLES = struct.pack('<8h', 0, 1000, 2000, 1000, 0, -1000, -2000, -1000)


def wav_seeds():
    fmt = chunk(b'fmt ', fmt_body())
    data = chunk(b'data', SAMPLES)
    seeds = {
        'plain': riff([fmt, data]),
        'data_before_fmt': riff([data, fmt]),
        'odd_chunk_with_pad': riff([chunk(b'LIST', b'abc'), fmt, data]),
        'odd_data_8bit': riff([chunk(b'fmt ', fmt_body(bits=8)), chunk(b'data', b'\x80\x90\xa0')]),
        'fmt_14_bytes': riff([chunk(b'fmt ', fmt_body()[:14]), data]),
        'fmt_13_bytes': riff([chunk(b'fmt ', fmt_body()[:13]), data]),
        'fmt_18_with_extra': riff([chunk(b'fmt ', fmt_body(extra=b'')), data]),
        'fmt_40_extensible': riff([chunk(b'fmt ', fmt_body(channels=2, rate=44100, extra=b'\x10\x00' + b'\x03' * 20,
                                                          tag=0xFFFE)), data]),
        'stereo_48k': riff([chunk(b'fmt ', fmt_body(channels=2, rate=48000)), data]),
        'two_fmt_two_data': riff([fmt, data, chunk(b'fmt ', fmt_body(channels=2)), chunk(b'data', b'\x01\x02')]),
        'no_data': riff([fmt]),
        'no_fmt': riff([data]),
        'empty_data': riff([fmt, chunk(b'data', b'')]),
        'truncated_in_data': riff([fmt, data])[:-5],
        'truncated_in_chunk_header': riff([fmt, data])[:40],
        'data_size_lies_long': riff([fmt, chunk(b'data', SAMPLES, size=0x7FFFFFF0)]),
        'data_size_max': riff([fmt, chunk(b'data', SAMPLES, size=0xFFFFFFFF)]),
        'skipped_chunk_size_max': riff([chunk(b'JUNK', b'xx', size=0xFFFFFFFF), fmt, data]),
        'riff_length_short': riff([fmt, data], length=4 + len(fmt) - 1),
        'riff_length_huge': riff([fmt, data], length=0xFFFFFFFF),
        'riff_length_zero': riff([fmt, data], length=0),
        'not_riff': b'RIFX' + riff([fmt, data])[4:],
        'not_wave': riff([fmt, data])[:8] + b'AVI ' + riff([fmt, data])[12:],
        'header_only': riff([]),
        'eleven_bytes': b'RIFF\x04\x00\x00\x00WAV',
        'empty': b'',
    }
    return seeds


def write(folder, seeds, suffix):
    path = os.path.join(HERE, 'corpus', folder)
    os.makedirs(path, exist_ok=True)
    # Inputs a fuzz run found (found_*) are kept: they are regressions, not seeds
    # this script can write again.
    for old in os.listdir(path):
        if not old.startswith('found_'):
            os.remove(os.path.join(path, old))
    for name, content in sorted(seeds.items()):
        with open(os.path.join(path, name + suffix), 'wb') as f:
            f.write(content)


if __name__ == '__main__':
    write('frame_fuzzer', frame_seeds(), '.bin')
    write('wav_fuzzer', wav_seeds(), '.wav')
