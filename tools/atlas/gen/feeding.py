"""The feeding atlas: the seed cannon (stand, barrel, cap), the chicks' platform, the combo glows
around a loaded seed, the worm the cannon fires, and the rays behind a record score."""

import math

import palette as P
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, circle, ellipse, f, flat, glint, path, poly, rrect,
                 shaded, stroke)


def stand():
    # Seen from above, as the barrel turns all the way round on it.
    svg = Svg(130, 130)
    flat(svg, circle(65, 69, 60), P.SLATE.line, opacity=0.35)
    shaded(svg, circle(65, 65, 58), P.STONE, LINE_LARGE, shade=(0.05, 0.06))
    shaded(svg, circle(65, 65, 42), P.GREY, LINE_MEDIUM, light=None)
    for i in range(8):
        a = math.radians(i * 45 + 22.5)
        x, y = 65 + 50 * math.cos(a), 65 + 50 * math.sin(a)
        flat(svg, circle(x, y, 4), P.GREY.shade, P.STONE.line, 1.6)
        glint(svg, x - 1.2, y - 1.2, 1.1)
    return svg


def barrel():
    # Points right; its root sits under the cap at the stand's centre.
    svg = Svg(96, 56)
    tube = rrect(4, 12, 78, 32, 14)
    shaded(svg, tube, P.RED, LINE_MEDIUM, shade=(0, 0.12), light=(0.35, 0.28, 0.3, 0.12, 0))
    for x in (30, 52):
        shaded(svg, rrect(x, 10, 8, 36, 4), P.GOLD, LINE_SMALL, light=None)
    rim = rrect(74, 6, 18, 44, 8)
    shaded(svg, rim, P.GOLD, LINE_MEDIUM, shade=(0.0, 0.12), light=(0.4, 0.25, 0.25, 0.1, 0))
    flat(svg, ellipse(86, 28, 4, 13), P.DARK.shade)
    return svg


def cap():
    svg = Svg(62, 62)
    shaded(svg, circle(31, 31, 26), P.RED, LINE_MEDIUM, light=(0.32, 0.28, 0.2, 0.14, -30))
    shaded(svg, circle(31, 31, 12), P.GOLD, LINE_SMALL, light=None)
    glint(svg, 22, 20, 3.2)
    return svg


def platform():
    # A wooden plank with a tuft of straw on top; it stretches to the platform's width.
    svg = Svg(200, 30)
    plank = rrect(3, 8, 194, 19, 9)
    shaded(svg, plank, P.BROWN, LINE_SMALL, shade=(0, 0.2), light=(0.5, 0.25, 0.42, 0.12, 0))
    for x in (60, 140):
        stroke(svg, f"M{x} 12V23", P.BROWN.line, 1.6, opacity=0.5)
    straw = rrect(8, 3, 184, 9, 4.5)
    shaded(svg, straw, P.CORN, LINE_SMALL, shade=(0, 0.2), light=None)
    for x in range(16, 190, 14):
        stroke(svg, f"M{x} 5L{x + 5} 10", P.CORN.line, 1.1, opacity=0.45)
    return svg


def glows():
    out = {}
    for i, (inner, outer) in enumerate((("#FFF4A8", "#FFD23F"), ("#FFD2A0", "#FF9A3C"), ("#FFD0E2", "#F0453A")), 1):
        svg = Svg(100, 100)
        g = svg.gradient([(0, "#FFFFFF", 0.9), (0.3, inner, 0.75), (0.65, outer, 0.35), (1, outer, 0)], radial=True)
        svg.add(path(circle(50, 50, 49).d, g))
        # hotter combos get more sparkle points
        for k in range(4 * i):
            a = math.radians(k * 360 / (4 * i) + 10)
            tip = (50 + 46 * math.cos(a), 50 + 46 * math.sin(a))
            side = (4 * math.cos(a + math.pi / 2), 4 * math.sin(a + math.pi / 2))
            svg.add(path(poly([(50 + side[0], 50 + side[1]), tip, (50 - side[0], 50 - side[1])]).d, "#FFFFFF",
                         extra='opacity="0.4"'))
        out[f"glow/{i}"] = svg
    return out


def worm():
    # Curled up for the flight, peeking out with a grin.
    svg = Svg(46, 46)
    ramp = P.PINK
    for i, (x, y, r) in enumerate(((30, 31, 9), (17, 33, 9), (10, 22, 8.5), (18, 12, 8))):
        shaded(svg, circle(x, y, r), ramp, LINE_SMALL, light=(0.3, 0.3, 0.22, 0.14, 0))
    shaded(svg, circle(30, 17, 11), ramp, LINE_SMALL, light=(0.3, 0.24, 0.2, 0.14, -30))
    for x in (26, 34):
        flat(svg, ellipse(x, 15, 3.2, 3.8), "#FFFFFF", ramp.line, 1.0)
        flat(svg, circle(x + 0.6, 15.8, 1.7), P.INK)
        glint(svg, x + 1.2, 14.8, 0.6)
    stroke(svg, "M26 21.5Q30 25 34 21.5", ramp.line, 1.4)
    return svg


def shine():
    svg = Svg(200, 200)
    for i in range(12):
        a0, a1 = math.radians(i * 30 - 6), math.radians(i * 30 + 6)
        pts = [(100, 100), (100 + 98 * math.cos(a0), 100 + 98 * math.sin(a0)),
               (100 + 98 * math.cos(a1), 100 + 98 * math.sin(a1))]
        svg.add(path(poly(pts).d, "#FFFFFF", extra='opacity="0.55"'))
    g = svg.gradient([(0, "#FFFFFF", 0.9), (0.4, "#FFF4A8", 0.5), (1, "#FFF4A8", 0)], radial=True)
    svg.add(path(circle(100, 100, 70).d, g))
    return svg


def all_feeding():
    files = {"cannon/base": stand(), "cannon/barrel": barrel(), "cannon/cap": cap(), "platform": platform(),
             "worm": worm(), "shine/rays": shine()}
    files.update(glows())
    return files
