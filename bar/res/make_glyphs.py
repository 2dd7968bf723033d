#!/usr/bin/env python3
"""Writes the bar's built-in glyph strips: KivExplorerBarUp.bmp (collapse) and
KivExplorerBarDown.bmp (expand), 8-bit palette bitmaps of three 19 x 19 frames (normal,
hot, pressed) on magenta, the transparent colour. Run from this folder."""
import math
import struct

SIZE = 19
FRAMES = 3
MAGENTA = (0xFF, 0x00, 0xFF)

# Per frame: rim, fill at the top, fill at the bottom, chevron, outer glow (or None).
LOOKS = [
    ((0x9C, 0xB6, 0xE8), (0xFA, 0xFC, 0xFF), (0xD2, 0xDE, 0xF7), (0x21, 0x5D, 0xC6), None),
    ((0xC4, 0xD8, 0xFF), (0xFF, 0xFF, 0xFF), (0xE2, 0xEB, 0xFC), (0x2E, 0x6E, 0xDC), (0xE4, 0xEE, 0xFF)),
    ((0x6E, 0x8C, 0xC8), (0xC2, 0xD2, 0xF2), (0x9E, 0xB6, 0xE6), (0x10, 0x3C, 0x96), None),
]


def lerp(a, b, t):
    return tuple(round(x + (y - x) * t) for x, y in zip(a, b))


def chevron_rows(up):
    """Pixels (x, y) of two stacked chevrons, 2 pixels thick, centred in the frame."""
    pixels = set()
    for top in (4, 8):
        for step in range(4):
            y = top + step if up else top + 3 - step
            for x in (9 - step, 9 + step):
                pixels.add((x, y))
                pixels.add((x, y + 1))
    return pixels


def frame(look, up):
    rim, top, bottom, chevron, glow = look
    marks = chevron_rows(up)
    rows = []
    c = (SIZE - 1) / 2
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            d = math.hypot(x - c, y - c)
            if (x, y) in marks and d < 7.5:
                row.append(chevron)
            elif d <= 7.6:
                row.append(lerp(top, bottom, y / (SIZE - 1)))
            elif d <= 8.6:
                row.append(rim)
            elif glow and d <= 9.4:
                row.append(glow)
            else:
                row.append(MAGENTA)
        rows.append(row)
    return rows


def write_strip(path, up):
    frames = [frame(look, up) for look in LOOKS]
    width = SIZE * FRAMES
    pixels = [[c for f in frames for c in f[y]] for y in range(SIZE)]
    palette = [MAGENTA]
    for row in pixels:
        for c in row:
            if c not in palette:
                palette.append(c)
    assert len(palette) <= 256
    index = {c: i for i, c in enumerate(palette)}
    stride = (width + 3) & ~3
    body = bytearray()
    for row in reversed(pixels):  # bottom-up
        line = bytes(index[c] for c in row)
        body += line + bytes(stride - width)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for (r, g, b) in palette)
    offset = 14 + 40 + len(colours)
    info = struct.pack("<IiiHHIIiiII", 40, width, SIZE, 1, 8, 0, len(body), 3780, 3780, len(palette), 0)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    with open(path, "wb") as f:
        f.write(header + info + colours + body)


write_strip("KivExplorerBarUp.bmp", True)
write_strip("KivExplorerBarDown.bmp", False)
