#!/usr/bin/env python3
"""Draws the game's item icons into content/art as PNG files.

Every icon is a small scene of flat shapes (discs, rounded boxes, polygons, bands) in coordinates
-1 … 1 with y up, rendered with 4 × 4 samples per pixel so that edges come out smooth:
  symbol_*.png  the four rune symbols, each in its own colour (flame, thorn, ward, bloom);
  rank_*.png    the thirteen rank marks (A K Q J 10 … 2), white so that a tile can tint them;
  joker_*.png   one emblem per joker;
  hand_*.png    one picture per scoring hand, drawn as the rune tiles that make it;
  level_*.png   one emblem per level (its gate and what lies behind it), shown when a level is won;
  deck_*.png    the decks, drawn as a fan of rune tiles.
Run it from anywhere: python3 tools/art_make_icons.py
"""
import math
import multiprocessing
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from art_make_shapes import ART, write_png  # noqa: E402

SIZE = 96
SAMPLES = 3


# Shapes: functions (x, y) -> bool, in icon coordinates.
def disc(cx, cy, r):
    return lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r


def ring(cx, cy, r0, r1):
    return lambda x, y: r0 * r0 <= (x - cx) ** 2 + (y - cy) ** 2 <= r1 * r1


def box(cx, cy, hw, hh, radius=0.0):
    def inside(x, y):
        dx, dy = abs(x - cx) - (hw - radius), abs(y - cy) - (hh - radius)
        return math.hypot(max(dx, 0.0), max(dy, 0.0)) + min(max(dx, dy), 0.0) <= radius
    return inside


def poly(points):
    def inside(x, y):
        hit = False
        j = len(points) - 1
        for i in range(len(points)):
            xi, yi = points[i]
            xj, yj = points[j]
            if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
                hit = not hit
            j = i
        return hit
    return inside


def band(fn, y0, half):
    """Points within `half` of the curve y = y0 + fn(x)."""
    return lambda x, y: abs(y - y0 - fn(x)) <= half


def star(cx, cy, r0, r1, points, turn=0.0):
    pts = []
    for i in range(points * 2):
        a = turn + math.pi / 2 + i * math.pi / points
        r = r1 if i % 2 == 0 else r0
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def union(*shapes):
    return lambda x, y: any(s(x, y) for s in shapes)


def minus(a, b):
    return lambda x, y: a(x, y) and not b(x, y)


def moved(shape, dx, dy, scale=1.0):
    return lambda x, y: shape((x - dx) / scale, (y - dy) / scale)


def render(layers, size=SIZE):
    """layers: list of (shape, (r, g, b)) or (("rim", shape, grow), (r, g, b)) painted in order;
    returns PNG rows. Each shape is sampled once on a grid of SAMPLES × SAMPLES points per pixel; a
    rim is its shape's grid mask grown by `grow` icon units."""
    n = SAMPLES
    g = size * n
    coords = [((i + 0.5) / g) * 2 - 1 for i in range(g)]
    masks = {}

    def mask_of(shape):
        key = id(shape)
        if key not in masks:
            masks[key] = [[shape(x, 1 - ((j + 0.5) / g) * 2) for x in coords] for j in range(g)]
        return masks[key]

    def grown(mask, grow):
        r = max(1, round(grow / 2 * g))
        offsets = [(dx, dy) for dy in range(-r, r + 1) for dx in range(-r, r + 1) if dx * dx + dy * dy <= r * r]
        out = [[False] * g for _ in range(g)]
        for j in range(g):
            row = mask[j]
            for i in range(g):
                if row[i]:
                    for dx, dy in offsets:
                        jj, ii = j + dy, i + dx
                        if 0 <= jj < g and 0 <= ii < g:
                            out[jj][ii] = True
        return out

    painted = []
    for shape, colour in layers:
        if isinstance(shape, tuple):
            _, inner, grow = shape
            painted.append((grown(mask_of(inner), grow), colour))
        else:
            painted.append((mask_of(shape), colour))
    rows = []
    for py in range(size):
        row = []
        for px in range(size):
            acc = [0, 0, 0, 0]
            for sy in range(n):
                for sx in range(n):
                    j, i = py * n + sy, px * n + sx
                    colour = None
                    for mask, c in reversed(painted):
                        if mask[j][i]:
                            colour = c
                            break
                    if colour is not None:
                        acc[0] += colour[0]
                        acc[1] += colour[1]
                        acc[2] += colour[2]
                        acc[3] += 1
            k = acc[3]
            if k == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append((round(acc[0] / k), round(acc[1] / k), round(acc[2] / k), round(255 * k / (n * n))))
        rows.append(row)
    return rows


def outlined(shape, colour, grow=0.08, dark=(25, 20, 35)):
    """A shape with a dark rim around it, so that it reads on any tile."""
    return [(("rim", shape, grow), dark), (shape, colour)]


# Rune symbols.
def flame_shape(cx=0.0, cy=0.0, s=1.0):
    body = union(disc(0, -0.3, 0.5), poly([(-0.48, -0.18), (0.48, -0.18), (0.12, 0.35), (0.05, 0.85),
                                             (-0.2, 0.45), (-0.32, 0.55)]))
    return moved(body, cx, cy, s)


def symbols():
    flame = flame_shape(0, 0, 1.0)
    inner = flame_shape(0, -0.22, 0.55)
    thorn = union(star(0, 0, 0.28, 0.9, 6, 0.26), disc(0, 0, 0.36))
    thorn_core = disc(0, 0, 0.2)
    ward = poly([(-0.7, 0.75), (0.7, 0.75), (0.68, 0.0), (0.0, -0.85), (-0.68, 0.0)])
    ward_inner = poly([(-0.45, 0.55), (0.45, 0.55), (0.44, 0.02), (0.0, -0.55), (-0.44, 0.02)])
    petals = union(*[disc(0.45 * math.cos(a), 0.45 * math.sin(a), 0.33)
                     for a in [math.pi / 2 + i * 2 * math.pi / 5 for i in range(5)]])
    return {
        "symbol_flame": outlined(flame, (250, 110, 40)) + [(inner, (255, 220, 90))],
        "symbol_thorn": outlined(thorn, (70, 190, 80)) + [(thorn_core, (190, 250, 150))],
        "symbol_ward": outlined(ward, (70, 140, 250)) + [(ward_inner, (170, 215, 255))],
        "symbol_bloom": outlined(petals, (245, 110, 190)) + [(disc(0, 0, 0.24), (255, 225, 90))],
    }


# Rank marks from a 5 × 7 grid font.
GLYPHS = {
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
    "Q": ["01110", "10001", "10001", "10001", "10101", "10010", "01101"],
    "J": ["00111", "00010", "00010", "00010", "10010", "10010", "01100"],
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
}


def text_shape(text):
    cell = 0.24 if len(text) == 1 else 0.16
    width = len(text) * 6 - 1
    left = -width * cell / 2
    top = 7 * cell / 2
    cell_box = box(0, 0, 0.56, 0.56, 0.2)

    def inside(x, y):
        col = math.floor((x - left) / cell)
        row = math.floor((top - y) / cell)
        if not (0 <= row < 7 and 0 <= col < width) or col % 6 == 5:
            return False
        ch = text[col // 6]
        # Each lit cell is a rounded square a little larger than the cell, so neighbours merge.
        for r in (row - 1, row, row + 1):
            for c in (col - 1, col, col + 1):
                if 0 <= r < 7 and 0 <= c < width and c % 6 != 5 and text[c // 6] == text[c // 6]:
                    if GLYPHS[text[c // 6]][r][c % 6] == "1":
                        cx = left + (c + 0.5) * cell
                        cy = top - (r + 0.5) * cell
                        if cell_box((x - cx) / cell, (y - cy) / cell):
                            return True
        return False
    return inside


def ranks():
    marks = {"a": "A", "k": "K", "q": "Q", "j": "J", "10": "10"}
    for n in range(2, 10):
        marks[str(n)] = str(n)
    return {"rank_" + key: outlined(text_shape(text), (255, 255, 255), 0.06) for key, text in marks.items()}


# Joker emblems.
def heart(cx, cy, s):
    return moved(union(disc(-0.33, 0.2, 0.38), disc(0.33, 0.2, 0.38),
                       poly([(-0.68, 0.08), (0.68, 0.08), (0.0, -0.75)])), cx, cy, s)


def jokers():
    gold = (245, 200, 70)
    fang = poly([(-0.45, 0.7), (0.45, 0.7), (0.3, 0.1), (0.05, -0.8), (-0.1, -0.2), (-0.35, 0.3)])
    crown = poly([(-0.75, -0.45), (0.75, -0.45), (0.8, 0.55), (0.4, 0.05), (0.0, 0.7), (-0.4, 0.05),
                  (-0.8, 0.55)])
    bolt = poly([(0.1, 0.3), (-0.25, -0.1), (0.0, -0.1), (-0.15, -0.42), (0.25, -0.02), (0.0, -0.02)])
    waves = union(*[band(lambda x, k=k: 0.12 * math.sin(x * 5 + k), 0.45 - 0.42 * k, 0.09) for k in range(3)])
    wave_clip = disc(0, 0, 0.85)
    pouch = union(disc(0, -0.2, 0.6), poly([(-0.3, 0.3), (0.3, 0.3), (0.45, 0.65), (-0.45, 0.65)]))
    drum = union(box(0, -0.15, 0.62, 0.42, 0.08), disc(0, 0.27, 0.0))
    drum_top = lambda x, y: (x / 0.62) ** 2 + ((y - 0.27) / 0.2) ** 2 <= 1
    sticks = union(poly([(-0.7, 0.95), (-0.6, 1.0), (-0.05, 0.35), (-0.13, 0.3)]),
                   poly([(0.7, 0.95), (0.6, 1.0), (0.05, 0.35), (0.13, 0.3)]))
    drop = union(disc(0, -0.25, 0.55), poly([(-0.5, -0.05), (0.5, -0.05), (0.0, 0.85)]))
    hide = poly([(-0.7, 0.7), (0.7, 0.7), (0.65, -0.05), (0.0, -0.85), (-0.65, -0.05)])
    rivets = union(*[disc(x, y, 0.09) for x, y in ((-0.42, 0.45), (0.42, 0.45), (0.0, -0.45), (0.0, 0.45))])
    return {
        "joker_emberfang": outlined(fang, (245, 240, 225)) + [(disc(0.0, 0.52, 0.1), (250, 110, 40))],
        "joker_stormcrown": outlined(crown, gold) + [(moved(bolt, 0, -0.05, 1.0), (90, 170, 255))],
        "joker_royalseal": outlined(disc(0, 0, 0.78), (160, 60, 200)) + [(star(0, 0, 0.25, 0.6, 5), gold)],
        "joker_lowtide": outlined(lambda x, y: waves(x, y) and wave_clip(x, y), (70, 160, 240)),
        "joker_wardrum": outlined(union(drum, drum_top, sticks), (200, 60, 50)) +
                         [(drum_top, (240, 215, 170)), (sticks, (150, 100, 60))],
        "joker_ironhide": outlined(hide, (150, 160, 175)) + [(rivets, (90, 95, 110))],
        "joker_deeppockets": outlined(pouch, (160, 105, 55)) + [(disc(0.0, -0.25, 0.26), gold)],
        "joker_giantheart": outlined(heart(0, 0, 1.05), (235, 50, 70)) + [(disc(-0.3, 0.3, 0.12), (255, 160, 170))],
        "joker_leech": outlined(drop, (140, 20, 40)) + [(disc(-0.15, -0.3, 0.14), (230, 90, 110))],
        "joker_twinflame": outlined(union(flame_shape(-0.38, 0.0, 0.62), flame_shape(0.38, 0.0, 0.62)),
                                    (250, 110, 40)) + [(flame_shape(0.38, 0.0, 0.62), (80, 170, 255))],
    }


# Scoring hands, as the tiles that make them.
def tiles(spec):
    """spec: list of (column, height level, colour); returns layers of small tiles in a row."""
    count = len(spec)
    width = 1.7 / count
    layers = []
    for i, (lift, colour) in enumerate(spec):
        cx = -0.85 + width * (i + 0.5)
        shape = box(cx, -0.1 + lift, width * 0.42, 0.42, 0.08)
        layers += outlined(shape, colour, 0.05)
    return layers


def hands():
    red, green, blue, pink, gold, grey = ((250, 110, 40), (70, 190, 80), (70, 140, 250), (245, 110, 190),
                                          (245, 200, 70), (120, 120, 140))
    return {
        "hand_highcard": tiles([(0, grey), (0.35, gold), (0, grey)]),
        "hand_onepair": tiles([(0.25, red), (0.25, red), (0, grey)]),
        "hand_twopair": tiles([(0.25, red), (0.25, red), (0.25, blue), (0.25, blue)]),
        "hand_threeofakind": tiles([(0.25, green), (0.25, green), (0.25, green)]),
        "hand_straight": tiles([(-0.3, red), (-0.15, green), (0, blue), (0.15, pink), (0.3, red)]),
        "hand_flush": tiles([(0, blue)] * 5),
        "hand_fullhouse": tiles([(0.25, red), (0.25, red), (0.25, red), (0, blue), (0, blue)]),
        "hand_fourofakind": tiles([(0.25, pink)] * 4),
        "hand_straightflush": tiles([(-0.3, gold), (-0.15, gold), (0, gold), (0.15, gold), (0.3, gold)]),
    }


# Levels: an arch with what each place is known for inside it.
def arch(cx=0.0, cy=0.0, s=1.0):
    return moved(union(box(0, -0.3, 0.62, 0.5, 0.04), disc(0, 0.2, 0.62)), cx, cy, s)


def levels():
    stone = (120, 115, 135)
    door = arch(0, -0.08, 0.72)
    waves = union(*[band(lambda x, k=k: 0.07 * math.sin(x * 7 + k), -0.45 + 0.22 * k, 0.05) for k in range(3)])
    moss = union(*[disc(x, -0.72 + 0.1 * abs(x), 0.17) for x in (-0.5, -0.25, 0.0, 0.25, 0.5)])
    pillars = union(box(-0.22, -0.2, 0.08, 0.5), box(0.22, -0.2, 0.08, 0.5))
    bell = union(poly([(-0.28, -0.3), (0.28, -0.3), (0.18, 0.25), (-0.18, 0.25)]), disc(0, 0.25, 0.18))
    crown = poly([(-0.42, -0.3), (0.42, -0.3), (0.45, 0.25), (0.22, 0.0), (0.0, 0.35), (-0.22, 0.0),
                  (-0.45, 0.25)])
    inside = lambda shape: (lambda x, y: shape(x, y) and door(x, y))
    return {
        "level_01": outlined(arch(), stone) + [(door, (30, 60, 80)), (inside(waves), (70, 160, 200))],
        "level_02": outlined(arch(), (95, 130, 90)) + [(door, (25, 45, 30)), (inside(pillars), stone),
                                                      (moss, (80, 190, 80))],
        "level_03": outlined(arch(), (150, 90, 70)) + [(door, (60, 20, 15)), (flame_shape(0, -0.2, 0.55),
                                                                              (250, 110, 40)),
                                                       (flame_shape(0, -0.32, 0.3), (255, 220, 90))],
        "level_04": outlined(arch(), (80, 110, 160)) + [(door, (15, 30, 60)), (bell, (230, 190, 80)),
                                                       (inside(waves), (70, 140, 250))],
        "level_05": outlined(arch(), (90, 85, 95)) + [(door, (35, 25, 30)), (crown, (170, 160, 150)),
                                                     (disc(0, -0.05, 0.09), (250, 110, 40))],
    }


# Decks: three rune tiles fanned out.
def fan(colours):
    layers = []
    for i, colour in enumerate(colours):
        turn = (i - 1) * 0.35
        c, s_ = math.cos(turn), math.sin(turn)
        tile = box(0, 0, 0.36, 0.52, 0.08)
        shape = (lambda x, y, c=c, s_=s_, dx=(i - 1) * 0.38:
                 tile(c * (x - dx) + s_ * (y + 0.1), -s_ * (x - dx) + c * (y + 0.1)))
        layers += outlined(shape, colour, 0.06)
    return layers


def decks():
    return {
        "deck_starter": fan([(70, 140, 250), (250, 110, 40), (70, 190, 80)]),
        "deck_tutorial": fan([(120, 120, 140), (245, 200, 70), (120, 120, 140)]),
    }


def draw(name):
    layers = ICONS()[name]
    rows = render(layers)
    path = os.path.join(ART, name + ".png")
    write_png(path, len(rows[0]), len(rows), rows)
    return os.path.normpath(path)


def ICONS():
    icons = {}
    for family in (symbols(), ranks(), jokers(), hands(), levels(), decks()):
        icons.update(family)
    return icons


def main():
    os.makedirs(ART, exist_ok=True)
    names = sys.argv[1:] or sorted(ICONS())
    with multiprocessing.Pool(4) as pool:
        for path in pool.imap_unordered(draw, names):
            print("wrote", path)


if __name__ == "__main__":
    main()
