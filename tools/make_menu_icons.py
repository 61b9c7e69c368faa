#!/usr/bin/env python3
"""Draw the two marks shown left of a list's title in the menu.

Each mark is a 30 x 30 square in its colour with a thin darker rim and
lettering drawn with the pixel font below:

    verbe_30x30.bmp        "Vb" in black on green: a list of verbs
    lettrechere_30x30.bmp  "JKQ" over "WXYZ" in white on red: a list of
                           the expensive letters

The files are 24-bit uncompressed Windows BMP, built into the program as
Qt resources (src/menu/images).  Only the Python standard library is used:

    python3 tools/make_menu_icons.py [output folder]

The output folder defaults to src/menu/images next to this script's parent.
"""

import os
import struct
import sys

SIZE = 30
RIM = 1  # darker outline, one pixel

# 5 x 7 pixel font; only the glyphs the marks need.
FONT = {
    "V": ["#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."],
    "b": ["#....", "#....", "####.", "#...#", "#...#", "#...#", "####."],
    "J": ["..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."],
    "K": ["#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"],
    "Q": [".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"],
    "W": ["#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"],
    "X": ["#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "Z": ["#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"],
}
GLYPH_W = 5
GLYPH_H = 7
GLYPH_GAP = 1
LINE_GAP = 3

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# (file name, lines of text, scale, fill colour, text colour), colours RGB
MARKS = [
    ("verbe_30x30.bmp", ["Vb"], 2, (64, 200, 64), BLACK),
    ("lettrechere_30x30.bmp", ["JKQ", "WXYZ"], 1, (208, 32, 32), WHITE),
]


def darker(colour, factor=0.55):
    return tuple(int(round(c * factor)) for c in colour)


def text_mask(lines, scale):
    """Set of (x, y) pixels covered by the lettering, each line centred."""
    height = (len(lines) * GLYPH_H + (len(lines) - 1) * LINE_GAP) * scale
    top = (SIZE - height) // 2
    pixels = set()
    for n, text in enumerate(lines):
        width = (len(text) * GLYPH_W + (len(text) - 1) * GLYPH_GAP) * scale
        if width > SIZE - 2 * (RIM + 1) or height > SIZE - 2 * (RIM + 1):
            raise ValueError("text %r does not fit in the mark" % text)
        left = (SIZE - width) // 2
        line_top = top + n * (GLYPH_H + LINE_GAP) * scale
        for i, ch in enumerate(text):
            gx = left + i * (GLYPH_W + GLYPH_GAP) * scale
            for row, cells in enumerate(FONT[ch]):
                for col, cell in enumerate(cells):
                    if cell != "#":
                        continue
                    for dy in range(scale):
                        for dx in range(scale):
                            pixels.add((gx + col * scale + dx, line_top + row * scale + dy))
    return pixels


def render(lines, scale, fill, ink):
    """Rows of RGB tuples, top row first."""
    lettering = text_mask(lines, scale)
    rim = darker(fill)
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            if px < RIM or py < RIM or px >= SIZE - RIM or py >= SIZE - RIM:
                row.append(rim)
            elif (px, py) in lettering:
                row.append(ink)
            else:
                row.append(fill)
        rows.append(row)
    return rows


def bmp_bytes(rows):
    """Encode rows (top first) of RGB tuples as a 24-bit Windows BMP."""
    height = len(rows)
    width = len(rows[0])
    stride = (width * 3 + 3) & ~3
    pad = b"\x00" * (stride - width * 3)
    pixel_data = bytearray()
    for row in reversed(rows):          # BMP stores the bottom row first
        for r, g, b in row:
            pixel_data += bytes((b, g, r))
        pixel_data += pad
    header_size = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixel_data), 0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixel_data),
                              2835, 2835, 0, 0)
    return file_header + info_header + bytes(pixel_data)


def main(argv):
    if len(argv) > 1:
        out_dir = argv[1]
    else:
        here = os.path.dirname(os.path.abspath(__file__))
        out_dir = os.path.join(os.path.dirname(here), "src", "menu", "images")
    os.makedirs(out_dir, exist_ok=True)
    for name, lines, scale, fill, ink in MARKS:
        path = os.path.join(out_dir, name)
        data = bmp_bytes(render(lines, scale, fill, ink))
        with open(path, "wb") as f:
            f.write(data)
        print("%s  %d bytes" % (path, len(data)))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
