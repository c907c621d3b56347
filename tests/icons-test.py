#!/usr/bin/env python3
"""The committed icons are what tools/make-icon.py draws: it draws them again into a temporary
folder, and each size must hold the same pixels (compared decoded, as zlib versions may pack
the same rows differently).
    icons-test.py <source folder>"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib


def pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    header, rows, at = None, b"", 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind, body = data[at + 4:at + 8], data[at + 8:at + 8 + length]
        if kind == b"IHDR":
            header = body
        elif kind == b"IDAT":
            rows += body
        at += 12 + length
    return header, zlib.decompress(rows)


def main():
    source = sys.argv[1]
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.executable, os.path.join(source, "tools", "make-icon.py"), folder],
                       check=True, stdout=subprocess.DEVNULL)
        committed = os.path.join(source, "resources", "icons")
        names = sorted(os.listdir(folder))
        if names != sorted(os.listdir(committed)):
            sys.exit(f"FAIL: the generator draws {names}, resources/icons holds "
                     f"{sorted(os.listdir(committed))}")
        for name in names:
            if pixels(os.path.join(folder, name)) != pixels(os.path.join(committed, name)):
                sys.exit(f"FAIL: resources/icons/{name} is not what tools/make-icon.py draws; "
                         "run it again")


if __name__ == "__main__":
    main()
