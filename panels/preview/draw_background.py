#!/usr/bin/env python3
"""Draws the background picture of the preview aircraft's main panel window: a grey panel
face under a glare shield, with a bezel and four screws where each instrument stands. Writes
an 8-bit BMP at half the window's size (the bench stretches it over the window), as panels of
the simulator's era ship them. Our own picture: no aircraft's artwork goes into the tree."""
import struct
import sys

SCALE = 2                     # panel units per picture pixel
WIDTH, HEIGHT = 1024 // SCALE, 640 // SCALE
GLARE_SHIELD = 56 // SCALE    # its lower edge

# Where the instruments stand, in panel units (x, y, w, h), as panel.cfg places them.
BEZELS = [
    (20, 80, 170, 170), (206, 70, 179, 202), (400, 80, 170, 170),     # airspeed, ADI, altimeter
    (20, 300, 160, 160), (190, 290, 210, 238), (410, 300, 160, 160),  # coordinator, HSI, VSI
    (600, 300, 190, 171),                                             # RMI
    (620, 80, 120, 120), (760, 80, 120, 120),                         # N1
    (830, 300, 170, 170), (20, 500, 100, 100), (900, 480, 100, 140),  # EGT, clock, gear
]

def face(x, y):
    """The panel's paint: a flat grey-blue, lighter towards the top, with a faint grain."""
    shade = 96 - (y * 22) // HEIGHT + ((x * 7 + y * 13) % 5) - 2
    return (shade - 8, shade - 3, shade + 4)

def colour(x, y):
    if y < GLARE_SHIELD:
        return (34, 36, 40) if y < GLARE_SHIELD - 2 else (70, 72, 78)
    if y < GLARE_SHIELD + 2:
        return (20, 21, 24)                      # shadow under the shield's lip
    for bx, by, bw, bh in BEZELS:
        left, top = bx // SCALE - 3, by // SCALE - 3
        right, bottom = (bx + bw) // SCALE + 3, (by + bh) // SCALE + 3
        if left <= x < right and top <= y < bottom:
            edge = min(x - left, right - 1 - x, y - top, bottom - 1 - y)
            for sx, sy in ((left + 4, top + 4), (right - 5, top + 4),
                           (left + 4, bottom - 5), (right - 5, bottom - 5)):
                if (x - sx) ** 2 + (y - sy) ** 2 <= 3:
                    return (150, 152, 156) if x <= sx and y <= sy else (58, 60, 64)
            if edge < 1:
                return (120, 124, 130)           # the bezel's lit rim
            return (28, 29, 32) if edge < 6 else (16, 16, 18)
    if abs(x - WIDTH * 0.59) < 1:
        return (60, 64, 70)                      # the seam between the panel's two plates
    return face(x, y)

def main(path):
    pixels = [[colour(x, y) for x in range(WIDTH)] for y in range(HEIGHT)]
    palette = sorted({c for row in pixels for c in row})
    if len(palette) > 256:
        sys.exit(f"{len(palette)} colours, an 8-bit picture holds 256")
    index = {c: i for i, c in enumerate(palette)}
    row_bytes = (WIDTH + 3) // 4 * 4
    rows = b"".join(bytes(index[c] for c in pixels[y]) + bytes(row_bytes - WIDTH)
                    for y in reversed(range(HEIGHT)))
    table = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 8, 0, len(rows), 2835, 2835,
                       len(palette), 0)
    offset = 14 + len(info) + len(table)
    with open(path, "wb") as out:
        out.write(b"BM" + struct.pack("<IHHI", offset + len(rows), 0, 0, offset))
        out.write(info + table + rows)

if __name__ == "__main__":
    main(sys.argv[1])
