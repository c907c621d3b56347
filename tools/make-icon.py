#!/usr/bin/env python3
"""Draws the program's icon, resources/icon.png: a blue globe with a meridian, the equator
and a red calibration cross. Standard library only."""
import math
import struct
import sys
import zlib

SIZE = 64


def pixel(x, y):
    cx = cy = (SIZE - 1) / 2
    r = SIZE / 2 - 2
    dx, dy = x - cx, y - cy
    d = math.hypot(dx, dy)
    if d > r + 0.5:
        return (0, 0, 0, 0)
    alpha = 255 if d <= r - 0.5 else int(255 * (r + 0.5 - d))
    # the cross, slightly north-east of the centre
    px, py = cx + 9, cy - 9
    if (abs(x - px) <= 1 and abs(y - py) <= 13) or (abs(y - py) <= 1 and abs(x - px) <= 13):
        return (220, 0, 0, 255)
    # graticule: equator, central meridian and an ellipse meridian
    on_ellipse = abs(math.hypot(dx / (r * 0.5), dy / r) - 1) < 0.05
    if abs(dy) < 0.8 or abs(dx) < 0.8 or on_ellipse:
        return (230, 240, 255, alpha)
    shade = int(90 + 80 * (1 - d / r))
    return (20, shade, 200, alpha)


def main(out):
    rows = b""
    for y in range(SIZE):
        rows += b"\0" + b"".join(struct.pack("4B", *pixel(x, y)) for x in range(SIZE))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9))
    png += chunk(b"IEND", b"")
    with open(out, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "resources/icon.png")
