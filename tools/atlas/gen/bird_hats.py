"""Crests and hats: the part that hangs from the top of the bird's head."""

import math

import palette as P
from palette import Ramp
from svg import (LINE_MEDIUM, LINE_SMALL, blob, circle, ellipse, flat, glint, path, poly, rounded_poly, rrect,
                 shaded, star_points, stroke)


def feather(root, angle, length, width):
    a = math.radians(angle)
    rx, ry = root
    tip = (rx + length * math.cos(a), ry + length * math.sin(a))
    side = (math.cos(a + math.pi / 2) * width, math.sin(a + math.pi / 2) * width)
    mid = (rx + (tip[0] - rx) * 0.45, ry + (tip[1] - ry) * 0.45)
    return blob([(rx, ry), (mid[0] + side[0], mid[1] + side[1]), tip, (mid[0] - side[0], mid[1] - side[1])])


BOXES = {
    "tuft": (118, 2, 182, 48), "small": (124, 10, 172, 48), "none": (134, 20, 166, 48),
    "scruff": (112, 4, 186, 48), "jay": (72, -8, 172, 52), "cardinal": (90, -12, 172, 52),
    "ears": (84, 10, 216, 66), "peacock": (116, -16, 184, 48), "curl": (128, 6, 172, 48),
    "comb": (108, 4, 186, 52), "beanie": (80, -8, 222, 80), "mohawk": (98, -14, 196, 52),
    "tricorn": (60, -6, 236, 124), "band": (36, 38, 152, 124), "crown": (108, -4, 192, 52),
    "helmet": (72, -4, 230, 78), "beret": (80, 8, 206, 60),
}


def crest(skin, root, head, part_svg):
    style = skin.data["crest"]
    svg = part_svg(BOXES[style], root)
    ramp = skin.crest_ramp
    rx, ry = root
    if style in ("tuft", "small", "none", "scruff"):
        tufts = {"tuft": [(-118, 26, 6), (-88, 34, 7), (-60, 26, 6)],
                "small": [(-110, 22, 5), (-75, 26, 6)],
                "none": [(-95, 16, 4.5)],
                "scruff": [(-140, 30, 5), (-112, 36, 5), (-84, 40, 5.5), (-56, 30, 5)]}[style]
        for angle, length, width in tufts:
            shaded(svg, feather((rx, ry + 4), angle, length, width), ramp, LINE_SMALL, shade=(0.1, 0.05),
                   light=None)
    elif style == "jay":
        shape = blob([(176, 46), (158, 18), (128, 2), (80, -2), (112, 18), (92, 22), (128, 34), (128, 48)])
        shaded(svg, shape, ramp, LINE_MEDIUM, shade=(-0.05, 0.1), light=(0.55, 0.3, 0.2, 0.08, 15))
    elif style == "cardinal":
        shape = blob([(170, 46), (154, 16), (98, -6), (122, 22), (120, 48)])
        shaded(svg, shape, ramp, LINE_MEDIUM, shade=(-0.05, 0.1), light=(0.55, 0.35, 0.15, 0.08, 30))
    elif style == "ears":
        for pts in ([(100, 64), (92, 16), (128, 48)], [(196, 60), (210, 14), (168, 46)]):
            shaded(svg, rounded_poly(pts, 5), ramp, LINE_MEDIUM, light=None)
    elif style == "peacock":
        for angle in (-112, -90, -68):
            a = math.radians(angle)
            tip = (rx + 44 * math.cos(a), ry + 4 + 44 * math.sin(a))
            stroke(svg, f"M{rx} {ry + 4}L{tip[0]:.1f} {tip[1]:.1f}", P.TEAL.line, 4)
            stroke(svg, f"M{rx} {ry + 4}L{tip[0]:.1f} {tip[1]:.1f}", P.TEAL.base, 1.8)
            shaded(svg, circle(tip[0], tip[1], 7), P.BLUE, LINE_SMALL, light=None)
            flat(svg, circle(tip[0], tip[1], 3), P.GOLD.base)
    elif style == "curl":
        stroke(svg, "M150 46C148 24 160 12 166 22C170 30 160 34 158 26", ramp.line, 9)
        stroke(svg, "M150 46C148 24 160 12 166 22C170 30 160 34 158 26", ramp.base, 4.5)
    elif style == "comb":
        shape = blob([(114, 48), (116, 26), (128, 16), (138, 26), (148, 8), (160, 22), (172, 12), (182, 30),
                      (180, 48)])
        shaded(svg, shape, P.RED, LINE_MEDIUM, light=(0.35, 0.35, 0.12, 0.1, -20))
    elif style == "beanie":
        hat = blob([(86, 72), (92, 40), (120, 16), (150, 10), (182, 16), (210, 40), (216, 72), (150, 62)])
        shaded(svg, hat, P.BLUE, LINE_MEDIUM, light=(0.3, 0.25, 0.14, 0.1, -30))
        cid = svg.clip(hat.d)
        svg.add(f'<g clip-path="url(#{cid})">' + "".join(
            path(f"M{x} 0Q{x + 4} 40 {x} 80", "none", P.BLUE.shade, 3) for x in range(100, 210, 14)) + "</g>")
        band = blob([(82, 78), (86, 58), (150, 50), (214, 56), (220, 76), (150, 70)])
        shaded(svg, band, P.WHITE, LINE_MEDIUM, light=None)
        shaded(svg, circle(150, 6, 12), P.WHITE, LINE_SMALL, light=(0.3, 0.3, 0.2, 0.15, 0))
    elif style == "mohawk":
        for i, x in enumerate((108, 124, 142, 160, 176)):
            h = (34, 46, 54, 46, 34)[i]
            top = 44 - h
            shape = rounded_poly([(x - 9, 50), (x + 1, top), (x + 11, 50)], 3)
            shaded(svg, shape, ramp if i % 2 == 0 else P.PINK, LINE_SMALL, shade=(0.15, 0), light=None)
    elif style == "tricorn":
        hat = rounded_poly([(64, 52), (96, 18), (150, 30), (204, 18), (232, 52), (196, 64), (150, 70),
                            (104, 64)], 10)
        shaded(svg, hat, P.DARK, LINE_MEDIUM, light=(0.35, 0.3, 0.16, 0.07, -10))
        stroke(svg, "M70 52Q150 80 226 52", P.GOLD.base, 4)
        flat(svg, ellipse(150, 44, 11, 10), "#FFFFFF", P.DARK.line, 1.4)
        flat(svg, rrect(145, 50, 10, 6, 2), "#FFFFFF")
        for x in (146, 154):
            flat(svg, circle(x, 44, 2.6), P.DARK.base)
        stroke(svg, "M136 60L164 68M164 60L136 68", "#FFFFFF", 3)
        # the eye patch rides with the hat so the far eye stays uncovered
        flat(svg, ellipse(164, 96, 20, 21), P.DARK.base, P.DARK.line, LINE_SMALL)
        flat(svg, ellipse(158, 89, 6, 4), P.DARK.light, opacity=0.7)
    elif style == "band":
        for d in ("M96 78Q70 84 44 108", "M96 82Q76 98 60 120"):
            stroke(svg, d, ramp.line, 13)
            stroke(svg, d, ramp.base, 8)
        shaded(svg, circle(96, 80, 10), ramp, LINE_SMALL, light=None)
    elif style == "crown":
        shape = rounded_poly([(114, 48), (112, 10), (131, 28), (150, 2), (169, 28), (188, 10), (186, 48)], 3)
        shaded(svg, shape, P.GOLD, LINE_MEDIUM, light=(0.3, 0.45, 0.1, 0.2, 0))
        for x, c in ((131, P.RED.base), (150, P.BLUE.base), (169, P.GREEN.base)):
            flat(svg, circle(x, 38, 4.4), c, P.GOLD.line, 1.4)
        flat(svg, circle(150, 2, 4), P.GOLD.light, P.GOLD.line, 1.6)
        glint(svg, 122, 24, 2)
    elif style == "helmet":
        dome = blob([(82, 64), (88, 32), (116, 8), (150, 2), (186, 8), (214, 32), (220, 64), (150, 58)])
        shaded(svg, dome, ramp, LINE_MEDIUM, light=(0.3, 0.22, 0.14, 0.08, -30))
        cid = svg.clip(dome.d)
        spots = "".join(path(ellipse(x, y, rx_, ry_).d, c) for x, y, rx_, ry_, c in (
            (112, 28, 16, 9, P.ARMY.shade), (170, 18, 18, 9, P.BROWN.base), (198, 44, 14, 9, P.ARMY.shade),
            (142, 46, 16, 7, P.BROWN.base), (96, 52, 12, 7, P.ARMY.light)))
        svg.add(f'<g clip-path="url(#{cid})">{spots}</g>')
        brim = rounded_poly([(76, 60), (226, 60), (222, 74), (80, 74)], 6)
        shaded(svg, brim, ramp, LINE_MEDIUM, light=None)
        flat(svg, dome, "none", ramp.line, LINE_MEDIUM)
    elif style == "beret":
        shaded(svg, ellipse(144, 38, 58, 18), ramp, LINE_MEDIUM, light=(0.35, 0.3, 0.14, 0.14, -5))
        stroke(svg, "M144 20L146 12", ramp.line, 4)
        flat(svg, rounded_poly(star_points(176, 40, 8, 3.4), 1), P.GOLD.base, P.GOLD.line, 1.4)
    return svg
