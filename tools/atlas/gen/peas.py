"""Pea pods and the cherry ring: round peas that roll in their pods (a seam shows them turning),
the stalk where a pod hangs, and the cherry with its stones."""

import palette as P
from palette import Ramp
from svg import LINE_LARGE, LINE_SMALL, Svg, blob, circle, ellipse, flat, glint, shaded, stroke

S = 44  # the seed square; a pea fills a circle of 40 in it
CHERRY = Ramp("#FF9CA8", "#E02A48", "#B01634", "#560818")
DARK_CHERRY = Ramp("#D85A70", "#8E1230", "#6A0A22", "#32040E")
STONE = Ramp("#FFF1DC", "#F0D2AC", "#D2AA7C", "#7A5432")


def pea_good():
    svg = Svg(S, S)
    shaded(svg, circle(22, 22, 19.5), P.GREEN, LINE_SMALL, light=(0.3, 0.28, 0.17, 0.12, -35))
    # the little scar where the pea hung in its pod: it turns as the pea rolls
    flat(svg, ellipse(31, 30, 3.4, 2.2), P.GREEN.shade, P.GREEN.line, 1.1)
    stroke(svg, "M10 27C13 33 19 36 25 36", P.GREEN.light, 1.6, opacity=0.55)
    glint(svg, 14.5, 13.5, 2.3)
    return svg


def pea_eaten():
    # the empty hollow the pea leaves in the pod
    svg = Svg(S, S)
    flat(svg, circle(22, 22, 15), P.LEAF.shade, P.LEAF.line, 1.4)
    flat(svg, circle(23.5, 23.5, 10.5), P.LEAF.line, opacity=0.55)
    return svg


def pod_stalk():
    # drawn pointing up from its foot, where it meets the pod's end
    svg = Svg(S, S, pivot=(0.5, 0.0))
    stroke(svg, "M22 44C22 30 20 20 27 8", P.LEAF.line, 7)
    stroke(svg, "M22 44C22 30 20 20 27 8", P.LEAF.base, 3.6)
    shaded(svg, blob([(22, 26), (8, 18), (6, 10), (20, 16)]), P.LEAF, 1.8, light=None)
    stroke(svg, "M27 8C31 5 35 7 33 11", P.LEAF.line, 2.2)
    return svg


def pea_debris():
    svg = Svg(22, 20)
    shaded(svg, blob([(3, 9), (10, 2), (19, 6), (16, 15), (6, 16)]), P.GREEN, 1.8, light=(0.35, 0.3, 0.2, 0.14, 0))
    return svg


def cherry_good():
    # a ripe little cherry on the ring, stalk pointing away from the middle
    svg = Svg(S, S)
    stroke(svg, "M22 18C22 11 25 6 30 3", CHERRY.line, 4.2)
    stroke(svg, "M22 18C22 11 25 6 30 3", P.LEAF.base, 2)
    shape = blob([(22, 16), (33, 13), (40, 24), (34, 38), (22, 41), (10, 38), (4, 24), (11, 13)])
    shaded(svg, shape, CHERRY, LINE_SMALL, light=(0.3, 0.3, 0.16, 0.12, -35))
    glint(svg, 13, 22, 2.3)
    return svg


def cherry_stone():
    # what is left of an eaten cherry: its stone, where the cherry sat
    svg = Svg(S, S)
    shaded(svg, ellipse(22, 25, 9, 11), STONE, 1.8, light=(0.3, 0.28, 0.2, 0.14, -20))
    stroke(svg, "M22 15C21 20 23 30 22 35", STONE.shade, 1.3)
    return svg


def cherry_middle():
    # the big cherry the ring closes in on; the ring of seeds sits on its rim at the start
    svg = Svg(300, 300)
    body = blob([(150, 34), (222, 22), (286, 96), (280, 200), (214, 278), (150, 290), (86, 278), (20, 200),
                 (14, 96), (78, 22)])
    # darker than the ring's cherries, so they stand out on it
    shaded(svg, body, DARK_CHERRY, LINE_LARGE, light=(0.28, 0.28, 0.14, 0.1, -35))
    flat(svg, ellipse(150, 160, 96, 92), DARK_CHERRY.light, opacity=0.12)
    stroke(svg, "M150 40C148 70 150 120 154 170", DARK_CHERRY.shade, 5, opacity=0.7)
    glint(svg, 82, 86, 9)
    glint(svg, 102, 70, 4)
    return svg


def level_art():
    return {"peas/good": pea_good(), "peas/eaten": pea_eaten(), "peas/stalk": pod_stalk(),
            "fx/debris_pea": pea_debris(), "cherry/good": cherry_good(), "cherry/eaten": cherry_stone()}


def fruit_art():
    return {"cherry/middle": cherry_middle()}
