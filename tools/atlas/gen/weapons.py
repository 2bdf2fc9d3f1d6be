"""The four weapons the army skins carry, each held at its grip (the pivot), drawn at 1.3 times
the size they were sketched at so they read next to the bird."""

import palette as P
from svg import LINE_SMALL, rescaled, Svg, circle, flat, glint, poly, rounded_poly, rrect, shaded, stroke


def rifle():
    svg = Svg(150, 48, pivot=(0.42, 0.3))
    shaded(svg, rounded_poly([(4, 18), (40, 16), (48, 30), (20, 40), (6, 34)], 4), P.BROWN, LINE_SMALL, light=None)
    shaded(svg, rrect(36, 14, 100, 11, 4), P.SLATE, LINE_SMALL, light=(0.3, 0.3, 0.4, 0.15, 0))
    shaded(svg, rrect(128, 16, 18, 7, 3), P.SLATE, LINE_SMALL, light=None)
    shaded(svg, rounded_poly([(60, 24), (74, 24), (70, 44), (60, 42)], 3), P.BROWN, LINE_SMALL, light=None)
    shaded(svg, rrect(70, 6, 26, 8, 3), P.SLATE, LINE_SMALL, light=None)
    stroke(svg, "M80 26Q84 34 90 26", P.SLATE.line, 2.2)
    return svg


def knife():
    svg = Svg(84, 30, pivot=(0.2, 0.5))
    shaded(svg, rounded_poly([(30, 9), (70, 9), (82, 15), (70, 21), (30, 21)], 3), P.STONE, LINE_SMALL,
           shade=(0, 0.3), light=None)
    shaded(svg, rrect(25, 4, 7, 22, 3), P.SLATE, LINE_SMALL, light=None)
    shaded(svg, rrect(3, 9, 24, 12, 5), P.BROWN, LINE_SMALL, light=None)
    glint(svg, 50, 12, 1.6)
    return svg


def shotgun():
    svg = Svg(150, 44, pivot=(0.35, 0.25))
    shaded(svg, rounded_poly([(4, 16), (36, 14), (44, 28), (18, 38), (6, 30)], 4), P.BROWN, LINE_SMALL, light=None)
    shaded(svg, rrect(34, 10, 110, 8, 3), P.SLATE, LINE_SMALL, light=None)
    shaded(svg, rrect(34, 18, 104, 8, 3), P.SLATE, LINE_SMALL, light=None)
    shaded(svg, rrect(80, 20, 34, 10, 4), P.BROWN, LINE_SMALL, light=None)
    stroke(svg, "M50 28Q54 36 60 28", P.SLATE.line, 2.2)
    return svg


def pistol():
    svg = Svg(70, 52, pivot=(0.3, 0.2))
    shaded(svg, rounded_poly([(10, 20), (28, 20), (24, 48), (8, 46)], 4), P.BROWN, LINE_SMALL, light=None)
    shaded(svg, rrect(6, 8, 60, 14, 4), P.SLATE, LINE_SMALL, light=(0.3, 0.3, 0.35, 0.15, 0))
    stroke(svg, "M26 24Q30 32 36 24", P.SLATE.line, 2.2)
    flat(svg, circle(62, 15, 2.2), P.INK)
    return svg


def all_weapons():
    return {name: rescaled(make(), 1.3) for name, make in
            (("rifle", rifle), ("knife", knife), ("shotgun", shotgun), ("pistol", pistol))}
