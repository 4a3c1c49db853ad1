#!/usr/bin/env python3
"""Draws the engine's basic shape sprites into content/art as PNG files.

The shapes are computed per pixel with soft (anti-aliased) edges, so they scale cleanly:
  disc.png   a white disc, for round badges, dots and pointer markers;
  panel.png  a white rounded rectangle, for panels and buttons;
  gem.png    a faceted blue-violet gem, the stand-in picture of world sprites.
Run it from anywhere: python3 tools/art_make_shapes.py
"""
import math
import os
import struct
import zlib

ART = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "art")


def write_png(path, width, height, pixels):
    """pixels: list of rows, each a list of (r, g, b, a) tuples of 0..255."""
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def coverage(distance):
    """Alpha of a pixel whose centre lies `distance` pixels inside (positive) an edge."""
    return max(0.0, min(1.0, distance + 0.5))


def disc(size=128):
    r = size / 2 - 1
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            d = r - math.hypot(x + 0.5 - size / 2, y + 0.5 - size / 2)
            row.append((255, 255, 255, round(255 * coverage(d))))
        rows.append(row)
    return rows


def panel(size=96, radius=24):
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            px, py = x + 0.5, y + 0.5
            cx = min(max(px, radius), size - radius)
            cy = min(max(py, radius), size - radius)
            d = radius - math.hypot(px - cx, py - cy)
            row.append((255, 255, 255, round(255 * coverage(d))))
        rows.append(row)
    return rows


def gem(size=128):
    half = size / 2
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            dx, dy = (x + 0.5 - half) / half, (y + 0.5 - half) / half
            # A diamond: |dx| + |dy| <= 0.92, its four facets shaded differently.
            inside = (0.92 - (abs(dx) + abs(dy))) * half / math.sqrt(2)
            alpha = round(255 * coverage(inside))
            facet = (0 if dx < 0 else 1) + (0 if dy < 0 else 2)
            light = (1.0, 0.8, 0.7, 0.55)[facet]
            glow = max(0.0, 1.0 - math.hypot(dx + 0.25, dy + 0.3) * 1.6)
            r = min(255, round((90 + 120 * glow) * light + 40))
            g = min(255, round((80 + 110 * glow) * light + 30))
            b = min(255, round((220 + 35 * glow) * light + 20))
            row.append((r, g, b, alpha))
        rows.append(row)
    return rows


def main():
    os.makedirs(ART, exist_ok=True)
    for name, rows in (("disc", disc()), ("panel", panel()), ("gem", gem())):
        write_png(os.path.join(ART, name + ".png"), len(rows[0]), len(rows), rows)
        print("wrote", os.path.normpath(os.path.join(ART, name + ".png")))


if __name__ == "__main__":
    main()
