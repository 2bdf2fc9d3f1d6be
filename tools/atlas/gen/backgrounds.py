"""Portrait backgrounds, 750 x 1334 units: sky, sun, clouds, far and near hills in flat layers, and
a motif per fruit along the horizon. The middle stays calm: the fruit and the bird stand there."""

import math
import random

import palette as P
from palette import Ramp
from svg import (LINE_LARGE, LINE_MEDIUM, Svg, blob, circle, ellipse, f, flat, glint, path, poly, rounded_poly,
                 rrect, shaded, star_points, stroke)

W, H = 750, 1334
HORIZON = 900


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def hill(y, amplitude, waves, phase, bottom=H + 10):
    pts = []
    for i in range(13):
        x = -40 + i * (W + 80) / 12
        pts.append((x, y - amplitude * (0.5 + 0.5 * math.sin(phase + i * waves))))
    d = f"M-40 {bottom}" + "".join(f"L{f(x)} {f(yy)}" for x, yy in pts[:1])
    shape = blob(pts, closed=False)
    d = f"M-40 {bottom}L{f(pts[0][0])} {f(pts[0][1])}" + shape.d[shape.d.index("C"):] + f"L{W + 40} {bottom}Z"
    return d


def cloud(svg, x, y, s, colour="#FFFFFF", shade="#E3F1FA"):
    bumps = [(-38, 6, 26), (-10, -10, 34), (26, -2, 28), (50, 10, 20), (6, 12, 26)]
    for dx, dy, r in bumps:
        flat(svg, circle(x + dx * s, y + dy * s + 5 * s, r * s), shade)
    for dx, dy, r in bumps:
        flat(svg, circle(x + dx * s, y + dy * s, r * s), colour)


def sky(svg, top, bottom, sun=None):
    svg.add(path(rrect(0, 0, W, H, 0).d, svg.gradient([(0, top), (0.7, bottom)])))
    if sun:
        x, y, r, c = sun
        flat(svg, circle(x, y, r * 1.6), mix(c, bottom, 0.75), opacity=0.6)
        flat(svg, circle(x, y, r * 1.25), mix(c, bottom, 0.5), opacity=0.6)
        flat(svg, circle(x, y, r), c)


def ground(svg, ramp, y=HORIZON + 120):
    shape_d = hill(y, 26, 0.55, 1.2)
    svg.add(path(shape_d, ramp.base, ramp.line, LINE_MEDIUM))
    svg.add(path(hill(y + 120, 20, 0.5, 2.3), ramp.shade))
    rng = random.Random(y)
    for _ in range(16):
        x, yy = rng.uniform(20, W - 20), rng.uniform(y + 60, H - 40)
        stroke(svg, f"M{f(x - 8)} {f(yy)}Q{f(x - 6)} {f(yy - 14)} {f(x - 2)} {f(yy - 18)}M{f(x)} {f(yy)}"
                    f"Q{f(x + 2)} {f(yy - 16)} {f(x + 8)} {f(yy - 20)}", ramp.line, 3, opacity=0.4)


def tree(svg, x, y, s, leaf, trunk=P.BROWN, fruit=None, blossom=None, seed=0):
    shaded(svg, rounded_poly([(x - 9 * s, y), (x - 6 * s, y - 70 * s), (x + 6 * s, y - 70 * s), (x + 9 * s, y)],
                             4 * s), trunk, LINE_MEDIUM * s, light=None)
    canopy = blob([(x - 60 * s, y - 80 * s), (x - 50 * s, y - 128 * s), (x - 10 * s, y - 150 * s),
                   (x + 40 * s, y - 140 * s), (x + 62 * s, y - 100 * s), (x + 40 * s, y - 66 * s),
                   (x - 20 * s, y - 60 * s)])
    shaded(svg, canopy, leaf, LINE_MEDIUM * s, shade=(0.06, 0.1), light=(0.3, 0.28, 0.2, 0.12, -20))
    rng = random.Random(seed)
    for _ in range(7):
        fx, fy = x + rng.uniform(-44, 44) * s, y - rng.uniform(76, 136) * s
        if fruit:
            flat(svg, circle(fx, fy, 8 * s), fruit.base, fruit.line, 2.2 * s)
            glint(svg, fx - 2.5 * s, fy - 2.5 * s, 2 * s)
        if blossom:
            for a in range(5):
                ang = math.radians(a * 72)
                flat(svg, circle(fx + 5 * s * math.cos(ang), fy + 5 * s * math.sin(ang), 4.2 * s), blossom)
            flat(svg, circle(fx, fy, 2.6 * s), P.GOLD.base)


def bush(svg, x, y, s, leaf, berry=None, seed=0):
    shape = blob([(x - 70 * s, y), (x - 64 * s, y - 40 * s), (x - 24 * s, y - 70 * s), (x + 24 * s, y - 66 * s),
                  (x + 66 * s, y - 36 * s), (x + 70 * s, y)])
    shaded(svg, shape, leaf, LINE_MEDIUM * s, light=(0.3, 0.3, 0.18, 0.1, -15))
    rng = random.Random(seed)
    if berry:
        for _ in range(8):
            bx, by = x + rng.uniform(-50, 50) * s, y - rng.uniform(12, 54) * s
            for dx, dy in ((0, 0), (4, 3), (-4, 3), (0, 6)):
                flat(svg, circle(bx + dx * s, by + dy * s, 3.6 * s), berry.base, berry.line, 1.2 * s)
            glint(svg, bx - 1 * s, by - 1 * s, 1.4 * s)


def corn_stalk(svg, x, y, s):
    stroke(svg, f"M{f(x)} {f(y)}Q{f(x + 4 * s)} {f(y - 90 * s)} {f(x)} {f(y - 180 * s)}", P.LEAF.line, 10 * s)
    stroke(svg, f"M{f(x)} {f(y)}Q{f(x + 4 * s)} {f(y - 90 * s)} {f(x)} {f(y - 180 * s)}", P.LEAF.base, 5 * s)
    for i, side in enumerate((-1, 1, -1, 1)):
        yy = y - (40 + i * 34) * s
        d = f"M{f(x)} {f(yy)}Q{f(x + side * 40 * s)} {f(yy - 30 * s)} {f(x + side * 62 * s)} {f(yy + 4 * s)}"
        stroke(svg, d, P.LEAF.line, 9 * s)
        stroke(svg, d, P.LEAF.light, 4.5 * s)
    shaded(svg, ellipse(x + 10 * s, y - 100 * s, 9 * s, 22 * s), P.CORN, 2.4 * s, light=None)


def fence(svg, y, ramp=P.SAND):
    for x in range(10, W, 70):
        shaded(svg, rounded_poly([(x, y + 70), (x, y), (x + 10, y - 12), (x + 20, y), (x + 20, y + 70)], 3), ramp,
               LINE_MEDIUM, light=None)
    for yy in (y + 16, y + 46):
        shaded(svg, rrect(-10, yy, W + 20, 12, 4), ramp, LINE_MEDIUM, light=None)


def melon(svg, x, y, s):
    shape = ellipse(x, y, 46 * s, 30 * s)
    cid = svg.clip(shape.d)
    stripes = "".join(path(f"M{f(x + dx * s)} {f(y - 34 * s)}Q{f(x + dx * 1.3 * s)} {f(y)} {f(x + dx * s)} "
                           f"{f(y + 34 * s)}", "none", P.LEAF.shade, 7 * s) for dx in (-30, -12, 6, 24))
    svg.add(path(shape.d, P.GREEN.base) + f'<g clip-path="url(#{cid})">{stripes}</g>')
    flat(svg, shape, "none", P.LEAF.line, LINE_MEDIUM * s)
    flat(svg, ellipse(x - 18 * s, y - 14 * s, 12 * s, 6 * s), P.GREEN.light, opacity=0.7)


def trellis(svg, x, y, h):
    for dx in (-30, 30):
        shaded(svg, rrect(x + dx - 5, y - h, 10, h, 4), P.BROWN, LINE_MEDIUM, light=None)
    for yy in range(int(y - h + 20), int(y), 40):
        stroke(svg, f"M{x - 30} {yy}L{x + 30} {yy + 30}M{x + 30} {yy}L{x - 30} {yy + 30}", P.BROWN.shade, 3)
    stroke(svg, f"M{x} {y}C{x - 40} {y - h * 0.3} {x + 40} {y - h * 0.6} {x} {y - h}", P.LEAF.line, 8)
    stroke(svg, f"M{x} {y}C{x - 40} {y - h * 0.3} {x + 40} {y - h * 0.6} {x} {y - h}", P.LEAF.base, 4)
    for i in range(4):
        yy = y - h * (0.2 + i * 0.2)
        flat(svg, ellipse(x + (-16 if i % 2 else 16), yy, 7, 16), P.GREEN.base, P.LEAF.line, 2.2)


def palm(svg, x, y, s):
    stroke(svg, f"M{f(x)} {f(y)}Q{f(x - 20 * s)} {f(y - 120 * s)} {f(x + 10 * s)} {f(y - 240 * s)}", P.BROWN.line,
           22 * s)
    stroke(svg, f"M{f(x)} {f(y)}Q{f(x - 20 * s)} {f(y - 120 * s)} {f(x + 10 * s)} {f(y - 240 * s)}", P.BROWN.base,
           15 * s)
    tx, ty = x + 10 * s, y - 240 * s
    for ang in (-160, -120, -70, -30, 10, 200):
        a = math.radians(ang)
        ex, ey = tx + 110 * s * math.cos(a), ty + 60 * s * math.sin(a) + 30 * s
        leaf = blob([(tx, ty), (tx + (ex - tx) * 0.5, ty + (ey - ty) * 0.5 - 22 * s), (ex, ey),
                     (tx + (ex - tx) * 0.5, ty + (ey - ty) * 0.5 + 6 * s)])
        shaded(svg, leaf, P.LEAF, LINE_MEDIUM * s, light=None)


def gear(svg, x, y, r, ramp, teeth=10):
    pts = []
    for i in range(teeth * 4):
        a = math.radians(i * 360 / (teeth * 4))
        rr = r if (i // 2) % 2 == 0 else r * 0.8
        pts.append((x + rr * math.cos(a), y + rr * math.sin(a)))
    shaded(svg, rounded_poly(pts, r * 0.05), ramp, LINE_MEDIUM, light=(0.3, 0.3, 0.15, 0.12, -30))
    flat(svg, circle(x, y, r * 0.3), ramp.shade, ramp.line, LINE_MEDIUM)


def far_trees(svg, colour, y, rng):
    """Small soft silhouettes on the far hill, for depth."""
    for i in range(9):
        x = 20 + i * 90 + rng.uniform(-20, 20)
        r = rng.uniform(16, 26)
        flat(svg, rrect(x - 3, y - 10, 6, 30, 3), colour)
        flat(svg, circle(x, y - 14 - r * 0.6, r), colour)


def flowers(svg, colours, rng, y0=HORIZON + 170, y1=H - 60):
    for i in range(22):
        x, y = rng.uniform(20, W - 20), rng.uniform(y0, y1)
        c = colours[i % len(colours)]
        for a in range(5):
            ang = math.radians(a * 72 + i * 13)
            flat(svg, circle(x + 6 * math.cos(ang), y + 6 * math.sin(ang), 4.6), c)
        flat(svg, circle(x, y, 3.4), P.GOLD.base)


def corner_bushes(svg, leaf):
    for x, y, s in ((30, H + 20, 1.9), (W - 20, H + 30, 2.1)):
        bush(svg, x, y, s, leaf)
    for x, y in ((140, H - 20), (W - 170, H - 6)):
        for dx in (-12, 0, 12):
            d = f"M{x + dx} {y}Q{x + dx * 2.4} {y - 40} {x + dx * 3.4} {y - 60}"
            stroke(svg, d, leaf.line, 9)
            stroke(svg, d, leaf.light, 4.5)


def outdoor(name, top, bottom, far, mid, ground_ramp, sun=(600, 200, 70, "#FFF1A0"), back=None, front=None,
            clouds=3, blooms=None):
    svg = Svg(W, H)
    sky(svg, top, bottom, sun)
    rng = random.Random(name)
    for i in range(clouds):
        cloud(svg, rng.uniform(80, W - 80), 140 + i * 170 + rng.uniform(-30, 30), rng.uniform(0.9, 1.5))
    svg.add(path(hill(HORIZON - 150, 90, 0.8, rng.uniform(0, 6)), mix(far, bottom, 0.35)))
    far_trees(svg, mix(far, bottom, 0.15), HORIZON - 70, rng)
    svg.add(path(hill(HORIZON - 70, 70, 0.7, rng.uniform(0, 6)), far))
    svg.add(path(hill(HORIZON - 10, 50, 0.65, rng.uniform(0, 6)), mid))
    if back:
        back(svg)
    ground(svg, ground_ramp)
    flowers(svg, blooms or ["#FFFFFF", P.PINK.base, P.YELLOW.light], rng)
    if front:
        front(svg)
    corner_bushes(svg, P.LEAF if ground_ramp is not P.LEAF else P.GREEN)
    return svg


GRASS = Ramp("#C9F09A", "#8ED45A", "#6BB540", "#2F5E1E")
DRY = Ramp("#FFF0C4", "#EBCB7C", "#D2AA58", "#6E5220")
SOIL = Ramp("#E0B68A", "#B9865A", "#97683E", "#4A2E16")
AUTUMN = Ramp("#FFD49A", "#F0A050", "#D07A2E", "#6E3610")


def corn_back(svg):
    for i, x in enumerate(range(30, W, 64)):
        corn_stalk(svg, x + (i % 2) * 10, HORIZON + 80 + (i % 2) * 14, 1.2 + 0.12 * (i % 3))


def pomegranate_back(svg):
    for i, x in enumerate((70, 270, 500, 700)):
        tree(svg, x, HORIZON + 70, 1.4, P.LEAF, fruit=P.RED, seed=i)


def cherry_back(svg):
    for i, x in enumerate((90, 330, 640)):
        tree(svg, x, HORIZON + 70, 1.5, P.Ramp("#FFE0EC", "#FFB8D2", "#F090B4", "#7A2E50"), fruit=P.RED, seed=i)


def almond_back(svg):
    for i, x in enumerate((100, 380, 650)):
        tree(svg, x, HORIZON + 70, 1.5, P.Ramp("#FFFFFF", "#FDF0F4", "#F2CFDB", "#8A5068"), blossom="#FF9FC0",
             seed=i)


def apple_back(svg):
    for i, x in enumerate((70, 240, 470, 680)):
        tree(svg, x, HORIZON + 70, 1.35, P.GREEN, fruit=P.RED, seed=i + 3)


def pistachio_back(svg):
    for i, x in enumerate((110, 420, 660)):
        tree(svg, x, HORIZON + 70, 1.4, P.Ramp("#DDEAA0", "#A9C46A", "#86A34A", "#3E5220"),
             fruit=P.Ramp("#FFE0D0", "#F0B0A0", "#D08878", "#6E3A30"), seed=i)


def hazelnut_back(svg):
    for i, x in enumerate((90, 300, 560)):
        tree(svg, x, HORIZON + 70, 1.45, AUTUMN, fruit=P.BROWN, seed=i)


def blackberry_back(svg):
    for i, x in enumerate((90, 260, 470, 660)):
        bush(svg, x, HORIZON + 80, 1.4, P.LEAF, berry=P.DARK, seed=i)


def raspberry_back(svg):
    for i, x in enumerate((80, 280, 480, 680)):
        bush(svg, x, HORIZON + 80, 1.35, P.GREEN, berry=P.RED, seed=i)


def watermelon_front(svg):
    stroke(svg, "M20 1080C160 1120 240 1060 380 1110S600 1080 740 1120", P.LEAF.line, 9)
    stroke(svg, "M20 1080C160 1120 240 1060 380 1110S600 1080 740 1120", P.LEAF.base, 5)
    for x, y, s in ((90, 1100, 1.3), (300, 1075, 0.9), (470, 1110, 1.0), (650, 1090, 1.2), (200, 1200, 1.5),
                    (560, 1230, 1.6)):
        melon(svg, x, y, s)


def pea_back(svg):
    for x in (80, 260, 490, 670):
        trellis(svg, x, HORIZON + 90, 300)


def durian_back(svg):
    for x, s in ((60, 1.1), (250, 0.9), (520, 1.0), (700, 1.2)):
        palm(svg, x, HORIZON + 80, s)
    for x in (150, 420, 620):
        spikes = rounded_poly(star_points(x, HORIZON + 100, 30, 24, 18), 2)
        shaded(svg, spikes, P.Ramp("#E8EEA0", "#B8C45A", "#8E9A3A", "#3E4A18"), LINE_MEDIUM, light=None)


def fog_front(svg):
    for y, o in ((760, 0.55), (980, 0.65), (1180, 0.75)):
        svg.add(path(hill(y, 40, 0.9, y), "#FFFFFF", extra=f'opacity="{o}"'))


def feeding_farm_back(svg):
    # a red barn and hay
    shaded(svg, rounded_poly([(430, 940), (430, 780), (530, 700), (630, 780), (630, 940)], 8), P.RED, LINE_LARGE,
           light=None)
    shaded(svg, rrect(500, 840, 60, 100, 6), P.RED, LINE_MEDIUM, base=P.RED.shade, light=None)
    stroke(svg, "M500 840L560 940M560 840L500 940", "#FFFFFF", 6)
    shaded(svg, circle(530, 780, 22), P.WHITE, LINE_MEDIUM, light=None)
    fence(svg, HORIZON + 20, P.WHITE)
    for x in (120, 250):
        shaded(svg, rrect(x - 50, HORIZON + 20, 100, 70, 18), P.GOLD, LINE_MEDIUM, light=None)


def feeding_nest_back(svg):
    tree(svg, 600, HORIZON + 70, 1.6, P.LEAF, seed=9)


def feeding_nest_front(svg):
    nest = blob([(60, 1160), (120, 1120), (300, 1110), (420, 1130), (470, 1170), (380, 1230), (150, 1230)])
    shaded(svg, nest, P.BROWN, LINE_LARGE, light=None)
    for i in range(9):
        stroke(svg, f"M{80 + i * 42} {1150 + (i % 2) * 20}Q{120 + i * 42} {1130} {150 + i * 40} {1190}",
               P.BROWN.light, 4, opacity=0.7)


def rotator():
    svg = Svg(W, H)
    # a warm wooden workshop: plank wall, shelves, gears
    svg.add(path(rrect(0, 0, W, H, 0).d, "#E9C08A"))
    for x in range(0, W, 94):
        svg.add(path(rrect(x, 0, 94, 1040, 0).d, "#E2B47A" if (x // 94) % 2 else "#EDC592"))
        stroke(svg, f"M{x} 0V1040", "#B9854E", 4)
    gear(svg, 120, 300, 90, P.STONE)
    gear(svg, 250, 200, 56, P.GOLD, 8)
    gear(svg, 640, 520, 110, P.STONE, 12)
    gear(svg, 560, 360, 50, P.GOLD, 8)
    shaded(svg, rrect(-10, 640, 300, 22, 6), P.BROWN, LINE_MEDIUM, light=None)
    for x, c in ((40, P.RED), (110, P.BLUE), (190, P.GREEN)):
        shaded(svg, rrect(x, 586, 50, 56, 10), c, LINE_MEDIUM, light=(0.3, 0.3, 0.2, 0.12, 0))
    flat(svg, rrect(0, 1020, W, H - 1020, 0), "#A8743E", "#5A3A18", LINE_LARGE)
    for x in range(-40, W, 150):
        stroke(svg, f"M{x} 1100H{x + 110}M{x + 70} 1200H{x + 180}", "#8C5E30", 5)
    return svg


SCENES = {
    "corn": lambda: outdoor("corn", "#7CCBF5", "#D8F4FF", "#B4E0C8", "#9ED38A", GRASS, back=corn_back),
    "pomegranate": lambda: outdoor("pomegranate", "#F5A97C", "#FFE8D0", "#E8C6A8", "#B8D48A", GRASS,
                                   sun=(170, 230, 80, "#FFF6C8"), back=pomegranate_back),
    "watermelon": lambda: outdoor("watermelon", "#6EC6F2", "#E0F7FF", "#A8E0B0", "#8ED06A", GRASS,
                                  front=watermelon_front),
    "peas": lambda: outdoor("peas", "#8FD6FF", "#EEFAFF", "#C4EBC0", "#A4DA84", GRASS, back=pea_back),
    "cherry": lambda: outdoor("cherry", "#FFB0C8", "#FFF0F4", "#F8D4E0", "#B8E094", GRASS,
                              sun=(560, 230, 70, "#FFFFFF"), back=cherry_back),
    "blackberry": lambda: outdoor("blackberry", "#9C8CE0", "#E8E0FF", "#C4B8E8", "#92C880", GRASS,
                                  sun=(600, 210, 60, "#FFF6D0"), back=blackberry_back),
    "pistachio": lambda: outdoor("pistachio", "#7CC8F0", "#FFF4D8", "#F0D8A8", "#D8C080", DRY,
                                 back=pistachio_back),
    "hazelnut": lambda: outdoor("hazelnut", "#F8B878", "#FFF0D8", "#F0C8A0", "#D8B070", AUTUMN,
                                sun=(180, 260, 80, "#FFF2C0"), back=hazelnut_back),
    "almond": lambda: outdoor("almond", "#A8DCFF", "#FFF4FA", "#E0E8F4", "#C8E8A8", GRASS, back=almond_back),
    "durian": lambda: outdoor("durian", "#6CD0C0", "#E4FFF0", "#90D8B0", "#5EB870", P.LEAF,
                              sun=(600, 180, 60, "#FFFBD0"), back=durian_back, clouds=2),
    "apple": lambda: outdoor("apple", "#84D0FF", "#F0FAFF", "#C0E8B8", "#98D878", GRASS, back=apple_back),
    "raspberry": lambda: outdoor("raspberry", "#FF9CB4", "#FFF0E8", "#F4C8C8", "#A8D88A", GRASS,
                                 sun=(180, 220, 70, "#FFF8E0"), back=raspberry_back),
    "rotator": rotator,
    "fog": lambda: outdoor("fog", "#A8B8C8", "#E4EAF0", "#C4CED8", "#B0C0B8", Ramp("#D8E4D8", "#A8BCA8",
                                                                                    "#8CA08C", "#46584A"),
                           sun=(560, 240, 60, "#F4F4F0"), front=fog_front, clouds=4),
    "feeding_farm": lambda: outdoor("feeding_farm", "#80CCFF", "#E8F8FF", "#B8E4B8", "#98D878", GRASS,
                                    back=feeding_farm_back),
    "feeding_nest": lambda: outdoor("feeding_nest", "#FFC890", "#FFF4E0", "#F0D8B0", "#A8D890", GRASS,
                                    sun=(160, 260, 80, "#FFF8D0"), back=feeding_nest_back,
                                    front=feeding_nest_front),
}


def all_backgrounds():
    return {name: make() for name, make in SCENES.items()}
