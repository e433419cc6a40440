#!/usr/bin/env python3
"""side_by_side.py LEFT.ppm RIGHT.ppm OUT.png -- two pictures next to each
other (tops aligned, a grey gap between them), written as a PNG; only the
standard library, so it runs wherever the build runs."""
import struct
import sys
import zlib


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or fields[3] != b"255":
        raise SystemExit(f"{path}: not an 8-bit PPM picture")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[pos + 1:pos + 1 + width * height * 3]
    return width, height, [pixels[y * width * 3:(y + 1) * width * 3] for y in range(height)]


def write_png(path, width, rows):
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    raw = b"".join(b"\x00" + row for row in rows)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, len(rows), 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def main():
    if len(sys.argv) != 4:
        raise SystemExit(__doc__)
    (lw, lh, left), (rw, rh, right) = read_ppm(sys.argv[1]), read_ppm(sys.argv[2])
    gap = b"\x80\x80\x80" * 16
    height = max(lh, rh)
    rows = []
    for y in range(height):
        a = left[y] if y < lh else b"\x80" * (lw * 3)
        b = right[y] if y < rh else b"\x80" * (rw * 3)
        rows.append(a + gap + b)
    write_png(sys.argv[3], lw + 16 + rw, rows)


main()
