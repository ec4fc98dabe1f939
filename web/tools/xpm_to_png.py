#!/usr/bin/env python3
"""Converts one of the program's XPM pictures into a PNG for the page.

The XPM files are read by the same reader the Win32 build uses
(win32/tools/xpm_to_bitmap.py), so all three front ends show one picture.

    xpm_to_png.py INPUT.xpm OUTPUT.png            the whole picture; "None" is transparent
    xpm_to_png.py --glyph CELL INPUT.xpm OUT.png  the left cell of a button glyph, CELL
                                                  pixels wide, its bottom-left colour transparent

The PNG holds no time or other chunk that changes between builds.
"""

import os
import struct
import sys
import zlib

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "win32", "tools"))
from xpm_to_bitmap import PictureError, read_xpm  # noqa: E402


def glyph_cell(width, height, pixels, cell):
    """The left cell, with the colour of its bottom-left pixel made transparent."""
    if cell <= 0 or cell > width:
        raise PictureError("a cell of %d pixels in a picture %d wide" % (cell, width))
    transparent = pixels[height - 1][0]
    return cell, height, [[None if p == transparent else p for p in row[:cell]] for row in pixels]


def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)


def to_png(width, height, pixels):
    raw = bytearray()
    for row in pixels:
        raw.append(0)  # no filter
        for p in row:
            raw += bytes((0, 0, 0, 0)) if p is None else bytes((*p, 255))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def main(argv):
    args = argv[1:]
    cell = None
    if len(args) == 4 and args[0] == "--glyph":
        cell = int(args[1])
        args = args[2:]
    if len(args) != 2 or not args[1].endswith(".png"):
        sys.stderr.write("usage: xpm_to_png.py [--glyph CELL] INPUT.xpm OUTPUT.png\n")
        return 2
    try:
        width, height, pixels = read_xpm(args[0])
        if cell is not None:
            width, height, pixels = glyph_cell(width, height, pixels, cell)
        data = to_png(width, height, pixels)
    except (PictureError, ValueError, KeyError, OSError) as error:
        sys.stderr.write("xpm_to_png.py: %s: %s\n" % (args[0], error))
        return 1
    with open(args[1], "wb") as out:
        out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
