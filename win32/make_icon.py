#!/usr/bin/env python3
"""Writes win32/MAINICON.ico, the same bytes every run, with nothing but Python's own library.

The icon is the calculator of qt/resources/tallbrio.svg: for 16-colour displays two images
drawn pixel by pixel in one 16-colour palette (16 x 16 and 32 x 32), and for today's shells
32-bit images with alpha at 16, 32, 48 and 256 pixels (256 stored as PNG, as Windows does).
The 16- and 32-pixel 32-bit images are the pixel drawings with a true alpha channel; the 48-
and 256-pixel ones are drawn from the shapes of the 32-unit design, edges on whole pixels so
that they stay crisp.

Usage: win32/make_icon.py [OUTPUT]   (default: MAINICON.ico beside this script)
"""

import math
import os
import struct
import sys
import zlib

PALETTE = [
    0x000000, 0x1E2430, 0x3A4658, 0x2E7D5B, 0x56657D, 0xC83C3C, 0xB85F12, 0x7FA878,
    0xE8862A, 0x9AA7BA, 0xCFE8C8, 0xD7DCE4, 0x000000, 0x000000, 0x000000, 0x000000,
]
# Palette indices by role, as the drawings below use them ('.' is transparent).
#   1 outline  2 body  4 body highlight  7 screen frame  a screen  3 the root sign on it
#   b key  9 key shadow  8 orange key  6 orange key's shadow  5 red key

PIXELS_32 = """
................................
.....1111111111111111111111.....
....144444444444444444444441....
....122222222222222222222221....
....122777777777777777777221....
....1227aaaaaa33333333aa7221....
....1227aaaaaa3aaaaaaaaa7221....
....1227aa3aa3aaaaaaaaaa7221....
....1227aaa3a3aaaaaaaaaa7221....
....1227aaaa3aaaaaaaaaaa7221....
....122777777777777777777221....
....122222222222222222222221....
....122222222222222222222221....
....122bbb22bbb22bbb22888221....
....122bbb22bbb22bbb22888221....
....122999229992299922666221....
....122222222222222222222221....
....122bbb22bbb22bbb22888221....
....122bbb22bbb22bbb22888221....
....122999229992299922666221....
....122222222222222222222221....
....122bbb22bbb22bbb22888221....
....122bbb22bbb22bbb22888221....
....122999229992299922666221....
....122222222222222222222221....
....122bbb22bbb22bbb22555221....
....122bbb22bbb22bbb22555221....
....122999229992299922666221....
....122222222222222222222221....
....122222222222222222222221....
.....1111111111111111111111.....
................................
"""

# Three rows of keys instead of four, and the screen's root sign in one-pixel strokes.
PIXELS_16 = """
..1111111111111.
.127777777777721
.127aa333333a721
.1273a3aaaaaa721
.127a3aaaaaaa721
.127777777777721
.122222222222221
.12bb2bb2bb28821
.129929929926621
.122222222222221
.12bb2bb2bb28821
.129929929926621
.122222222222221
.12bb2bb2bb25521
.129929929926621
..1111111111111.
"""


def parse(drawing, size):
    rows = [row for row in drawing.split("\n") if row]
    assert len(rows) == size and all(len(row) == size for row in rows), "drawing is not square"
    return [[None if c == "." else int(c, 16) for c in row] for row in rows]


def rgba_of_indices(pixels):
    def rgba(i):
        if i is None:
            return (0, 0, 0, 0)
        c = PALETTE[i]
        return (c >> 16, (c >> 8) & 0xFF, c & 0xFF, 255)

    return [[rgba(i) for i in row] for row in pixels]


# ---- Drawing the design's shapes at any size ------------------------------------------

def hex_colour(c):
    return ((c >> 16) / 255, ((c >> 8) & 0xFF) / 255, (c & 0xFF) / 255)


class Canvas:
    SAMPLES = 4  # per axis, where a pixel is only partly covered

    def __init__(self, size):
        self.size = size
        self.px = [[(0.0, 0.0, 0.0, 0.0)] * size for _ in range(size)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0:
            return
        r, g, b, a = self.px[y][x]
        sr, sg, sb = colour
        out_a = coverage + a * (1 - coverage)
        mix = lambda s, d: (s * coverage + d * a * (1 - coverage)) / out_a
        self.px[y][x] = (mix(sr, r), mix(sg, g), mix(sb, b), out_a)

    def fill(self, box, colour, inside, hard=False):
        """Paints where inside(x, y) holds; box is the pixel bounds (x0, y0, x1, y1). Hard
        edges paint a pixel whole or not at all."""
        x0, y0, x1, y1 = box
        n = self.SAMPLES
        for y in range(max(0, y0), min(self.size, y1)):
            for x in range(max(0, x0), min(self.size, x1)):
                corners = [inside(x + dx, y + dy) for dx in (0.001, 0.999) for dy in (0.001, 0.999)]
                if all(corners) and inside(x + 0.5, y + 0.5):
                    coverage = 1.0
                else:
                    hits = sum(inside(x + (i + 0.5) / n, y + (j + 0.5) / n)
                               for i in range(n) for j in range(n))
                    coverage = hits / (n * n)
                    if hard:
                        coverage = 1.0 if coverage >= 0.5 else 0.0
                self.blend(x, y, colour, coverage)

    def rect(self, x0, y0, x1, y1, colour, radius=0.0):
        c = hex_colour(colour)

        def inside(x, y):
            if not (x0 <= x < x1 and y0 <= y < y1):
                return False
            if radius <= 0:
                return True
            cx = min(max(x, x0 + radius), x1 - radius)
            cy = min(max(y, y0 + radius), y1 - radius)
            return (x - cx) ** 2 + (y - cy) ** 2 <= radius * radius

        self.fill((math.floor(x0), math.floor(y0), math.ceil(x1), math.ceil(y1)), c, inside)

    def polyline(self, points, width, colour, hard=False):
        c = hex_colour(colour)
        half = width / 2

        def distance(px, py, a, b):
            (ax, ay), (bx, by) = a, b
            dx, dy = bx - ax, by - ay
            t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
            return math.hypot(px - ax - t * dx, py - ay - t * dy)

        def inside(x, y):
            return any(distance(x, y, a, b) <= half for a, b in zip(points, points[1:]))

        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        box = (math.floor(min(xs) - half), math.floor(min(ys) - half),
               math.ceil(max(xs) + half) + 1, math.ceil(max(ys) + half) + 1)
        self.fill(box, c, inside, hard)

    def rgba(self):
        return [[tuple(round(v * 255) for v in p) for p in row] for row in self.px]


def snap(v):
    return math.floor(v + 0.5)


def drawn(size):
    """The design on a 32-unit grid, every rectangle edge snapped to a whole pixel."""
    f = size / 32
    canvas = Canvas(size)
    s = lambda v: snap(v * f)
    # Round corners only where they are more than a pixel.
    corner = lambda units: units * f if units * f > 1.2 else 0.0
    canvas.rect(s(4), s(1), s(28), s(31), 0x1E2430, corner(1.5))
    inner = (s(4) + max(1, s(1) - s(0)), s(1) + max(1, s(1) - s(0)),
             s(28) - max(1, s(1) - s(0)), s(31) - max(1, s(1) - s(0)))
    canvas.rect(*inner, 0x3A4658, corner(1))
    canvas.rect(inner[0] + snap(corner(1)), inner[1], inner[2] - snap(corner(1)),
                inner[1] + max(1, snap(f / 2)), 0x56657D)
    canvas.rect(s(7), s(4), s(25), s(11), 0x7FA878)
    canvas.rect(s(8), s(5), s(24), s(10), 0xCFE8C8)
    # The root sign on the screen, as in the SVG; a line one or two pixels wide is sharper
    # in whole pixels than smoothed.
    canvas.polyline([(10 * f, 7.5 * f), (12.2 * f, 9.5 * f), (14.4 * f, 5.5 * f), (22 * f, 5.5 * f)],
                    max(1.0, f), 0x2E7D5B, hard=f < 2)
    # Keys on one pitch, so that all are the same size at any scale.
    pitch_x, pitch_y, key = s(5), s(4), s(3)
    shadow = max(1, snap(f))
    radius = corner(0.4)
    for row in range(4):
        for column in range(4):
            x, y = s(7) + column * pitch_x, s(13) + row * pitch_y
            if column < 3:
                face, dark = 0xD7DCE4, 0x9AA7BA
            elif row < 3:
                face, dark = 0xE8862A, 0xB85F12
            else:
                face, dark = 0xC83C3C, 0xB85F12
            canvas.rect(x, y, x + key, y + key, dark, radius)
            canvas.rect(x, y, x + key, y + key - shadow, face, radius)
    return canvas.rgba()


# ---- The file --------------------------------------------------------------------------

def and_mask(rgba):
    """1 where transparent, rows bottom-up, each padded to four bytes."""
    size = len(rgba)
    stride = (size + 31) // 32 * 4
    out = bytearray()
    for row in reversed(rgba):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p[3] == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        out += bits
    return bytes(out)


def bmp_header(size, bits, colours):
    image = size * ((size * bits + 31) // 32 * 4)
    mask = size * ((size + 31) // 32 * 4)
    return struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, bits, 0, image + mask, 0, 0,
                       colours, 0)


def entry_4bit(pixels):
    size = len(pixels)
    stride = (size * 4 + 31) // 32 * 4
    data = bytearray(bmp_header(size, 4, 16))
    for c in PALETTE:
        data += struct.pack("<BBBB", c & 0xFF, (c >> 8) & 0xFF, c >> 16, 0)
    for row in reversed(pixels):
        line = bytearray(stride)
        for x, i in enumerate(row):
            line[x // 2] |= (i or 0) << (0 if x % 2 else 4)
        data += line
    data += and_mask(rgba_of_indices(pixels))
    return size, 16, 4, bytes(data)


def entry_32bit(rgba):
    size = len(rgba)
    data = bytearray(bmp_header(size, 32, 0))
    for row in reversed(rgba):
        for r, g, b, a in row:
            data += bytes((b, g, r, a))
    data += and_mask(rgba)
    return size, 0, 32, bytes(data)


def entry_png(rgba):
    size = len(rgba)
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rgba)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(
            ">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    return size, 0, 32, png


def icon(entries):
    out = bytearray(struct.pack("<HHH", 0, 1, len(entries)))
    offset = 6 + 16 * len(entries)
    for size, colours, bits, data in entries:
        out += struct.pack("<BBBBHHII", size % 256, size % 256, colours, 0, 1, bits, len(data), offset)
        offset += len(data)
    for entry in entries:
        out += entry[3]
    return bytes(out)


def main():
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "MAINICON.ico")
    pixels_16, pixels_32 = parse(PIXELS_16, 16), parse(PIXELS_32, 32)
    entries = [
        entry_4bit(pixels_16),
        entry_4bit(pixels_32),
        entry_32bit(rgba_of_indices(pixels_16)),
        entry_32bit(rgba_of_indices(pixels_32)),
        entry_32bit(drawn(48)),
        entry_png(drawn(256)),
    ]
    with open(output, "wb") as f:
        f.write(icon(entries))


if __name__ == "__main__":
    main()
