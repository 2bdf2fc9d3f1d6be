"""The movers atlas: the pips of the hulled and the turning fruits (one look per seed skin), the
durian's hull, flesh, detonators, bomb and timer dial, and the cores under the apple's and the
raspberry's seeds. Pips share the 44-unit seed square, pointing up (away from the fruit's centre)."""

import math

import level as L
import palette as P
from palette import Ramp
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, f, flat, glint, path, poly,
                 rounded_poly, rrect, shaded, star_points, stroke)

DURIAN = Ramp("#EEF0A0", "#BCC44E", "#929A30", "#3C4210")
FLESH = Ramp("#FFF8D0", "#F8E08A", "#E4BE58", "#7A5A18")
LOBE = Ramp("#FFF2B0", "#FFD54A", "#F0B030", "#8A5A10")
FLESH_DISC = Ramp("#FFFCEA", "#F6EBC4", "#E2D098", "#7A5A18")
PIP_DARK = Ramp("#B08060", "#6A3E22", "#4C2A14", "#24120A")
PIP_CHESTNUT = Ramp("#D8A070", "#9A5A2C", "#74401C", "#36190A")
PIP_TAN = Ramp("#F0D0A0", "#C89A5E", "#A07438", "#4E3414")
APPLE_FLESH = Ramp("#FFFBEA", "#F8EFC8", "#E6D8A0", "#8A7440")
BERRY_FLESH = Ramp("#FFD0DC", "#F890AC", "#E0668A", "#7A2040")


def teardrop(cx=22, cy=23, w=30, h=38):
    """A plump drop, round end down, tip up."""
    pts = [(0, -0.5), (0.26, -0.26), (0.5, 0.12), (0.36, 0.42), (0, 0.5), (-0.36, 0.42), (-0.5, 0.12),
           (-0.26, -0.26)]
    return blob([(cx + u * w, cy + v * h) for u, v in pts])


def pip(ramp, w=28, h=38, shine=True):
    svg = Svg(L.S, L.S)
    shape = shaded(svg, teardrop(w=w, h=h), ramp, LINE_SMALL, light=(0.3, 0.4, 0.16, 0.14, -20))
    if shine:
        x, y = shape.at(0.32, 0.5)
        glint(svg, x, y, 2.2)
    return svg


def lobe():
    """A durian seed: a soft creamy lobe with a crease."""
    svg = Svg(L.S, L.S)
    shape = shaded(svg, blob([(22, 4), (34, 10), (39, 24), (33, 38), (22, 41), (11, 38), (5, 24), (10, 10)]), LOBE,
                   LINE_SMALL, light=(0.3, 0.3, 0.16, 0.14, -25))
    stroke(svg, "M22 12C19 20 19 28 22 34", LOBE.shade, 2)
    x, y = shape.at(0.3, 0.3)
    glint(svg, x, y, 2)
    return svg


def empty():
    """The dent a pip leaves in the flesh."""
    svg = Svg(L.S, L.S)
    shaded(svg, teardrop(w=24, h=32), FLESH_DISC, 1.6, shade=(-0.1, -0.12), base=FLESH_DISC.shade,
           shade_colour="#C8B070",
           light=None)
    return svg


def special(draw):
    return L.seed("x", draw)[1]


def pips():
    return {"pips/normal": lobe(), "pips/normal1": pip(PIP_DARK), "pips/normal2": pip(PIP_CHESTNUT),
            "pips/normal3": pip(PIP_TAN), "pips/bad": special(L.draw_bad), "pips/tnt": special(L.draw_bomb),
            "pips/color": special(L.draw_switch), "pips/space": special(L.draw_ufo),
            "pips/ice": special(L.draw_freeze), "pips/aim": special(L.draw_fire), "pips/empty": empty()}


def hull():
    """The locked shell: a thick spiky ring of durian rind, a unit circle of radius 150."""
    svg = Svg(300, 300)
    pts = []
    for i in range(72):
        a = math.radians(i * 5)
        r = 148 if i % 2 == 0 else 132
        pts.append((150 + r * math.cos(a), 150 + r * math.sin(a)))
    shape = rounded_poly(pts, 2)
    # No highlight: the shell turns, and a turning highlight would give the light away.
    shaded(svg, shape, DURIAN, LINE_LARGE, shade=None, light=None)
    flat(svg, circle(150, 150, 118), DURIAN.shade, opacity=0.35)
    cid = svg.clip(circle(150, 150, 128).d)
    spikes = []
    for ring, (r, n) in enumerate(((104, 26), (70, 18), (36, 10))):
        for k in range(n):
            a = math.radians(k * 360 / n + ring * 7)
            x, y = 150 + r * math.cos(a), 150 + r * math.sin(a)
            d = math.degrees(a) + 90
            tri = [(x - 8, y + 7), (x, y - 9), (x + 8, y + 7)]
            c, s = math.cos(math.radians(d)), math.sin(math.radians(d))
            tri = [(x + (px - x) * c - (py - y) * s, y + (px - x) * s + (py - y) * c) for px, py in tri]
            spikes.append(path(poly(tri).d, DURIAN.shade, DURIAN.line, 1.6))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(spikes) + "</g>")
    # the seam where the shell will split
    for a in (30, 150, 270):
        r0, r1 = 20, 128
        x0, y0 = 150 + r0 * math.cos(math.radians(a)), 150 + r0 * math.sin(math.radians(a))
        x1, y1 = 150 + r1 * math.cos(math.radians(a)), 150 + r1 * math.sin(math.radians(a))
        stroke(svg, f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}", DURIAN.line, 3, opacity=0.6)
    return svg


def flesh():
    """What is left once the hull is off: a torn rim round creamy flesh."""
    svg = Svg(300, 300)
    pts = []
    for i in range(40):
        a = math.radians(i * 9)
        r = 146 if i % 2 == 0 else 138
        pts.append((150 + r * math.cos(a), 150 + r * math.sin(a)))
    shaded(svg, rounded_poly(pts, 3), DURIAN, LINE_LARGE, shade=(0.04, 0.05), light=None)
    shaded(svg, circle(150, 150, 124), FLESH_DISC, LINE_MEDIUM, shade=(0.05, 0.06), light=None)
    flat(svg, circle(150, 150, 70), FLESH_DISC.light, opacity=0.5)
    return svg


def detonator(pressed):
    """A push button on a little stand; its top points away from the centre."""
    svg = Svg(42, 42)
    shaded(svg, rrect(9, 26, 24, 12, 3), P.SLATE, LINE_SMALL, light=None)
    if pressed:
        shaded(svg, rrect(11, 21, 20, 7, 3), P.GREY, LINE_SMALL, light=None)
        stroke(svg, "M15 24.5H27", P.GREY.shade, 2)
    else:
        shaded(svg, blob([(21, 5), (33, 11), (33, 24), (21, 28), (9, 24), (9, 11)]), P.RED, LINE_SMALL,
               light=(0.3, 0.28, 0.18, 0.14, -30))
        glint(svg, 16, 12, 2)
    return svg


def bomb():
    svg = Svg(100, 100)
    stroke(svg, "M62 28C66 14 76 10 84 16", P.BROWN.line, 8)
    stroke(svg, "M62 28C66 14 76 10 84 16", P.SAND.shade, 4)
    shaded(svg, circle(46, 58, 36), P.SLATE, LINE_MEDIUM, light=(0.3, 0.26, 0.18, 0.12, -35))
    shaded(svg, rrect(48, 18, 20, 14, 3), P.SLATE, LINE_SMALL, shade=None, light=None)
    glint(svg, 30, 42, 5)
    return svg


def spark():
    svg = Svg(30, 30)
    flat(svg, rounded_poly(star_points(15, 15, 14, 6, 7), 1), P.ORANGE.base, P.ORANGE.line, 1.6)
    flat(svg, circle(15, 15, 5), P.YELLOW.light)
    return svg


def dial():
    svg = Svg(64, 64)
    shaded(svg, circle(32, 34, 26), P.STONE, LINE_MEDIUM, light=(0.3, 0.26, 0.16, 0.1, -30))
    flat(svg, circle(32, 34, 20), "#FFFFFF", P.GREY.shade, 1.5)
    for k in range(12):
        a = math.radians(k * 30)
        stroke(svg, f"M{f(32 + 16 * math.cos(a))} {f(34 + 16 * math.sin(a))}"
                    f"L{f(32 + 19 * math.cos(a))} {f(34 + 19 * math.sin(a))}", P.SLATE.base, 2)
    shaded(svg, rrect(26, 2, 12, 8, 2), P.RED, LINE_SMALL, shade=None, light=None)
    return svg


def hand():
    svg = Svg(8, 40, pivot=(0.5, 0.85))
    flat(svg, rounded_poly([(4, 2), (7, 34), (4, 38), (1, 34)], 1), P.RED.base, P.RED.line, 1.4)
    return svg


def core(ramp):
    svg = Svg(100, 100)
    shaded(svg, circle(50, 50, 47), ramp, LINE_MEDIUM, shade=(0.05, 0.06), light=(0.3, 0.28, 0.16, 0.12, -30))
    return svg


def apple_half():
    """The apple cut across: red skin, pale flesh, a star of core in the middle."""
    svg = Svg(300, 280)
    outline = [(150, 36), (206, 12), (274, 60), (286, 150), (238, 244), (176, 268), (150, 258), (124, 268),
               (62, 244), (14, 150), (26, 60), (94, 12)]
    shaded(svg, blob(outline), P.RED, LINE_LARGE, shade=(0.04, 0.05), light=None)
    inner = [(150 + (x - 150) * 0.88, 144 + (y - 144) * 0.86) for x, y in outline]
    shaded(svg, blob(inner), APPLE_FLESH, LINE_MEDIUM, shade=(0.04, 0.05), light=(0.3, 0.3, 0.16, 0.1, -30))
    flat(svg, rounded_poly(star_points(150, 148, 40, 18, 5), 6), "#EAF2B8", "#B8B070", 2.5)
    glint(svg, 150, 148, 4, "#FFFFF0")
    return svg


def all_files():
    files = pips()
    files.update({"durian/hull": hull(), "durian/flesh": flesh(), "durian/detonator": detonator(False),
                  "durian/detonator_pressed": detonator(True), "durian/bomb": bomb(), "durian/spark": spark(),
                  "durian/dial": dial(), "durian/hand": hand(), "apple/half": apple_half(),
                  "raspberry/core": core(BERRY_FLESH)})
    return files
