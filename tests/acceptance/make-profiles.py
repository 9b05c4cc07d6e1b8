#!/usr/bin/env python3
"""Writes damaged profiles for accept-profiles.sh: COUNT files named NNN.ini in FOLDER.

Kinds, in turn: geometry values of random 4-byte numbers (with random flags and a font of
any size), a profile the program wrote with random bytes changed, random bytes, and keys
of the wrong type or size. The first file is the profile of the robustness report: edges
at the limits of a LONG. Usage: make-profiles.py FOLDER COUNT SEED
"""
import os
import random
import sys

folder, count, seed = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rng = random.Random(seed)

REPORT = (b"[Tamrix]\nxLeft=@ByteArray(\\0\\0\\0\\x80)\nxRight=@ByteArray(\\xff\\xff\\xff\\x7f)\n"
          b"yBottom=@ByteArray(\\0\\0\\0\\x80)\nyTop=@ByteArray(\\xff\\xff\\xff\\x7f)\n")
WRITTEN = (b"[Tamrix]\nFlags=@ByteArray(\\x3\\0\\0\\0)\nFont=10.Helvetica\n"
           b"xLeft=@ByteArray(\\0\\x19\\0\\0)\nxRight=@ByteArray(\\0\\xe1\\0\\0)\n"
           b"yBottom=@ByteArray(\\xaa\\x10\\0\\0)\nyTop=@ByteArray(\\xaa\\xd8\\0\\0)\n")
FONTS = ["9999.Helvetica", "999.Courier", "1.Helvetica", "0.Helv", "10.", ".", "65536.Tms Rmn",
         "12.No Such Face At All", "5.System Monospaced", "x" * 35, "300.WarpSans Bold"]


def bytearray_value(data):
    return b"@ByteArray(" + b"".join(b"\\x%02x" % b for b in data) + b")"


def interesting_long():
    return rng.choice([0, 1, -1, 0x7FFFFFFF, -0x80000000, 65536, 6554, 58982, -65536,
                       rng.randrange(-0x80000000, 0x80000000),
                       rng.randrange(-200000, 200000)])


def random_geometry():
    lines = [b"[Tamrix]"]
    for key in (b"xLeft", b"xRight", b"yBottom", b"yTop"):
        value = interesting_long() & 0xFFFFFFFF
        lines.append(key + b"=" + bytearray_value(value.to_bytes(4, "little")))
    flags = rng.choice([0, 0x800, 0x400, 0xFFFFFFFF, rng.randrange(0, 1 << 32)])
    lines.append(b"Flags=" + bytearray_value(flags.to_bytes(4, "little")))
    if rng.random() < 0.7:
        lines.append(b"Font=" + rng.choice(FONTS).encode())
    return b"\n".join(lines) + b"\n"


def mutated():
    data = bytearray(WRITTEN)
    for _ in range(rng.randint(1, 8)):
        data[rng.randrange(len(data))] = rng.randrange(256)
    return bytes(data)


def random_bytes():
    return bytes(rng.randrange(256) for _ in range(rng.randint(0, 600)))


def wrong_types():
    lines = [b"[Tamrix]"]
    for key in (b"xLeft", b"xRight", b"yBottom", b"yTop", b"Flags"):
        lines.append(key + b"=" + rng.choice([
            b"12", b"@ByteArray()", b"@ByteArray(\\x1)", b"@ByteArray(\\0\\0\\0\\0\\0\\0)",
            b"@Rect(0 0 99999 99999)", b"\"text\"", b"1, 2, 3",
            bytearray_value(bytes(rng.randrange(256) for _ in range(4)))]))
    return b"\n".join(lines) + b"\n"


os.makedirs(folder, exist_ok=True)
kinds = [random_geometry, mutated, random_bytes, wrong_types]
for i in range(count):
    data = REPORT if i == 0 else kinds[i % len(kinds)]()
    with open(os.path.join(folder, "%03d.ini" % i), "wb") as f:
        f.write(data)
