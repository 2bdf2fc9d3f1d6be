"""The level atlas, the rest: the corn cob, insects, the saucer, laser, effects, coin and arrow."""

import math

import palette as P
from level import flame_shape, kernel, snowflake
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, f, flat, glint, path,
                 poly, rotate_points, rounded_poly, rrect, shaded, star_points, stroke, rescaled, embed)

COB_W, COB_H = 240, 600


def cob_outline(cx=120, top=14, bottom=586, w=204):
    h = bottom - top
    pts = [(0, 0), (0.30, 0.025), (0.42, 0.12), (0.49, 0.35), (0.5, 0.62), (0.47, 0.86), (0.36, 0.97),
           (0, 1), (-0.36, 0.97), (-0.47, 0.86), (-0.5, 0.62), (-0.49, 0.35), (-0.42, 0.12), (-0.30, 0.025)]
    return blob([(cx + u * w, top + v * h) for u, v in pts])


def cob_parts():
    out = {}
    back = Svg(COB_W, COB_H)
    shaded(back, cob_outline(), P.CORN, LINE_LARGE, base=P.CORN.shade, shade_colour="#D98218", light=None)
    out["cob/back"] = back

    body = Svg(COB_W, COB_H)
    shape = shaded(body, cob_outline(w=196, top=18, bottom=582), P.SAND, LINE_LARGE, shade=(0.14, 0.03),
                   base="#FBE3A8", shade_colour="#E8BF76", light=None)
    # faint socket grid: kernels sit on it, and it still reads as corn where they are eaten
    cid = body.clip(shape.d)
    rows = []
    for r in range(13):
        y = 40 + r * 42
        rows.append(path(f"M10 {y}Q120 {y + 10} 230 {y}", "none", "#E6BC70", 2.2))
    for c in (-2, -1, 0, 1, 2):
        x = 120 + c * 40
        rows.append(path(f"M{x} 10Q{x + c * 6} 300 {x} 590", "none", "#EDCB86", 2.0))
    body.add(f'<g clip-path="url(#{cid})">' + "".join(rows) + "</g>")
    flat(body, cob_outline(w=196, top=18, bottom=582), "none", P.SAND.line, LINE_LARGE)
    out["cob/body"] = body

    strip = Svg(64, 540)
    strip.add(path(rrect(6, 4, 52, 532, 26).d, strip.gradient([(0, "#FFFFFF", 0), (0.5, "#FFFFFF", 0.28),
                                                                 (1, "#FFFFFF", 0)], 0, 0, 1, 0)))
    out["cob/strip"] = strip

    # segments stack into a cob of any length: a top cap, a middle that repeats, a bottom cap,
    # cut from the whole body; 126 units is three socket rows, so the middle tiles
    for name, y0 in (("top", 10), ("middle", 250), ("bottom", 464)):
        seg = Svg(COB_W, 126, origin=(0, y0))
        embed(seg, body)
        out[f"cob/segment_{name}"] = seg

    husk = Svg(300, 260, pivot=(0.5, 0.75))
    for pts, ramp in (([(150, 250), (40, 200), (20, 60), (70, 120), (130, 200)], P.LEAF),
                      ([(150, 250), (260, 200), (285, 40), (232, 110), (170, 200)], P.LEAF),
                      ([(150, 252), (95, 170), (110, 20), (140, 120), (170, 200)], P.GREEN)):
        shaded(husk, blob(pts), ramp, LINE_LARGE, shade=(0.1, 0.05), light=(0.45, 0.45, 0.12, 0.25, -20))
    for d in ("M60 110Q90 190 140 240", "M252 100Q220 190 160 240", "M120 60Q125 160 148 240"):
        stroke(husk, d, P.LEAF.line, 2.4, opacity=0.45)
    out["cob/husk"] = rescaled(husk, 0.8)

    stem = Svg(70, 90, pivot=(0.5, 1.0))
    shaded(stem, rounded_poly([(18, 4), (52, 4), (46, 86), (24, 86)], 8), P.LEAF, LINE_MEDIUM,
           light=(0.3, 0.4, 0.1, 0.3, 0))
    out["cob/stem"] = stem
    return out


def ladybird():
    svg = Svg(84, 84)
    for side in (-1, 1):
        for y, dx in ((40, 28), (52, 31), (64, 27)):
            stroke(svg, f"M{42 + side * 14} {y}L{42 + side * dx} {y - 4}L{42 + side * (dx + 6)} {y + 2}",
                   P.DARK.line, 3.2)
    shaded(svg, ellipse(42, 22, 15, 12), P.DARK, LINE_MEDIUM, light=(0.3, 0.3, 0.15, 0.1, -20))
    for x in (35, 49):
        stroke(svg, f"M{x} 12Q{x + (x - 42) * 0.5} 2 {x + (x - 42) * 1.2} 4", P.DARK.line, 2.4)
        flat(svg, circle(x + (x - 42) * 1.2, 4, 2.6), P.DARK.base, P.DARK.line, 1.4)
    shell = shaded(svg, ellipse(42, 52, 26, 26), P.RED, LINE_MEDIUM, light=(0.28, 0.22, 0.14, 0.09, -35))
    stroke(svg, "M42 27V77", P.RED.line, 2.6)
    for x, y, r in ((31, 44, 5), (53, 44, 5), (29, 61, 4.2), (55, 61, 4.2), (38, 70, 3.2), (46, 70, 3.2)):
        flat(svg, circle(x, y, r), P.DARK.line)
    glint(svg, 28, 36, 2.6)
    for x in (36, 48):
        flat(svg, ellipse(x, 21, 4.6, 5.2), "#FFFFFF", P.DARK.line, 1.4)
        flat(svg, circle(x, 19.5, 2.4), P.INK)
        glint(svg, x + 1, 18.5, 0.9)
    stroke(svg, "M38 28Q42 31 46 28", "#FFFFFF", 1.6)
    return shell and svg


def wasp():
    svg = Svg(84, 96, pivot=(0.5, 0.55))
    for side in (-1, 1):
        for y, dx in ((36, 20), (44, 22), (52, 19)):
            stroke(svg, f"M{42 + side * 9} {y}L{42 + side * dx} {y + 3}L{42 + side * (dx + 3)} {y + 9}",
                   P.DARK.line, 2.6)
    abdomen = blob([(42, 44), (56, 56), (55, 78), (42, 90), (29, 78), (28, 56)])
    shaded(svg, abdomen, P.YELLOW, LINE_MEDIUM, light=(0.3, 0.25, 0.14, 0.1, -20))
    cid = svg.clip(abdomen.d)
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(path(f"M20 {y}Q42 {y + 6} 64 {y}V{y + 7}Q42 {y + 13} 20 "
                                                          f"{y + 7}Z", P.DARK.base) for y in (55, 68, 80)) + "</g>")
    flat(svg, abdomen, "none", P.DARK.line, LINE_MEDIUM)
    flat(svg, poly([(39, 88), (45, 88), (42, 95)]), P.DARK.line)
    shaded(svg, ellipse(42, 40, 11, 9), P.DARK, 2.6, light=None)
    shaded(svg, circle(42, 24, 14), P.YELLOW, LINE_MEDIUM, light=(0.3, 0.25, 0.15, 0.1, -20))
    for x in (35, 49):
        stroke(svg, f"M{x} 13Q{x + (x - 42) * 0.6} 3 {x + (x - 42) * 1.3} 4", P.DARK.line, 2.2)
        flat(svg, ellipse(x, 23, 4.6, 5.4), "#FFFFFF", P.DARK.line, 1.4)
        flat(svg, circle(x - (x - 42) * 0.12, 24.5, 2.5), P.INK)
    # angry brows say 'bad' before colour does
    stroke(svg, "M30 16L39 19.5M54 16L45 19.5", P.DARK.line, 2.6)
    stroke(svg, "M37 31Q42 28 47 31", P.DARK.line, 1.8)
    return svg


def insect_wing(colour_line):
    svg = Svg(40, 60, pivot=(0.5, 0.05))
    shape = blob([(20, 4), (33, 16), (35, 40), (20, 56), (6, 40), (8, 16)])
    flat(svg, shape, "#E8F8FF", colour_line, 2.0, opacity=0.8)
    stroke(svg, "M20 8V48M20 24L29 18M20 34L11 28", colour_line, 1.2, opacity=0.5)
    glint(svg, 14, 20, 3.4, "#FFFFFF")
    return svg


def saucer():
    svg = Svg(170, 100, pivot=(0.5, 0.3))
    shaded(svg, ellipse(85, 44, 34, 30), P.ICE, LINE_MEDIUM, shade=(0.08, 0.0), light=(0.3, 0.25, 0.16, 0.1, -30))
    # the pilot, a small friendly green blob
    shaded(svg, ellipse(85, 48, 16, 15), P.GREEN, 2.4, light=(0.3, 0.3, 0.18, 0.12, -30))
    for x in (79, 91):
        flat(svg, ellipse(x, 46, 4, 5), "#FFFFFF", P.GREEN.line, 1.2)
        flat(svg, circle(x + 0.6, 47, 2.2), P.INK)
    stroke(svg, "M85 33V20", P.GREEN.line, 2.2)
    flat(svg, circle(85, 18, 3.6), P.PINK.base, P.PINK.line, 1.6)
    flat(svg, ellipse(85, 44, 34, 30), "none", P.ICE.line, LINE_MEDIUM)
    shaded(svg, ellipse(85, 66, 78, 20), P.STONE, LINE_MEDIUM, shade=(0.0, 0.2), light=(0.35, 0.3, 0.2, 0.12, -5))
    shaded(svg, ellipse(85, 78, 40, 10), P.SLATE, 2.6, light=None)
    for i in range(7):
        x = 27 + i * 19.3
        y = 66 + 9 * math.sin(math.pi * (0.15 + 0.7 * i / 6))
        flat(svg, circle(x, y, 4.2), (P.YELLOW.base, P.PINK.base)[i % 2], P.SLATE.line, 1.4)
    return svg


def portal():
    svg = Svg(180, 70)
    flat(svg, ellipse(90, 35, 86, 31), P.PURPLE.line)
    flat(svg, ellipse(90, 35, 78, 26), P.PURPLE.base)
    flat(svg, ellipse(90, 36, 58, 18), P.PURPLE.shade)
    flat(svg, ellipse(90, 37, 38, 11), "#2A1450")
    for rx, ry, o in ((70, 22, 0.6), (48, 14, 0.45)):
        svg.add(path(f"M{90 - rx} 35A{rx} {ry} 0 0 1 {90 + rx - 10} {35 - ry * 0.6}", "none", P.PURPLE.light,
                     3, f'opacity="{o}"'))
    for x, y in ((40, 24), (132, 44), (110, 20), (60, 46)):
        flat(svg, rounded_poly(star_points(x, y, 5, 1.8, 4), 0.4), "#FFFFFF")
    return svg


def tractor_beam():
    svg = Svg(120, 220, pivot=(0.5, 1.0))
    g = svg.gradient([(0, P.TEAL.light, 0.85), (1, P.TEAL.light, 0.1)])
    svg.add(path(poly([(40, 4), (80, 4), (116, 216), (4, 216)]).d, g))
    for y in (50, 110, 170):
        w = 20 + y * 0.25
        svg.add(path(ellipse(60, y, w, 5).d, "none", "#FFFFFF", 2, 'opacity="0.5"'))
    return svg


def laser_beam():
    svg = Svg(64, 32, pivot=(0.0, 0.5))
    svg.add(path(rrect(-10, 2, 84, 28, 0).d, svg.gradient([(0, P.RED.base, 0), (0.3, P.RED.base, 0.8),
                                                           (0.5, P.RED.light, 1), (0.7, P.RED.base, 0.8),
                                                           (1, P.RED.base, 0)])))
    svg.add(path(rrect(-10, 12, 84, 8, 0).d, "#FFFFFF"))
    return svg


def laser_blast():
    svg = Svg(100, 100)
    flat(svg, rounded_poly(star_points(50, 50, 47, 28, 10), 3), P.RED.base, P.RED.line, LINE_MEDIUM)
    flat(svg, rounded_poly(star_points(50, 50, 34, 22, 10, -72), 3), P.ORANGE.base)
    flat(svg, rounded_poly(star_points(50, 50, 22, 15, 8), 3), P.YELLOW.base)
    flat(svg, circle(50, 50, 10), "#FFFFFF")
    return svg


def frost():
    svg = Svg(52, 52)
    ice = rounded_poly([(8, 12), (24, 3), (44, 9), (49, 30), (40, 47), (16, 48), (3, 32)], 4)
    flat(svg, ice, P.ICE.base, P.ICE.line, LINE_SMALL, opacity=0.6)
    for d in ("M10 14L20 24M36 8L30 20M44 32L32 30M16 44L22 32"):
        stroke(svg, d, "#FFFFFF", 1.6, opacity=0.9)
    svg.add(path(rounded_poly([(12, 14), (22, 7), (20, 15), (13, 22)], 2).d, "#FFFFFF", extra='opacity="0.8"'))
    glint(svg, 40, 14, 2.2)
    return svg


def trail_flame():
    svg = Svg(48, 72, pivot=(0.5, 0.08))
    flat(svg, flame_shape(24, 68, 40, 64), P.RED.base, P.RED.line, LINE_SMALL)
    flat(svg, flame_shape(24, 66, 28, 44), P.ORANGE.base)
    flat(svg, flame_shape(24, 64, 14, 24), P.YELLOW.light)
    return svg


def switch_ring():
    svg = Svg(72, 72)
    colours = [P.RED, P.YELLOW, P.GREEN, P.BLUE, P.PURPLE]
    for i, ramp in enumerate(colours):
        a0, a1 = math.radians(-90 + i * 72 + 4), math.radians(-90 + (i + 1) * 72 - 4)
        r = 28
        d = (f"M{f(36 + r * math.cos(a0))} {f(36 + r * math.sin(a0))}"
             f"A{r} {r} 0 0 1 {f(36 + r * math.cos(a1))} {f(36 + r * math.sin(a1))}")
        stroke(svg, d, ramp.line, 11)
        stroke(svg, d, ramp.base, 7)
    return svg


def puff(ramp, name_seed):
    svg = Svg(76, 64)
    bumps = [(22, 38, 16), (38, 26, 19), (56, 36, 15), (40, 44, 17)]
    for x, y, r in bumps:
        flat(svg, circle(x, y, r + 1.8), ramp.line)
    for x, y, r in bumps:
        flat(svg, circle(x, y, r), ramp.base)
    for x, y, r in bumps[:2]:
        flat(svg, circle(x - r * 0.3, y - r * 0.35, r * 0.38), ramp.light)
    return svg


def debris():
    out = {}
    pieces = [("corn", P.CORN, [(3, 8), (10, 2), (19, 5), (17, 14), (6, 15)]),
              ("dark", P.DARK, [(2, 6), (9, 1), (18, 7), (15, 16), (5, 13)]),
              ("metal", P.SLATE, [(4, 4), (16, 2), (19, 12), (9, 17), (2, 12)]),
              ("shell", P.SAND, [(2, 10), (8, 3), (18, 2), (16, 9), (8, 16)])]
    for name, ramp, pts in pieces:
        svg = Svg(22, 20)
        shaded(svg, rounded_poly(pts, 2), ramp, 1.8, light=(0.35, 0.3, 0.2, 0.14, 0))
        out[f"fx/debris_{name}"] = svg
    return out


def footprint():
    svg = Svg(40, 44, pivot=(0.5, 0.2))
    for angle in (-32, 0, 32):
        pts = rotate_points([(20, 34), (16, 10), (20, 3), (24, 10)], 20, 34, angle)
        flat(svg, rounded_poly(pts, 2.5), P.BROWN.shade, opacity=0.55)
    flat(svg, circle(20, 35, 5), P.BROWN.shade, opacity=0.55)
    stroke(svg, "M20 35L20 42", P.BROWN.shade, 3.4, opacity=0.55)
    return svg


def fog():
    svg = Svg(360, 220)
    bumps = [(70, 140, 58), (140, 100, 72), (230, 104, 68), (295, 142, 54), (180, 146, 70)]
    for x, y, r in bumps:
        flat(svg, circle(x, y, r), "#FFFFFF", opacity=0.55)
    for x, y, r in bumps[1:3]:
        flat(svg, circle(x - 10, y - 14, r * 0.5), "#FFFFFF", opacity=0.5)
    return svg


def coin(size=56):
    svg = Svg(size, size)
    c = size / 2
    shaded(svg, circle(c, c, c - 3), P.GOLD, LINE_MEDIUM * size / 56, light=None)
    flat(svg, circle(c, c, c * 0.68), P.GOLD.shade)
    flat(svg, circle(c, c - c * 0.05, c * 0.64), P.GOLD.base)
    flat(svg, rounded_poly(star_points(c, c + c * 0.02, c * 0.48, c * 0.22), c * 0.04), P.GOLD.light,
         P.GOLD.line, 1.6 * size / 56)
    svg.add(path(ellipse(c * 0.62, c * 0.5, c * 0.2, c * 0.1).d, "#FFFFFF",
                 extra=f'transform="rotate(-40 {f(c * 0.62)} {f(c * 0.5)})" opacity="0.9"'))
    return svg


def hint_arrow():
    svg = Svg(64, 84, pivot=(0.5, 0.0))
    shape = rounded_poly([(22, 4), (42, 4), (42, 42), (58, 42), (32, 78), (6, 42), (22, 42)], 4)
    shaded(svg, shape, P.ORANGE, LINE_MEDIUM, shade=(0.1, 0.05), light=(0.4, 0.2, 0.08, 0.2, 0))
    return svg


def spark():
    svg = Svg(32, 32)
    flat(svg, rounded_poly(star_points(16, 16, 14, 4, 4), 1), P.YELLOW.light, P.GOLD.line, 1.6)
    flat(svg, circle(16, 16, 3), "#FFFFFF")
    return svg


def all_things():
    out = {}
    out.update(cob_parts())
    out["insects/good"] = ladybird()
    out["insects/good_wing"] = insect_wing(P.RED.line)
    out["insects/bad"] = wasp()
    out["insects/bad_wing"] = insect_wing(P.DARK.line)
    out["ufo/saucer"] = saucer()
    out["ufo/portal"] = portal()
    out["ufo/beam"] = tractor_beam()
    out["laser/beam"] = laser_beam()
    out["laser/blast"] = laser_blast()
    out["fx/frost"] = frost()
    out["fx/flame"] = trail_flame()
    out["fx/switch_ring"] = switch_ring()
    out["fx/puff"] = puff(P.WHITE, 1)
    out["fx/smoke"] = puff(P.STONE, 2)
    out.update(debris())
    out["fx/footprint"] = footprint()
    out["fx/fog"] = fog()
    out["fx/spark"] = spark()
    out["coin"] = coin()
    out["arrow"] = hint_arrow()
    return out
