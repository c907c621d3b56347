#!/usr/bin/env python3
"""Draws the program's icon: a blue globe with a meridian, the equator and a red calibration
cross, at every size a desktop asks for, into resources/icons/<size>x<size>.png. Standard
library only.

    tools/make-icon.py [folder]     (resources/icons by default)

The drawing is laid out on a 64-unit square and each pixel is the average of a grid of
samples, so the small sizes keep the cross and the large ones stay smooth."""
import math
import os
import struct
import sys
import zlib

SIZES = (16, 32, 48, 64, 128, 256)
UNITS = 64
SAMPLES = 4  # per pixel and axis


def colour(x, y):
    """Straight RGBA of the point (x, y) of the 64-unit square."""
    cx = cy = UNITS / 2
    r = UNITS / 2 - 2
    dx, dy = x - cx, y - cy
    d = math.hypot(dx, dy)
    if d > r:
        return (0, 0, 0, 0)
    # the cross, slightly north-east of the centre
    px, py = cx + 9, cy - 9
    if (abs(x - px) <= 1 and abs(y - py) <= 13) or (abs(y - py) <= 1 and abs(x - px) <= 13):
        return (220, 0, 0, 255)
    # graticule: equator, central meridian and an ellipse meridian
    on_ellipse = abs(math.hypot(dx / (r * 0.5), dy / r) - 1) < 0.05
    if abs(dy) < 1 or abs(dx) < 1 or on_ellipse:
        return (230, 240, 255, 255)
    shade = int(90 + 80 * (1 - d / r))
    return (20, shade, 200, 255)


def pixel(size, x, y):
    """The average of the samples of one pixel, weighted by their opacity."""
    step = UNITS / size / SAMPLES
    total = [0, 0, 0, 0]
    for j in range(SAMPLES):
        for i in range(SAMPLES):
            r, g, b, a = colour((x * SAMPLES + i + 0.5) * step, (y * SAMPLES + j + 0.5) * step)
            total[0] += r * a
            total[1] += g * a
            total[2] += b * a
            total[3] += a
    alpha = total[3]
    if alpha == 0:
        return (0, 0, 0, 0)
    return (round(total[0] / alpha), round(total[1] / alpha), round(total[2] / alpha),
            round(alpha / SAMPLES**2))


def png(size):
    rows = b"".join(
        b"\0" + b"".join(struct.pack("4B", *pixel(size, x, y)) for x in range(size))
        for y in range(size))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    return (b"\x89PNG\r\n\x1a\n" +
            chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def main():
    if len(sys.argv) > 2 or (len(sys.argv) == 2 and sys.argv[1].startswith("-")):
        sys.exit("usage: tools/make-icon.py [folder]")
    folder = sys.argv[1] if len(sys.argv) == 2 else os.path.join(
        os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "resources", "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        path = os.path.join(folder, f"{size}x{size}.png")
        with open(path, "wb") as f:
            f.write(png(size))
        print(os.path.relpath(path))


if __name__ == "__main__":
    main()
