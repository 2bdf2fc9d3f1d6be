"""The fruits atlas: a body for every fruit after the corn cob (seeds sit on its face) and the
piece that crowns it (stem, leaf, calyx). Drawn front-on, about three world units across."""

import math
import random

import palette as P
from palette import Ramp
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, f, flat, glint, path, poly,
                 rounded_poly, rrect, shaded, star_points, stroke)

POMEGRANATE = Ramp("#FF9C9C", "#E0383E", "#B02232", "#5A0E18")
BLACKBERRY = Ramp("#9A7CC8", "#4E2E7A", "#35205A", "#180C2C")
RASPBERRY = Ramp("#FFA0B8", "#EE4070", "#C82656", "#650C28")
PISTACHIO = Ramp("#FFF6E0", "#EEDDB8", "#D2BC8E", "#6E5430")
NUT = Ramp("#E8B880", "#B8783E", "#8C5428", "#42220C")
ALMOND = Ramp("#EEC69A", "#C8905A", "#A06C3A", "#4C2E12")
DURIAN = Ramp("#EEF0A0", "#BCC44E", "#929A30", "#3C4210")


def round_body(ramp, w=280, h=280, squash=1.0, seed=0, texture=None):
    svg = Svg(w, h)
    shape = blob([(w / 2 + (w / 2 - 8) * math.cos(a) * (1 + 0.03 * math.sin(3 * a)),
                   h / 2 + (h / 2 - 8) * squash * math.sin(a)) for a in [i * math.pi / 8 for i in range(16)]])
    shaded(svg, shape, ramp, LINE_LARGE, shade=(0.08, 0.1), light=(0.3, 0.24, 0.14, 0.08, -35))
    if texture:
        texture(svg, shape)
        flat(svg, shape, "none", ramp.line, LINE_LARGE)
    return svg, shape


def pomegranate():
    svg, shape = round_body(POMEGRANATE)
    flat(svg, ellipse(140, 150, 96, 90), "#F26070", opacity=0.5)  # the lighter face the arils sit on
    crown = Svg(110, 80, pivot=(0.5, 0.1))
    shaded(crown, rounded_poly([(20, 76), (16, 30), (34, 44), (44, 8), (55, 36), (66, 8), (76, 44), (94, 30),
                                (90, 76)], 4), POMEGRANATE, LINE_MEDIUM, light=None)
    return {"pomegranate/body": svg, "pomegranate/top": crown}


def watermelon():
    svg = Svg(340, 200, pivot=(0.5, 0.5))
    rind = path("M10 20A160 160 0 0 0 330 20Z", P.LEAF.base, P.LEAF.line, LINE_LARGE)
    white = path("M24 20A146 146 0 0 0 316 20Z", "#F4FFE0")
    flesh = blob([(36, 20), (304, 20), (270, 110), (170, 172), (70, 110)], tension=0.9)
    svg.add(rind, white)
    shaded(svg, flesh, RASPBERRY, 0, shade=(0.0, 0.1), base="#FF5A6A", shade_colour="#E03E52",
           light=(0.3, 0.2, 0.16, 0.08, 0), outline=False)
    stroke(svg, "M10 20H330", P.LEAF.line, LINE_LARGE)
    return {"watermelon/body": svg}


def pea_pod():
    svg = Svg(200, 520)
    pod = blob([(100, 10), (170, 120), (178, 300), (140, 470), (100, 510), (60, 470), (22, 300), (30, 120)])
    shaded(svg, pod, P.LEAF, LINE_LARGE, shade=(0.1, 0.02), light=(0.25, 0.3, 0.08, 0.25, 0))
    inner = blob([(100, 40), (146, 130), (150, 300), (122, 450), (100, 480), (78, 450), (50, 300), (54, 130)])
    flat(svg, inner, P.GREEN.light, P.LEAF.shade, 3)
    top = Svg(80, 90, pivot=(0.5, 0.1))
    stroke(top, "M40 86C40 60 30 40 46 12", P.LEAF.line, 10)
    stroke(top, "M40 86C40 60 30 40 46 12", P.LEAF.base, 5)
    shaded(top, blob([(40, 80), (10, 62), (14, 48), (40, 64)]), P.LEAF, LINE_SMALL, light=None)
    return {"peas/body": svg, "peas/top": top}


def cherry_ring():
    svg = Svg(300, 300)
    svg.add(path(circle(150, 150, 116).d, "none", P.LEAF.line, 44 + 2 * LINE_LARGE))
    svg.add(path(circle(150, 150, 116).d, "none", P.LEAF.base, 44))
    svg.add(path(circle(150, 150, 124).d, "none", P.LEAF.light, 8, 'opacity="0.6"'))
    for i in range(10):
        a = math.radians(i * 36 + 18)
        x, y = 150 + 116 * math.cos(a), 150 + 116 * math.sin(a)
        shaded(svg, blob([(x, y), (x + 18 * math.cos(a + 1.2), y + 18 * math.sin(a + 1.2)),
                          (x + 30 * math.cos(a + 0.6), y + 30 * math.sin(a + 0.6))]), P.GREEN, LINE_SMALL,
               light=None)
    return {"cherry/body": svg}


def berry(ramp, seed, name):
    svg, shape = round_body(ramp, 240, 280, 1.0, seed)
    rng = random.Random(seed)
    cid = svg.clip(shape.d)
    bumps = []
    for row in range(7):
        for col in range(6):
            x = 30 + col * 36 + (row % 2) * 18 + rng.uniform(-3, 3)
            y = 30 + row * 36 + rng.uniform(-3, 3)
            bumps.append(path(circle(x, y, 15).d, "none", ramp.shade, 3))
            bumps.append(path(circle(x - 5, y - 5, 4).d, ramp.light, extra='opacity="0.7"'))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(bumps) + "</g>")
    flat(svg, shape, "none", ramp.line, LINE_LARGE)
    calyx = Svg(120, 70, pivot=(0.5, 0.2))
    shaded(calyx, rounded_poly(star_points(60, 30, 54, 18, 6, -90), 4), P.LEAF, LINE_MEDIUM, light=None)
    stroke(calyx, "M60 30V4", P.LEAF.line, 8)
    stroke(calyx, "M60 30V4", P.LEAF.base, 4)
    return {f"{name}/body": svg, f"{name}/top": calyx}


def pistachio():
    svg = Svg(260, 300)
    shell = blob([(130, 10), (220, 80), (238, 190), (190, 282), (130, 292), (70, 282), (22, 190), (40, 80)])
    shaded(svg, shell, PISTACHIO, LINE_LARGE, light=(0.3, 0.25, 0.12, 0.08, -30))
    kernel = blob([(130, 36), (196, 100), (200, 200), (130, 262), (60, 200), (64, 100)])
    shaded(svg, kernel, P.GREEN, LINE_MEDIUM, base="#A8D46A", shade_colour="#86B448",
           light=(0.3, 0.25, 0.12, 0.08, -30))
    flat(svg, blob([(150, 60), (196, 120), (190, 210), (160, 240), (170, 150)]), "#B080A0", opacity=0.35)
    return {"pistachio/body": svg}


def hazelnut():
    svg, shape = round_body(NUT, 270, 270)
    for d in ("M60 120Q135 100 210 120", "M70 170Q135 150 200 170"):
        stroke(svg, d, NUT.shade, 3, opacity=0.5)
    cap = Svg(200, 90, pivot=(0.5, 0.2))
    shaded(cap, blob([(12, 78), (30, 30), (100, 10), (170, 30), (188, 78), (100, 64)]), P.SAND, LINE_MEDIUM,
           light=None)
    for x in range(40, 170, 22):
        stroke(cap, f"M{x} 26L{x + 4} 66", P.SAND.shade, 3)
    return {"hazelnut/body": svg, "hazelnut/top": cap}


def almond():
    svg = Svg(240, 320)
    shape = blob([(120, 8), (186, 90), (224, 200), (190, 290), (120, 312), (50, 290), (16, 200), (54, 90)])
    shaded(svg, shape, ALMOND, LINE_LARGE, light=(0.3, 0.24, 0.12, 0.08, -25))
    cid = svg.clip(shape.d)
    rng = random.Random(3)
    pits = "".join(path(ellipse(rng.uniform(30, 210), rng.uniform(30, 300), 3, 6).d, ALMOND.shade)
                   for _ in range(40))
    svg.add(f'<g clip-path="url(#{cid})" opacity="0.6">{pits}</g>')
    flat(svg, shape, "none", ALMOND.line, LINE_LARGE)
    return {"almond/body": svg}


def durian():
    svg = Svg(300, 320)
    pts = []
    for i in range(48):
        a = math.radians(i * 7.5)
        r = 1.0 if i % 2 == 0 else 0.9
        pts.append((150 + 138 * r * math.cos(a), 160 + 150 * r * math.sin(a)))
    shape = rounded_poly(pts, 2)
    shaded(svg, shape, DURIAN, LINE_LARGE, light=(0.3, 0.24, 0.14, 0.08, -30))
    cid = svg.clip(shape.d)
    spikes = []
    for row in range(8):
        for col in range(7):
            x, y = 30 + col * 40 + (row % 2) * 20, 24 + row * 40
            spikes.append(path(poly([(x - 9, y + 7), (x, y - 10), (x + 9, y + 7)]).d, DURIAN.shade,
                               DURIAN.line, 1.6))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(spikes) + "</g>")
    flat(svg, shape, "none", DURIAN.line, LINE_LARGE)
    stem = Svg(60, 80, pivot=(0.5, 0.1))
    shaded(stem, rounded_poly([(20, 78), (22, 10), (40, 6), (40, 78)], 6), P.BROWN, LINE_MEDIUM, light=None)
    return {"durian/body": svg, "durian/top": stem}


def apple():
    svg = Svg(290, 270)
    shape = blob([(145, 40), (200, 14), (268, 60), (276, 150), (230, 240), (170, 262), (145, 252), (120, 262),
                  (60, 240), (14, 150), (22, 60), (90, 14)])
    shaded(svg, shape, P.RED, LINE_LARGE, light=(0.25, 0.22, 0.1, 0.1, -35))
    top = Svg(110, 90, pivot=(0.35, 0.1))
    stroke(top, "M38 86C38 60 34 40 44 16", P.BROWN.line, 11)
    stroke(top, "M38 86C38 60 34 40 44 16", P.BROWN.base, 6)
    shaded(top, blob([(44, 40), (74, 16), (104, 22), (80, 48)]), P.LEAF, LINE_MEDIUM, light=None)
    return {"apple/body": svg, "apple/top": top}


def rotator():
    svg = Svg(300, 300)
    shaded(svg, circle(150, 150, 140), P.STONE, LINE_LARGE, light=(0.3, 0.25, 0.14, 0.08, -30))
    flat(svg, circle(150, 150, 112), "none", P.STONE.shade, 6)
    for i in range(8):
        a = math.radians(i * 45)
        flat(svg, circle(150 + 126 * math.cos(a), 150 + 126 * math.sin(a), 5), P.STONE.shade, P.STONE.line, 1.6)
    shaded(svg, circle(150, 150, 30), P.GOLD, LINE_MEDIUM, light=(0.3, 0.3, 0.2, 0.14, 0))
    stroke(svg, "M138 150H162M150 138V162", P.GOLD.line, 5)
    return {"rotator/body": svg}


def all_fruits():
    out = {}
    for make in (pomegranate, watermelon, pea_pod, cherry_ring, pistachio, hazelnut, almond, durian, apple,
                 rotator):
        out.update(make())
    out.update(berry(BLACKBERRY, 4, "blackberry"))
    out.update(berry(RASPBERRY, 5, "raspberry"))
    return out
