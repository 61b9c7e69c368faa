#!/usr/bin/env python3
"""Draw the small badges shown next to answers in the drill window.

Each badge is a 28 x 28 rounded square in its own colour, with a thin dark
rim, a white border and white lettering drawn with the pixel font below:

    ods5_28x28.bmp  "5"    word entering the 2008 edition of the dictionary
    ods6_28x28.bmp  "6"    word entering the 2012 edition
    ods7_28x28.bmp  "7"    word entering the 2016 edition
    ppi_28x28.bmp   "PPI"  invariable past participle
    inv_28x28.bmp   "INV"  invariable word

The files are 24-bit uncompressed Windows BMP.  Only the Python standard
library is used, so the pictures can be remade anywhere:

    python3 tools/make_markers.py [output folder]

The output folder defaults to data/images next to this script's parent.
"""

import os
import struct
import sys

SIZE = 28
CORNER_RADIUS = 7.0
RIM = 1.0          # dark outline, keeps the badge visible on a white page
BORDER = 2.0       # white band inside the rim
SUPERSAMPLE = 4    # samples per pixel side for smooth corners

WHITE = (255, 255, 255)
BACKGROUND = WHITE

# 5 x 7 pixel font; only the glyphs the badges need.
FONT = {
    "5": ["#####",
          "#....",
          "####.",
          "....#",
          "....#",
          "#...#",
          ".###."],
    "6": ["..##.",
          ".#...",
          "#....",
          "####.",
          "#...#",
          "#...#",
          ".###."],
    "7": ["#####",
          "....#",
          "...#.",
          "..#..",
          ".#...",
          ".#...",
          ".#..."],
    "P": ["####.",
          "#...#",
          "#...#",
          "####.",
          "#....",
          "#....",
          "#...."],
    "I": [".###.",
          "..#..",
          "..#..",
          "..#..",
          "..#..",
          "..#..",
          ".###."],
    "N": ["#...#",
          "##..#",
          "##..#",
          "#.#.#",
          "#..##",
          "#..##",
          "#...#"],
    "V": ["#...#",
          "#...#",
          "#...#",
          "#...#",
          ".#.#.",
          ".#.#.",
          "..#.."],
}
GLYPH_W = 5
GLYPH_H = 7
GLYPH_GAP = 1

# (file name, text, fill colour as RGB)
BADGES = [
    ("ods5_28x28.bmp", "5", (32, 96, 200)),     # blue
    ("ods6_28x28.bmp", "6", (24, 140, 64)),     # green
    ("ods7_28x28.bmp", "7", (204, 40, 40)),     # red
    ("ppi_28x28.bmp", "PPI", (128, 56, 176)),   # purple
    ("inv_28x28.bmp", "INV", (0, 120, 136)),    # teal
]


def darker(colour, factor=0.55):
    return tuple(int(round(c * factor)) for c in colour)


def mix(a, b, t):
    """Blend colour a towards b by t in [0, 1]."""
    return tuple(int(round(x + (y - x) * t)) for x, y in zip(a, b))


def rounded_rect_distance(x, y, inset):
    """Signed distance from (x, y) to a rounded square inset by `inset`.

    Negative inside, positive outside.  Coordinates are in pixels, the square
    spans 0..SIZE on both axes.
    """
    half = SIZE / 2.0 - inset
    radius = max(CORNER_RADIUS - inset, 0.0)
    dx = abs(x - SIZE / 2.0) - (half - radius)
    dy = abs(y - SIZE / 2.0) - (half - radius)
    ox, oy = max(dx, 0.0), max(dy, 0.0)
    outside = (ox * ox + oy * oy) ** 0.5
    inside = min(max(dx, dy), 0.0)
    return outside + inside - radius


def coverage(px, py, inset):
    """Share of pixel (px, py) lying inside the rounded square."""
    n = SUPERSAMPLE
    hits = 0
    for sy in range(n):
        for sx in range(n):
            x = px + (sx + 0.5) / n
            y = py + (sy + 0.5) / n
            if rounded_rect_distance(x, y, inset) <= 0.0:
                hits += 1
    return hits / (n * n)


def text_mask(text):
    """Set of (x, y) pixels covered by the lettering, centred on the badge.

    One character is drawn twice as large in both directions; a three-letter
    word keeps the glyph width and is doubled in height so it reads well at
    this size.
    """
    for ch in text:
        if ch not in FONT:
            raise ValueError("no glyph for %r" % ch)
    if len(text) == 1:
        sx, sy = 2, 2
    else:
        sx, sy = 1, 2
    width = (len(text) * GLYPH_W + (len(text) - 1) * GLYPH_GAP) * sx
    height = GLYPH_H * sy
    inner = SIZE - 2 * int(RIM + BORDER)
    if width > inner or height > inner:
        raise ValueError("text %r does not fit in the badge" % text)
    left = (SIZE - width) // 2
    top = (SIZE - height) // 2
    return glyph_pixels(FONT, text, left, top, sx, sy)


def glyph_pixels(font, text, left, top, sx, sy):
    """Set of (x, y) pixels covered by `text` in the 5 x 7 pixel font `font`.

    The first glyph's top-left corner is at (left, top); each cell of the
    font is sx pixels wide and sy pixels high.
    """
    pixels = set()
    for i, ch in enumerate(text):
        gx = left + i * (GLYPH_W + GLYPH_GAP) * sx
        for row, line in enumerate(font[ch]):
            for col, cell in enumerate(line):
                if cell != "#":
                    continue
                for dy in range(sy):
                    for dx in range(sx):
                        pixels.add((gx + col * sx + dx, top + row * sy + dy))
    return pixels


def render(text, fill):
    """Rows of RGB tuples, top row first."""
    rim_colour = darker(fill)
    lettering = text_mask(text)
    rows = []
    for py in range(SIZE):
        row = []
        for px in range(SIZE):
            outer = coverage(px, py, 0.0)
            white = coverage(px, py, RIM)
            body = coverage(px, py, RIM + BORDER)
            colour = WHITE if (px, py) in lettering else fill
            # Layers from the inside out: body over white band over rim,
            # each blended by how much of the pixel it covers.
            colour = mix(WHITE, colour, body)
            colour = mix(rim_colour, colour, white)
            colour = mix(BACKGROUND, colour, outer)
            row.append(colour)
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
    file_header = struct.pack("<2sIHHI", b"BM", header_size + len(pixel_data),
                              0, 0, header_size)
    info_header = struct.pack("<IiiHHIIiiII",
                              40,           # header size
                              width,
                              height,       # positive: bottom-up
                              1,            # planes
                              24,           # bits per pixel
                              0,            # BI_RGB, no compression
                              len(pixel_data),
                              2835, 2835,   # 72 dpi
                              0, 0)         # no palette
    return file_header + info_header + bytes(pixel_data)


def write_bmp(path, rows):
    """Write rows (top first) of RGB tuples to path as a 24-bit BMP."""
    data = bmp_bytes(rows)
    with open(path, "wb") as f:
        f.write(data)
    print("%s  %d bytes" % (path, len(data)))


def main(argv):
    if len(argv) > 1:
        out_dir = argv[1]
    else:
        here = os.path.dirname(os.path.abspath(__file__))
        out_dir = os.path.join(os.path.dirname(here), "data", "images")
    os.makedirs(out_dir, exist_ok=True)
    for name, text, fill in BADGES:
        write_bmp(os.path.join(out_dir, name), render(text, fill))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
