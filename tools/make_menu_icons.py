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
import sys

# The badges' pixel-font drawing, colour shading and 24-bit BMP writer.
from make_markers import GLYPH_GAP, GLYPH_H, GLYPH_W, darker, glyph_pixels, write_bmp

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
LINE_GAP = 3

BLACK = (0, 0, 0)
WHITE = (255, 255, 255)

# (file name, lines of text, scale, fill colour, text colour), colours RGB
MARKS = [
    ("verbe_30x30.bmp", ["Vb"], 2, (64, 200, 64), BLACK),
    ("lettrechere_30x30.bmp", ["JKQ", "WXYZ"], 1, (208, 32, 32), WHITE),
]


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
        pixels |= glyph_pixels(FONT, text, left, line_top, scale, scale)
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


def main(argv):
    if len(argv) > 1:
        out_dir = argv[1]
    else:
        here = os.path.dirname(os.path.abspath(__file__))
        out_dir = os.path.join(os.path.dirname(here), "src", "menu", "images")
    os.makedirs(out_dir, exist_ok=True)
    for name, lines, scale, fill, ink in MARKS:
        write_bmp(os.path.join(out_dir, name), render(lines, scale, fill, ink))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
