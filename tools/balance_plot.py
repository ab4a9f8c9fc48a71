"""A bar chart of mean attempts per stage as a PNG, with nothing but the standard library.

    plot(path, stages)   # stages: [(map, stage, mean attempts, worst attempts)] in order

One bar per stage, coloured by map, a thin mark at the worst career's attempts, a dashed
line at 8 attempts (the most a stage may ask on average) and the map numbers under their
stages.
"""

import struct
import zlib

W, H = 1000, 420
LEFT, RIGHT, TOP, BOTTOM = 40, 10, 20, 40
LIMIT = 8
MAP_COLOURS = [(92, 171, 92), (70, 150, 190), (226, 170, 60), (200, 110, 60),
               (170, 90, 170), (90, 110, 200), (200, 70, 90), (110, 110, 110)]

# 3x5 digits, rows top to bottom, three bits a row
DIGITS = {
    "0": [7, 5, 5, 5, 7], "1": [2, 6, 2, 2, 7], "2": [7, 1, 7, 4, 7], "3": [7, 1, 7, 1, 7],
    "4": [5, 5, 7, 1, 1], "5": [7, 4, 7, 1, 7], "6": [7, 4, 7, 5, 7], "7": [7, 1, 1, 1, 1],
    "8": [7, 5, 7, 5, 7], "9": [7, 5, 7, 1, 7],
}


class Canvas:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.px = bytearray([255] * (w * h * 3))

    def rect(self, x0, y0, x1, y1, colour):
        x0, x1 = max(0, int(x0)), min(self.w, int(x1))
        y0, y1 = max(0, int(y0)), min(self.h, int(y1))
        row = bytes(colour) * max(0, x1 - x0)
        for y in range(y0, y1):
            i = (y * self.w + x0) * 3
            self.px[i:i + len(row)] = row

    def text(self, x, y, s, colour=(40, 40, 40), scale=2):
        for ch in s:
            for r, bits in enumerate(DIGITS.get(ch, [0] * 5)):
                for c in range(3):
                    if bits & (4 >> c):
                        self.rect(x + c * scale, y + r * scale, x + (c + 1) * scale,
                                  y + (r + 1) * scale, colour)
            x += 4 * scale

    def png(self):
        raw = b"".join(b"\0" + bytes(self.px[y * self.w * 3:(y + 1) * self.w * 3])
                       for y in range(self.h))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", self.w, self.h, 8,
                                                                   2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def plot(path, stages):
    c = Canvas(W, H)
    top = max([LIMIT + 2] + [min(3 * LIMIT, s[3]) for s in stages])
    plot_h = H - TOP - BOTTOM
    y_of = lambda v: H - BOTTOM - plot_h * min(v, top) / top
    # grid every 2 attempts, labelled
    for v in range(0, int(top) + 1, 2):
        c.rect(LEFT, y_of(v), W - RIGHT, y_of(v) + 1, (225, 225, 225))
        c.text(6, y_of(v) - 5, str(v))
    n = max(1, len(stages))
    slot = (W - LEFT - RIGHT) / n
    for i, (m, s, mean, worst) in enumerate(stages):
        x0 = LEFT + i * slot + 1
        colour = MAP_COLOURS[(m - 1) % len(MAP_COLOURS)]
        c.rect(x0, y_of(mean), x0 + slot - 2, H - BOTTOM, colour)
        c.rect(x0, y_of(worst), x0 + slot - 2, y_of(worst) + 2, (60, 60, 60))
        if s == 1:
            c.text(x0 + 2, H - BOTTOM + 10, str(m))
    for x in range(LEFT, W - RIGHT, 12):
        c.rect(x, y_of(LIMIT), x + 6, y_of(LIMIT) + 2, (200, 40, 40))
    c.rect(LEFT, H - BOTTOM, W - RIGHT, H - BOTTOM + 1, (40, 40, 40))
    with open(path, "wb") as f:
        f.write(c.png())
