"""The pieces of the two row fruits, in the fruits atlas: the pomegranate's arils, their sockets,
its skin and pith; the marks that sit on the watermelon's flesh pieces (the pieces themselves are
quads the game colours)."""

import math

import level
import palette as P
from palette import Ramp
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, flat, glint, path,
                 rounded_poly, shaded, star_points, stroke)

ARIL = Ramp("#FFA6B4", "#E8283F", "#B3122E", "#5C0A1A")
SKIN = Ramp("#FF9C9C", "#D9343C", "#A81E2E", "#5A0E18")
PITH = Ramp("#FFF6EA", "#FFE6D2", "#F2C8B0", "#A4624E")
PIP = Ramp("#7A6458", "#3A2A24", "#241812", "#120A08")


def aril():
    """A plump ruby drop, its narrow end towards the fruit's centre, the pale pip showing through."""
    svg = Svg(44, 44)
    shape = blob([(22, 6), (33, 11), (37, 22), (31, 32), (22, 39), (13, 32), (7, 22), (11, 11)])
    shaded(svg, shape, ARIL, LINE_SMALL, light=(0.34, 0.28, 0.17, 0.12, -30))
    flat(svg, ellipse(22, 25, 4.2, 6.5), "#FFD6DC", opacity=0.55)
    glint(svg, 16.5, 14.5, 2.3)
    glint(svg, 28, 27, 1.1, "#FFC4CC")
    return svg


def aril_bad():
    svg = Svg(44, 44)
    level.draw_bad(svg)
    return svg


def socket(depth):
    """The empty cup an aril leaves in the pith."""
    svg = Svg(44, 44)
    flat(svg, ellipse(22, 22, 13, 15), PITH.shade, PITH.line, 1.6, opacity=depth)
    flat(svg, ellipse(22, 24, 9, 10.5), "#E7A898", opacity=depth)
    flat(svg, ellipse(19, 18, 3.2, 2.2), PITH.light, opacity=0.8)
    return svg


def rind():
    """The skin round the opened fruit, crown on top; the pith and arils lie on it."""
    svg = Svg(300, 300)
    pts = [(150 + 132 * math.cos(a) * (1 + 0.025 * math.sin(5 * a)), 158 + 128 * math.sin(a))
           for a in [i * math.pi / 10 for i in range(20)]]
    crown = rounded_poly([(112, 48), (104, 6), (126, 22), (138, 0), (150, 20), (162, 0), (174, 22), (196, 6),
                          (188, 48)], 4)
    shaded(svg, crown, SKIN, LINE_MEDIUM, light=None)
    shaded(svg, blob(pts), SKIN, LINE_LARGE, shade=(0.05, 0.06), light=(0.26, 0.2, 0.12, 0.06, -35))
    return svg


def flesh():
    """The pith the arils sit in: cream, with the pale membranes that part the chambers."""
    svg = Svg(200, 200)
    disc = circle(100, 100, 92)
    shaded(svg, disc, PITH, LINE_MEDIUM, shade=(0.03, 0.04), light=(0.3, 0.26, 0.14, 0.1, -30))
    for i in range(6):
        a = math.radians(i * 60 + 15)
        x, y = 100 + 88 * math.cos(a), 100 + 88 * math.sin(a)
        mx, my = 100 + 50 * math.cos(a + 0.3), 100 + 50 * math.sin(a + 0.3)
        stroke(svg, f"M100 100Q{mx:.1f} {my:.1f} {x:.1f} {y:.1f}", "#F7D8A8", 4, opacity=0.8)
    flat(svg, circle(100, 100, 12), "#F7D8A8", PITH.shade, 2)
    return svg


def pips():
    """Two black pips: the mark of good flesh."""
    svg = Svg(60, 40)
    for cx, tilt in ((20, -18), (40, 14)):
        drop = blob([(cx, 6), (cx + 6, 16), (cx + 5, 28), (cx, 34), (cx - 5, 28), (cx - 6, 16)])
        svg.add(f'<g transform="rotate({tilt} {cx} 20)">')
        shaded(svg, drop, PIP, LINE_SMALL, light=(0.32, 0.3, 0.14, 0.12, -20))
        glint(svg, cx - 2, 14, 1.6, "#D8CCC4")
        svg.add("</g>")
    return svg


def rot():
    """Rotten flesh: a dark, spiky blotch with a skull, as every bad seed has."""
    svg = Svg(44, 44)
    level.draw_bad(svg)
    return svg


def switch_hub():
    svg = Svg(40, 40)
    shaded(svg, circle(20, 20, 12), P.WHITE, LINE_SMALL, light=(0.3, 0.28, 0.16, 0.12, -30))
    flat(svg, rounded_poly(star_points(20, 20, 8, 3.6, 5), 0.8), P.YELLOW.base, P.YELLOW.line, 1.2)
    return svg


def drop(ramp):
    """A drop of juice for the splash when a row falls."""
    svg = Svg(24, 30)
    shape = blob([(12, 3), (18, 14), (19, 21), (12, 27), (5, 21), (6, 14)])
    shaded(svg, shape, ramp, LINE_SMALL, light=(0.36, 0.4, 0.16, 0.12, -20))
    glint(svg, 9.5, 17, 1.6)
    return svg


def all_pieces():
    return {"garnet/aril": aril(), "garnet/aril_bad": aril_bad(), "garnet/socket": socket(1.0),
            "garnet/socket_inner": socket(0.75), "garnet/rind": rind(), "garnet/flesh": flesh(),
            "garnet/drop": drop(ARIL), "watermelon/drop": drop(P.PINK),
            "watermelon/pips": pips(), "watermelon/rot": rot(), "watermelon/switch_hub": switch_hub()}
