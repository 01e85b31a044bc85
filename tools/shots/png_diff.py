#!/usr/bin/env python3
"""Compares the PNGs of two folders pixel by pixel (8-bit RGB or RGBA, not
interlaced, as the game writes them) and prints, per file, how many pixels
differ and where. Exits 1 when any file differs or is missing.

    tools/shots/png_diff.py BEFORE_DIR AFTER_DIR
"""
import pathlib
import struct
import sys
import zlib


def decode(path):
    data = path.read_bytes()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path}: not a PNG")
    pos, idat, header = 8, b"", None
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    width, height, depth, colour, _, _, interlace = header
    channels = {2: 3, 6: 4}.get(colour)
    if depth != 8 or channels is None or interlace:
        raise ValueError(f"{path}: only 8-bit RGB/RGBA without interlacing")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def compare(before, after):
    if before.read_bytes() == after.read_bytes():
        return None
    w1, h1, c1, rows1 = decode(before)
    w2, h2, c2, rows2 = decode(after)
    if (w1, h1) != (w2, h2):
        return f"size {w1}x{h1} -> {w2}x{h2}"
    count, box = 0, None
    for y in range(h1):
        if rows1[y] == rows2[y]:
            continue
        for x in range(w1):
            if rows1[y][x * c1:x * c1 + 3] != rows2[y][x * c2:x * c2 + 3]:
                count += 1
                box = (x, y, x, y) if box is None else (min(box[0], x), min(box[1], y), max(box[2], x), max(box[3], y))
    if count == 0:
        return None
    return f"{count} pixels differ, within x {box[0]}..{box[2]}, y {box[1]}..{box[3]}"


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    before, after = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    failed = False
    for old in sorted(before.glob("*.png")):
        new = after / old.name
        if not new.exists():
            print(f"{old.name}: missing")
            failed = True
            continue
        verdict = compare(old, new)
        print(f"{old.name}: {'same' if verdict is None else verdict}")
        failed |= verdict is not None
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
