#!/usr/bin/env python3
"""Draws the program's images: the icon, the login background, the logo and the two style sheet images.

Only the Python standard library is used, so the output is the same on every machine:
    python3 scripts/draw-images.py
"""

import math
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

BLUE = (0, 109, 184)
DARK_BLUE = (0, 90, 142)
WHITE = (255, 255, 255)
GREY = (51, 51, 51)


class Canvas:
    """RGBA pixels, straight alpha, with source-over painting of coverage values."""

    def __init__(self, width, height, fill=(0, 0, 0, 0)):
        self.width = width
        self.height = height
        self.pixels = [list(fill) for _ in range(width * height)]

    def blend(self, x, y, colour, coverage):
        if coverage <= 0.0 or not (0 <= x < self.width and 0 <= y < self.height):
            return
        r, g, b = colour[:3]
        a = (colour[3] / 255.0 if len(colour) > 3 else 1.0) * min(coverage, 1.0)
        dst = self.pixels[y * self.width + x]
        da = dst[3] / 255.0
        oa = a + da * (1.0 - a)
        if oa <= 0.0:
            return
        for i, c in enumerate((r, g, b)):
            dst[i] = int(round((c * a + dst[i] * da * (1.0 - a)) / oa))
        dst[3] = int(round(oa * 255.0))

    def shape(self, inside, box=None, samples=4):
        """Paints where inside(x, y) gives a colour, anti-aliased by supersampling."""
        x0, y0, x1, y1 = box or (0, 0, self.width, self.height)
        step = 1.0 / samples
        for y in range(max(0, int(y0)), min(self.height, int(math.ceil(y1)))):
            for x in range(max(0, int(x0)), min(self.width, int(math.ceil(x1)))):
                hits = {}
                for sy in range(samples):
                    for sx in range(samples):
                        colour = inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step)
                        if colour is not None:
                            hits[colour] = hits.get(colour, 0) + 1
                for colour, count in hits.items():
                    self.blend(x, y, colour, count / float(samples * samples))

    def rect(self, x, y, w, h, colour):
        for yy in range(y, y + h):
            for xx in range(x, x + w):
                self.blend(xx, yy, colour, 1.0)

    def rows(self):
        for y in range(self.height):
            row = bytearray()
            for p in self.pixels[y * self.width:(y + 1) * self.width]:
                row.extend(p)
            yield bytes(row)


def png_bytes(width, height, rows, alpha=True):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in rows:
        raw.append(0)
        raw.extend(row)
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(bytes(raw), 9))
            + chunk(b"IEND", b""))


def write(path, data):
    full = os.path.join(ROOT, path)
    os.makedirs(os.path.dirname(full), exist_ok=True)
    with open(full, "wb") as f:
        f.write(data)
    print("wrote", path, len(data), "bytes")


def write_png(path, canvas):
    write(path, png_bytes(canvas.width, canvas.height, canvas.rows()))


def rounded_box(cx, cy, half, radius):
    def inside(x, y):
        dx = max(abs(x - cx) - (half - radius), 0.0)
        dy = max(abs(y - cy) - (half - radius), 0.0)
        return dx * dx + dy * dy <= radius * radius
    return inside


def near_segment(px, py, ax, ay, bx, by, width):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    dx, dy = px - (ax + t * vx), py - (ay + t * vy)
    return dx * dx + dy * dy <= (width / 2.0) ** 2


def kumbra_mark(size):
    """The program's mark: a white K on a blue rounded square with a pulse line through its foot."""
    s = float(size)
    box = rounded_box(s / 2, s / 2, s / 2, s * 0.2)

    def inside(x, y):
        if not box(x, y):
            return None
        u, v = x / s, y / s
        if near_segment(u, v, 0.32, 0.22, 0.32, 0.78, 0.13):
            return WHITE + (255,)
        if near_segment(u, v, 0.36, 0.52, 0.70, 0.22, 0.12) or near_segment(u, v, 0.44, 0.46, 0.72, 0.78, 0.12):
            return WHITE + (255,)
        return BLUE + (255,)

    canvas = Canvas(size, size)
    canvas.shape(inside, samples=4 if size <= 64 else 2)
    return canvas


def ico_bytes(canvases):
    """An ICO file of 32-bit BMP images (with their AND masks), readable by every ICO reader."""
    images = []
    for c in canvases:
        w, h = c.width, c.height
        header = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, 0, 0, 0, 0, 0)
        xor = bytearray()
        for y in range(h - 1, -1, -1):
            for x in range(w):
                r, g, b, a = c.pixels[y * w + x]
                xor.extend((b, g, r, a))
        mask_row = ((w + 31) // 32) * 4
        mask = bytearray()
        for y in range(h - 1, -1, -1):
            bits = bytearray(mask_row)
            for x in range(w):
                if c.pixels[y * w + x][3] == 0:
                    bits[x // 8] |= 0x80 >> (x % 8)
            mask.extend(bits)
        images.append((w, h, header + bytes(xor) + bytes(mask)))
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for w, h, data in images:
        out += struct.pack("<BBBBHHII", w % 256, h % 256, 0, 0, 1, 32, len(data), offset)
        offset += len(data)
    for _, _, data in images:
        out += data
    return out


# 5x7 capitals for the logo's words.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "I": ["11111", "00100", "00100", "00100", "00100", "00100", "11111"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
    "V": ["10001", "10001", "10001", "10001", "10001", "01010", "00100"],
}


def draw_word(canvas, word, left, top, cell, colour):
    for index, letter in enumerate(word):
        for row, bits in enumerate(GLYPHS[letter]):
            for col, bit in enumerate(bits):
                if bit == "1":
                    canvas.rect(left + index * 6 * cell + col * cell, top + row * cell, cell, cell, colour)


def logo():
    canvas = Canvas(324, 87)
    mark = kumbra_mark(71)
    for y in range(71):
        for x in range(71):
            p = mark.pixels[y * 71 + x]
            canvas.blend(x + 8, y + 8, tuple(p[:3]) + (255,), p[3] / 255.0)
    draw_word(canvas, "DORVIK", 96, 12, 6, BLUE + (255,))
    draw_word(canvas, "KUMBRA", 97, 62, 2, GREY + (255,))
    canvas.rect(180, 66, 130, 2, BLUE + (255,))
    return canvas


def lock_screen():
    """Night-blue backdrop with faint monitoring rings around a point to the lower right."""
    width, height = 1920, 1080
    cx, cy = 1500.0, 820.0
    top = (6, 28, 52)
    bottom = (2, 12, 26)
    rows = []
    for y in range(height):
        t = y / (height - 1.0)
        base = [top[i] + (bottom[i] - top[i]) * t for i in range(3)]
        row = bytearray()
        dy2 = (y - cy) ** 2
        for x in range(width):
            d = math.sqrt((x - cx) ** 2 + dy2)
            ring = 1.0 - min(abs((d % 120.0) - 60.0) / 1.2, 1.0) if 60.0 < d < 1100.0 else 0.0
            glow = max(0.0, 1.0 - d / 900.0) ** 2
            fade = max(0.0, 1.0 - d / 1100.0)
            light = 0.22 * ring * fade + 0.35 * glow
            row.extend((int(base[0] + (BLUE[0] - base[0]) * light),
                        int(base[1] + (BLUE[1] - base[1]) * light),
                        int(base[2] + (BLUE[2] - base[2]) * light)))
        rows.append(bytes(row))
    return width, height, rows


def check_image():
    canvas = Canvas(16, 16)
    box = rounded_box(8, 8, 8, 3)

    def inside(x, y):
        if not box(x, y):
            return None
        if near_segment(x, y, 3.6, 8.4, 6.6, 11.4, 2.2) or near_segment(x, y, 6.6, 11.4, 12.4, 4.6, 2.2):
            return WHITE + (255,)
        return BLUE + (255,)

    canvas.shape(inside)
    return canvas


def calendar_image():
    canvas = Canvas(16, 16)

    def inside(x, y):
        if 1.0 <= x <= 15.0 and 2.5 <= y <= 15.0:
            if y <= 6.0:
                return BLUE + (255,)
            if x <= 2.0 or x >= 14.0 or y >= 14.0:
                return GREY + (255,)
            for gx in (3.5, 7.0, 10.5):
                for gy in (7.5, 10.5):
                    if gx <= x <= gx + 2.0 and gy <= y <= gy + 2.0:
                        return DARK_BLUE + (255,)
            return WHITE + (255,)
        if (4.0 <= x <= 5.5 or 10.5 <= x <= 12.0) and 0.5 <= y <= 3.5:
            return GREY + (255,)
        return None

    canvas.shape(inside)
    return canvas


def arrow_image(up):
    """The drop-down and step arrows of combo boxes and spin boxes: a small dark triangle."""
    canvas = Canvas(10, 6)

    def inside(x, y):
        v = 6.0 - y if up else y
        return GREY + (255,) if abs(x - 5.0) <= 5.0 - v * (5.0 / 5.5) else None

    canvas.shape(inside)
    return canvas


def main():
    write("resources/Images/favicon.ico", ico_bytes([kumbra_mark(size) for size in (16, 24, 32, 48, 64, 128)]))
    write_png("resources/Images/DorvikLogo.png", logo())
    width, height, rows = lock_screen()
    write("resources/Images/DorvikLockScreen.png", png_bytes(width, height, rows, alpha=False))
    write_png("Frontend/MainWindow/check.png", check_image())
    write_png("Frontend/MainWindow/calendar.png", calendar_image())
    write_png("Frontend/MainWindow/arrow-down.png", arrow_image(up=False))
    write_png("Frontend/MainWindow/arrow-up.png", arrow_image(up=True))


if __name__ == "__main__":
    main()
