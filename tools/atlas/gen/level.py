"""The level atlas: seeds and their states, the worm, the corn cob, insects, the saucer, effects."""

import math

import palette as P
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, f, flat, glint, path,
                 poly, rotate_points, rounded_poly, rrect, shaded, star_points, stroke)

S = 44  # every seed and state shares this square, so they swap in place on the fruit


def kernel(cx=22, cy=23, w=34, h=36):
    pts = [(-0.40, -0.42), (0, -0.5), (0.40, -0.42), (0.5, 0.02), (0.34, 0.40), (0, 0.5), (-0.34, 0.40),
           (-0.5, 0.02)]
    return blob([(cx + u * w, cy + v * h) for u, v in pts])


def spiky_kernel(cx=22, cy=23, r=17.5, spikes=11):
    pts = []
    for i in range(spikes * 2):
        a = math.radians(-90 + i * 180 / spikes)
        rr = r if i % 2 == 0 else r * 0.80
        pts.append((cx + rr * math.cos(a) * 0.98, cy + rr * math.sin(a) * 1.04))
    return rounded_poly(pts, 1.6)


def shiny_kernel(svg, ramp, **kw):
    shape = shaded(svg, kernel(**kw), ramp, LINE_SMALL, light=(0.32, 0.26, 0.16, 0.11, -30))
    x, y = shape.at(0.66, 0.22)
    glint(svg, x, y, 2.2)
    return shape


def seed(name, draw):
    svg = Svg(S, S)
    draw(svg)
    return name, svg


def draw_good(svg):
    shiny_kernel(svg, P.CORN)
    # the pale tip of a real kernel, where it joined the cob
    flat(svg, ellipse(22, 37, 7, 2.6), P.CORN.light, opacity=0.7)


def draw_bad(svg):
    shape = shaded(svg, spiky_kernel(), P.DARK, LINE_SMALL, light=(0.30, 0.24, 0.13, 0.08, -30))
    # a crack down one side
    stroke(svg, "M30 8L26.5 14L30 18L27 23", P.DARK.line, 1.6)
    # a skull: round cranium, jaw, hollow eyes
    flat(svg, blob([(14.5, 22), (22, 13.5), (29.5, 22), (27.5, 28), (16.5, 28)]), "#EDE3F0")
    flat(svg, rrect(17.5, 26, 9, 6, 2.2), "#EDE3F0")
    flat(svg, circle(18.8, 22.3, 2.7), P.DARK.line)
    flat(svg, circle(25.2, 22.3, 2.7), P.DARK.line)
    flat(svg, poly([(22, 25), (20.8, 27.3), (23.2, 27.3)]), P.DARK.line)
    for x in (20, 22, 24):
        stroke(svg, f"M{x} 29V31.5", P.DARK.shade, 0.9)
    return shape


def draw_bomb(svg):
    # fuse first so the body covers its root
    stroke(svg, "M27 12C29 6 33 5 35 8", P.BROWN.line, 4.2)
    stroke(svg, "M27 12C29 6 33 5 35 8", P.SAND.shade, 2.2)
    shaded(svg, circle(21, 26, 15), P.SLATE, LINE_SMALL, light=(0.30, 0.26, 0.18, 0.12, -35))
    shaded(svg, rrect(22, 9.5, 9, 6, 1.6), P.SLATE, 1.8, shade=None, light=None)
    glint(svg, 14, 19, 2.4)
    # the lit spark
    flat(svg, rounded_poly(star_points(36, 7.5, 6.5, 2.8, 6), 0.8), P.ORANGE.base, P.ORANGE.line, 1.2)
    flat(svg, circle(36, 7.5, 2.2), P.YELLOW.light)


def draw_laser(svg):
    shaded(svg, kernel(), P.RED, LINE_SMALL, light=(0.30, 0.24, 0.15, 0.10, -30))
    # a metal lens ring with a hot red eye
    shaded(svg, circle(22, 24, 9.5), P.STONE, 1.8, light=(0.3, 0.25, 0.2, 0.14, -30))
    flat(svg, circle(22, 24, 5.8), P.RED.shade, P.RED.line, 1.2)
    flat(svg, circle(22, 24, 3), "#FFD0CC")
    glint(svg, 20.2, 22.2, 1.2)
    for a in (0, 90, 180, 270):
        x1, y1 = 22 + 11.5 * math.cos(math.radians(a)), 24 + 11.5 * math.sin(math.radians(a))
        x2, y2 = 22 + 14.5 * math.cos(math.radians(a)), 24 + 14.5 * math.sin(math.radians(a))
        stroke(svg, f"M{f(x1)} {f(y1)}L{f(x2)} {f(y2)}", P.RED.line, 1.8)


def arrow_loop(svg, cx, cy, r, colour, width):
    """A circular 'again' arrow: an arc with a head."""
    a0, a1 = math.radians(-60), math.radians(230)
    x0, y0 = cx + r * math.cos(a0), cy + r * math.sin(a0)
    x1, y1 = cx + r * math.cos(a1), cy + r * math.sin(a1)
    stroke(svg, f"M{f(x0)} {f(y0)}A{f(r)} {f(r)} 0 1 1 {f(x1)} {f(y1)}", colour, width)
    hx, hy = x0, y0
    svg.add(path(poly([(hx - 4.2, hy - 3.6), (hx + 3.6, hy - 4.6), (hx + 1.4, hy + 3.2)]).d, colour,
                 colour, 1.2))


def draw_respawn(svg):
    shiny_kernel(svg, P.GREEN)
    arrow_loop(svg, 22, 25, 7.5, P.GREEN.line, 4.6)
    arrow_loop(svg, 22, 25, 7.5, "#FFFFFF", 2.4)


def draw_switch(svg):
    k = kernel()
    cid = svg.clip(k.d)
    wedges = []
    for i, colour in enumerate([P.RED.base, P.YELLOW.base, P.GREEN.base, P.BLUE.base, P.PURPLE.base]):
        a0, a1 = math.radians(-90 + i * 72), math.radians(-90 + (i + 1) * 72)
        wedges.append(path(f"M22 23L{f(22 + 40 * math.cos(a0))} {f(23 + 40 * math.sin(a0))}"
                           f"A40 40 0 0 1 {f(22 + 40 * math.cos(a1))} {f(23 + 40 * math.sin(a1))}Z", colour))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(wedges) + "</g>")
    flat(svg, circle(22, 23, 5.5), "#FFFFFF", P.PURPLE.line, 1.6)
    svg.add(path(ellipse(15, 14, 5, 3).d, "#FFFFFF", extra='opacity="0.55" transform="rotate(-30 15 14)"'))
    flat(svg, k, "none", P.PURPLE.line, LINE_SMALL)


def draw_ufo(svg):
    shiny_kernel(svg, P.TEAL)
    # a little saucer badge
    shaded(svg, ellipse(22, 21, 5.5, 5.5), P.ICE, 1.4, shade=None, light=(0.35, 0.3, 0.2, 0.15, 0))
    shaded(svg, ellipse(22, 26, 12, 4.6), P.STONE, 1.6, light=None)
    for x in (15, 22, 29):
        flat(svg, circle(x, 26.3, 1.4), P.YELLOW.base)


def snowflake(svg, cx, cy, r, colour, width):
    for i in range(3):
        a = math.radians(90 + i * 60)
        dx, dy = r * math.cos(a), r * math.sin(a)
        stroke(svg, f"M{f(cx - dx)} {f(cy - dy)}L{f(cx + dx)} {f(cy + dy)}", colour, width)
    for i in range(6):
        a = math.radians(90 + i * 60)
        px, py = cx + 0.62 * r * math.cos(a), cy + 0.62 * r * math.sin(a)
        for side in (-1, 1):
            b = a + side * math.radians(40)
            stroke(svg, f"M{f(px)} {f(py)}L{f(px + 0.34 * r * math.cos(b))} {f(py + 0.34 * r * math.sin(b))}",
                   colour, width)


def draw_freeze(svg):
    shaded(svg, kernel(), P.ICE, LINE_SMALL, light=(0.30, 0.24, 0.16, 0.11, -30))
    snowflake(svg, 22, 24, 10, P.ICE.line, 4.0)
    snowflake(svg, 22, 24, 10, "#FFFFFF", 2.0)
    glint(svg, 31, 12, 1.8)


def flame_shape(cx, base_y, w, h):
    pts = [(cx, base_y), (cx - w * 0.5, base_y - h * 0.30), (cx - w * 0.28, base_y - h * 0.72),
           (cx - w * 0.05, base_y - h * 0.55), (cx + w * 0.05, base_y - h), (cx + w * 0.45, base_y - h * 0.52),
           (cx + w * 0.48, base_y - h * 0.22)]
    return blob(pts)


def draw_fire(svg):
    shaded(svg, kernel(), P.RED, LINE_SMALL, base=P.ORANGE.base, shade_colour=P.RED.base,
           light=(0.30, 0.24, 0.15, 0.10, -30), light_colour=P.ORANGE.light)
    flat(svg, flame_shape(22, 35, 18, 24), P.YELLOW.base, P.RED.line, 1.6)
    flat(svg, flame_shape(22.5, 34, 9, 13), "#FFF8D8")


def draw_eaten(svg):
    # an empty socket in the cob: a rim, then a deep cavity
    flat(svg, kernel(w=32, h=34), P.SAND.shade, P.BROWN.line, 1.6)
    k = kernel(cx=22.5, cy=24.5, w=25, h=26)
    shaded(svg, k, P.BROWN, 1.2, shade=(-0.12, -0.14), base=P.BROWN.shade, shade_colour=P.BROWN.line, light=None)


def draw_hull(svg):
    # a seed still in its shell: two ribbed halves with a seam, the kernel peeking out of the top
    shaded(svg, kernel(cy=21, w=26, h=26), P.CORN, LINE_SMALL, light=None)
    shell = blob([(6, 20), (22, 14), (38, 20), (37, 30), (30, 39), (22, 41), (14, 39), (7, 30)])
    shaded(svg, shell, P.SAND, LINE_SMALL, light=(0.3, 0.3, 0.16, 0.1, -20))
    stroke(svg, "M22 15.5C20 22 24 30 22 40", P.SAND.line, 1.5)
    for d in ("M12 22C11 28 12 33 15 37", "M32 22C33 28 32 33 29 37"):
        stroke(svg, d, P.SAND.shade, 1.4)


def draw_regrow(svg):
    # a small new kernel with a sprout: it is growing back
    draw_eaten(svg)
    stroke(svg, "M22 26C22 20 23 16 25 13", P.LEAF.line, 3.6)
    stroke(svg, "M22 26C22 20 23 16 25 13", P.LEAF.base, 1.8)
    flat(svg, blob([(25, 13), (31, 8), (35, 10), (30, 15)]), P.LEAF.light, P.LEAF.line, 1.4)
    flat(svg, blob([(23, 17), (16, 13), (13, 16), (19, 20)]), P.LEAF.base, P.LEAF.line, 1.4)
    shaded(svg, kernel(cx=22, cy=30, w=15, h=14), P.CORN, 1.6, light=(0.3, 0.25, 0.18, 0.12, -30))


SEEDS = [("good", draw_good), ("bad", draw_bad), ("bomb", draw_bomb), ("laser", draw_laser),
         ("respawn", draw_respawn), ("switch", draw_switch), ("ufo", draw_ufo), ("freeze", draw_freeze),
         ("fire", draw_fire)]
STATES = [("eaten", draw_eaten), ("hull", draw_hull), ("respawn", draw_regrow)]


def worm(gold):
    body_ramp = P.GOLD if gold else P.GREEN
    out = {}
    hole = Svg(S, 20, pivot=(0.5, 0.5))
    flat(hole, ellipse(22, 10, 15, 7), P.DARK.line, P.DARK.line, 1.2)
    flat(hole, ellipse(22, 11.2, 12, 5), "#0E0A12")
    out["hole"] = hole

    body = Svg(24, 44, pivot=(0.5, 0.0))
    for i, y in enumerate((36, 27, 18, 9)):
        shaded(body, ellipse(12 + (1.2 if i % 2 else -1.2), y, 9.5 - i * 0.3, 6.5), body_ramp, 2.0,
               light=(0.3, 0.3, 0.2, 0.12, 0))
    if gold:
        for x, y in ((6, 20), (18, 30)):
            flat(body, rounded_poly(star_points(x, y, 3.2, 1.2, 4), 0.3), "#FFFFFF")
    out["body"] = body

    head = Svg(34, 34, pivot=(0.5, 0.1))
    shaded(head, circle(17, 17, 13.5), body_ramp, LINE_SMALL, light=(0.3, 0.24, 0.18, 0.12, -30))
    for x in (11.5, 22.5):
        flat(head, ellipse(x, 14.5, 4.2, 5), "#FFFFFF", body_ramp.line, 1.2)
        flat(head, circle(x + 0.8, 15.5, 2.3), P.INK)
        glint(head, x + 1.6, 14.3, 0.8)
    stroke(head, "M12 22.5Q17 27 22 22.5", body_ramp.line, 1.8)
    flat(head, ellipse(8, 21, 2.6, 1.6), P.BLUSH, opacity=0.8)
    flat(head, ellipse(26, 21, 2.6, 1.6), P.BLUSH, opacity=0.8)
    if gold:
        # a tiny crown tells the gold worm apart without colour
        flat(head, rounded_poly([(10, 7), (12, 1.5), (15, 5), (17, 0.8), (19, 5), (22, 1.5), (24, 7)], 0.6),
             P.GOLD.light, P.GOLD.line, 1.3)
    out["head"] = head
    return out
