#!/usr/bin/env python3
"""Converts one of the program's XPM pictures into a Windows .bmp or .ico.

The Qt program reads the XPM files directly; the Win32 program takes the same
pictures through its resource script, so there is one source for both.

    xpm_to_bitmap.py INPUT.xpm OUTPUT.bmp   16-colour bitmap (256 if needed)
    xpm_to_bitmap.py INPUT.xpm OUTPUT.ico   icon; the colour "None" is its mask
"""

import re
import struct
import sys


class PictureError(Exception):
    pass


def read_xpm(path):
    """Width, height and rows of (r, g, b) tuples, None for transparent."""
    with open(path, encoding="ascii") as f:
        strings = re.findall(r'"((?:[^"\\]|\\.)*)"', f.read())
    if not strings:
        raise PictureError("no XPM strings")
    width, height, ncolours, cpp = (int(v) for v in strings[0].split()[:4])
    palette = {}
    for line in strings[1:1 + ncolours]:
        key, words = line[:cpp], line[cpp:].split()
        if "c" not in words:
            raise PictureError("colour %r has no c value" % key)
        value = words[words.index("c") + 1]
        if value.lower() == "none":
            palette[key] = None
        elif re.fullmatch(r"#[0-9A-Fa-f]{6}", value):
            palette[key] = tuple(int(value[i:i + 2], 16) for i in (1, 3, 5))
        else:
            raise PictureError("colour %r is neither #RRGGBB nor None" % value)
    rows = strings[1 + ncolours:1 + ncolours + height]
    if len(rows) != height:
        raise PictureError("%d rows for a height of %d" % (len(rows), height))
    pixels = []
    for row in rows:
        if len(row) != width * cpp:
            raise PictureError("a row is %d characters, not %d" % (len(row), width * cpp))
        pixels.append([palette[row[i:i + cpp]] for i in range(0, len(row), cpp)])
    return width, height, pixels


def colour_table(pixels):
    colours = []
    for row in pixels:
        for p in row:
            c = p if p is not None else (0, 0, 0)
            if c not in colours:
                colours.append(c)
    bits = 4 if len(colours) <= 16 else 8
    if len(colours) > 256:
        raise PictureError("more than 256 colours")
    colours += [(0, 0, 0)] * ((1 << bits) - len(colours))
    return colours, bits


def dib(width, height, pixels, colours, bits, header_height):
    """BITMAPINFOHEADER, colour table and bottom-up pixel rows."""
    index = {c: i for i, c in reversed(list(enumerate(colours)))}
    stride = ((width * bits + 31) // 32) * 4
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, p in enumerate(row):
            i = index[p if p is not None else (0, 0, 0)]
            if bits == 8:
                line[x] = i
            else:
                line[x // 2] |= i << (4 if x % 2 == 0 else 0)
        body += line
    header = struct.pack("<IiiHHIIiiII", 40, width, header_height, 1, bits, 0, len(body), 3780, 3780,
                         len(colours), 0)
    table = b"".join(struct.pack("BBBB", b, g, r, 0) for r, g, b in colours)
    return header + table + bytes(body)


def mask_rows(width, pixels):
    stride = ((width + 31) // 32) * 4
    body = bytearray()
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, p in enumerate(row):
            if p is None:
                line[x // 8] |= 0x80 >> (x % 8)
        body += line
    return bytes(body)


def to_bmp(width, height, pixels):
    colours, bits = colour_table(pixels)
    info = dib(width, height, pixels, colours, bits, height)
    offset = 14 + 40 + 4 * len(colours)
    return struct.pack("<2sIHHI", b"BM", 14 + len(info), 0, 0, offset) + info


def to_ico(width, height, pixels):
    if width > 256 or height > 256:
        raise PictureError("an icon is at most 256 pixels wide and high")
    colours, bits = colour_table(pixels)
    image = dib(width, height, pixels, colours, bits, 2 * height) + mask_rows(width, pixels)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 16 if bits == 4 else 0, 0, 1, bits,
                        len(image), 6 + 16)
    return directory + entry + image


def main(argv):
    if len(argv) != 3 or not argv[2].lower().endswith((".bmp", ".ico")):
        sys.stderr.write("usage: xpm_to_bitmap.py INPUT.xpm OUTPUT.bmp|OUTPUT.ico\n")
        return 2
    try:
        width, height, pixels = read_xpm(argv[1])
        data = (to_ico if argv[2].lower().endswith(".ico") else to_bmp)(width, height, pixels)
    except (PictureError, ValueError, KeyError, OSError) as error:
        sys.stderr.write("xpm_to_bitmap.py: %s: %s\n" % (argv[1], error))
        return 1
    with open(argv[2], "wb") as out:
        out.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
