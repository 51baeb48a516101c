#!/usr/bin/env python3
"""Draws the builder's default wizard pictures into <dist>/Bitmaps: the Classic wizard's side picture
(Wizard/01.bmp, 500x314) and header (Header/01.bmp, 498x55), the Modern wizard's logo
(Logo/01.bmp, 494x128), and the two full-size samples "View Sample" opens (Wizard.bmp, Modern.bmp),
which sketch where those pictures sit in each wizard. The pictures are computed, not stored, so
the repository holds no binary images; the output is the same on every run."""
import math
import os
import struct
import sys

DEEP, TEAL, WHITE = (22, 48, 92), (32, 140, 150), (255, 255, 255)
PAGE, LINE, BUTTON = (250, 250, 250), (205, 210, 216), (225, 228, 232)


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def backdrop(x, y, width, height):
    """The common motif: a diagonal gradient crossed by two soft light bands."""
    colour = mix(DEEP, TEAL, (x / width) * 0.35 + (y / height) * 0.65)
    for offset in (0.35, 0.7):
        d = abs((x + y * 0.6) / (width + height * 0.6) - offset)
        colour = mix(colour, WHITE, max(0.0, 0.12 - d) * 1.6)
    return colour


def emblem(x, y, cx, cy, r):
    """A ring with a filled core, the stand-in for a product's mark; None outside it."""
    d = math.hypot(x - cx, y - cy)
    if d <= r * 0.45 or r * 0.72 <= d <= r:
        return WHITE
    return None


def picture(width, height, pixel):
    return [[pixel(x, y) for x in range(width)] for y in range(height)]


def paste(target, source, left, top):
    for y, row in enumerate(source):
        target[top + y][left:left + len(row)] = row


def page_sketch(rows, left, top, width, lines):
    """Grey bars where a wizard page shows its texts."""
    for i in range(lines):
        y = top + i * 18
        length = width - (i % 3) * width // 5
        for yy in range(y, y + 6):
            rows[yy][left:left + length] = [LINE] * length


def buttons(rows, width, height):
    for i in range(3):
        left = width - 3 * 88 + i * 88
        for y in range(height - 34, height - 11):
            rows[y][left:left + 78] = [BUTTON] * 78


def wizard_side(width=500, height=314, band=164):
    """The pictured band on the left; the wizard writes its first and last pages' texts over the
    white rest."""
    def pixel(x, y):
        if x >= band:
            return WHITE
        return emblem(x, y, band / 2, 110, 46) or backdrop(x, y, band, height)
    return picture(width, height, pixel)


def header(width=498, height=55):
    def pixel(x, y):
        mark = emblem(x, y, width - 36, height / 2, 19)
        if mark:
            return mix(DEEP, TEAL, 0.5)
        return mix(WHITE, mix(TEAL, WHITE, 0.7), x / width)
    return picture(width, height, pixel)


def logo(width=494, height=128):
    def pixel(x, y):
        return emblem(x, y, 64, height / 2, 40) or backdrop(x, y, width, height)
    return picture(width, height, pixel)


def classic_sample():
    """The Classic wizard: the side picture on the left of the first page, page texts, buttons."""
    width, height = 500, 360
    rows = picture(width, height, lambda x, y: PAGE)
    paste(rows, [row[:164] for row in wizard_side()], 0, 0)
    page_sketch(rows, 184, 24, 290, 8)
    for y in range(314, 315):
        rows[y] = [LINE] * width
    buttons(rows, width, height)
    return rows


def modern_sample():
    """The Modern wizard: the logo across the top, the page below it, buttons."""
    width, height = 494, 360
    rows = picture(width, height, lambda x, y: PAGE)
    paste(rows, logo(), 0, 0)
    page_sketch(rows, 24, 148, 440, 8)
    buttons(rows, width, height)
    return rows


def write_bmp(path, rows):
    """A bottom-up 24-bit BMP, each row padded to four bytes."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    body = bytearray()
    for row in reversed(rows):
        for r, g, b in row:
            body += bytes((b, g, r))
        body += bytes(stride - width * 3)
    header_size = 14 + 40
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", header_size + len(body), 0, 0, header_size))
        out.write(struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 3780, 3780, 0, 0))
        out.write(body)


def main():
    folder = os.path.join(sys.argv[1], "Bitmaps")
    for name, rows in (("Wizard/01.bmp", wizard_side()), ("Header/01.bmp", header()), ("Logo/01.bmp", logo()),
                       ("Wizard.bmp", classic_sample()), ("Modern.bmp", modern_sample())):
        write_bmp(os.path.join(folder, name), rows)


if __name__ == "__main__":
    main()
