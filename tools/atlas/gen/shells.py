"""The shells atlas: the berry and nut fruits. Drupelets that grow back on the blackberry, the nuts in
their shells (pistachio, hazelnut) and the almonds in their hulls, drawn as parts for their rigs
(tools/rigs/shell_rigs.py), and the round fruit bodies the seeds sit on."""

import math
import random

import level
import palette as P
from palette import Ramp
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, embed, flat, glint, path,
                 rounded_poly, shaded, star_points, stroke)

BERRY = Ramp("#B48AE6", "#4E2E7A", "#35205A", "#180C2C")
DRUPE = Ramp("#E2C4FF", "#8A4FD0", "#6534A8", "#2A1250")
SHELL = Ramp("#FFF8E6", "#EEDDB8", "#D2BC8E", "#6E5430")
PISTACHIO_NUT = Ramp("#E4F7B0", "#A8D46A", "#7FAE40", "#2F4A14")
HAZEL = Ramp("#E8B880", "#B8783E", "#8C5428", "#42220C")
HULL = Ramp("#D8EEA8", "#9CC46A", "#74A048", "#2E4A18")
ALMOND = Ramp("#F2CFA2", "#C8905A", "#A06C3A", "#4C2E12")

# Kernels are drawn on a 88-unit square: twice the level atlas's seeds, whose special looks they reuse.
NUT = 88


# ---- the blackberry -------------------------------------------------------------------------------

def drupe():
    svg = Svg(44, 44)
    shaded(svg, circle(22, 23, 16.5), DRUPE, LINE_SMALL, light=(0.3, 0.26, 0.2, 0.14, -30))
    # three small beads on the big one: a drupelet is a cluster
    for x, y, r in ((15, 18, 5.2), (26, 15, 4.6), (28, 27, 5)):
        flat(svg, circle(x, y, r), "none", DRUPE.shade, 1.2)
    glint(svg, 14.5, 15.5, 2.3)
    # the 'again' mark of seeds that grow back
    level.arrow_loop(svg, 23, 26, 5.5, DRUPE.line, 3.6)
    level.arrow_loop(svg, 23, 26, 5.5, "#F4E8FF", 1.7)
    return svg


def drupe_eaten():
    svg = Svg(44, 44)
    # where a drupelet was: the berry's pale core shows in a hollow
    flat(svg, circle(22, 23, 15), BERRY.shade, BERRY.line, 1.6)
    shaded(svg, circle(22.5, 24, 10.5), P.PINK, 1.2, base="#F4C8DC", shade_colour="#D898B8",
           light=(0.3, 0.3, 0.2, 0.14, 0), light_colour="#FFF0F6")
    for x, y in ((19, 21), (25, 22), (21, 27), (26, 27)):
        flat(svg, circle(x, y, 1.1), "#C27AA2")
    return svg


def drupe_sprout():
    svg = Svg(44, 44)
    stroke(svg, "M22 30C22 24 23 20 25 16", P.LEAF.line, 3.6)
    stroke(svg, "M22 30C22 24 23 20 25 16", P.LEAF.base, 1.8)
    flat(svg, blob([(25, 16), (31, 11), (35, 13), (30, 18)]), P.LEAF.light, P.LEAF.line, 1.4)
    shaded(svg, circle(22, 31, 7.5), DRUPE, 1.6, light=(0.3, 0.25, 0.2, 0.14, -30))
    return svg


def spark():
    svg = Svg(24, 24)
    flat(svg, rounded_poly(star_points(12, 12, 11, 3.6, 4, -90), 0.8), "#FFFFFF", P.PURPLE.light, 1.2)
    return svg


def berry_body():
    svg = Svg(300, 300)
    shape = circle(150, 150, 142)
    shaded(svg, shape, BERRY, LINE_LARGE, light=(0.3, 0.26, 0.16, 0.1, -35))
    rng = random.Random(11)
    cid = svg.clip(shape.d)
    bumps = []
    for ring, count in ((128, 30), (62, 16)):
        for i in range(count):
            a = 2 * math.pi * (i + rng.uniform(-0.2, 0.2)) / count
            x, y = 150 + ring * math.cos(a), 150 + ring * math.sin(a)
            bumps.append(path(circle(x, y, 11).d, "none", BERRY.line, 2.4, 'opacity="0.45"'))
            bumps.append(path(circle(x - 4, y - 4, 3).d, BERRY.light, extra='opacity="0.5"'))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(bumps) + "</g>")
    # a lighter bed under the ring of drupelets, so dark seeds read on the dark berry
    svg.add(path(circle(150, 150, 96).d, "none", "#7A52B0", 46, 'opacity="0.75"'))
    flat(svg, shape, "none", BERRY.line, LINE_LARGE)
    return svg


def calyx():
    svg = Svg(120, 120)
    shaded(svg, rounded_poly(star_points(60, 60, 56, 20, 5, -90), 5), P.LEAF, LINE_MEDIUM,
           light=(0.3, 0.3, 0.2, 0.14, -30))
    for i in range(5):
        a = math.radians(-90 + i * 72)
        stroke(svg, f"M60 60L{60 + 40 * math.cos(a):.1f} {60 + 40 * math.sin(a):.1f}", P.LEAF.shade, 2.4)
    shaded(svg, circle(60, 60, 13), P.BROWN, LINE_SMALL, light=(0.3, 0.3, 0.2, 0.2, 0))
    return svg


# ---- nuts in shells -------------------------------------------------------------------------------

def special_kernels():
    """The special looks of the level's seeds, at kernel size, so a bomb is a bomb on every fruit."""
    out = {}
    for name, skin in (("bad", "bad"), ("bomb", "tnt"), ("switch", "color"), ("ufo", "space"),
                       ("freeze", "ice"), ("fire", "aim")):
        small = Svg(44, 44)
        dict(level.SEEDS)[name](small)
        svg = Svg(NUT, NUT)
        embed(svg, small, "scale(2)")
        out[skin] = svg
    return out


def pistachio_kernel():
    svg = Svg(NUT, NUT)
    k = blob([(44, 8), (68, 22), (76, 46), (66, 72), (44, 82), (22, 72), (12, 46), (20, 22)])
    shaded(svg, k, PISTACHIO_NUT, LINE_SMALL, light=(0.3, 0.24, 0.16, 0.11, -30))
    # the thin purple skin of a real kernel, on one side
    flat(svg, blob([(56, 16), (72, 34), (72, 58), (62, 72), (64, 46)]), "#A06090", opacity=0.45)
    glint(svg, 30, 24, 3.6)
    return svg


def hazel_kernel():
    svg = Svg(NUT, NUT)
    k = blob([(44, 10), (70, 24), (78, 50), (64, 74), (44, 80), (24, 74), (10, 50), (18, 24)])
    shaded(svg, k, P.SAND, LINE_SMALL, light=(0.3, 0.24, 0.16, 0.11, -30))
    for d in ("M30 30Q44 24 58 30", "M26 52Q44 60 62 52"):
        stroke(svg, d, P.SAND.shade, 2.2)
    glint(svg, 30, 24, 3.6)
    return svg


def almond_kernel():
    svg = Svg(NUT, NUT)
    k = blob([(44, 4), (60, 26), (70, 54), (60, 78), (44, 84), (28, 78), (18, 54), (28, 26)])
    shaded(svg, k, ALMOND, LINE_SMALL, light=(0.3, 0.22, 0.14, 0.12, -20))
    cid = svg.clip(k.d)
    rng = random.Random(5)
    pits = "".join(path(ellipse(rng.uniform(24, 64), rng.uniform(14, 80), 1.6, 3.2).d, ALMOND.shade)
                   for _ in range(22))
    svg.add(f'<g clip-path="url(#{cid})" opacity="0.7">{pits}</g>')
    flat(svg, k, "none", ALMOND.line, LINE_SMALL)
    glint(svg, 34, 22, 3.2)
    return svg


def shell_halves(ramp, w, h, pointed, ribs, seam_colour=None):
    """Two halves of one shell, each in a canvas of the whole shell, so both hinge on the same
    point at the bottom of the box. `pointed` sharpens the top (pistachio, almond hull)."""
    cx = w / 2
    top, bottom = 8, h - 8
    out = {}
    for side in (-1, 1):
        svg = Svg(w, h)
        outer = []
        for i in range(13):
            t = i / 12  # from the top to the bottom
            y = top + (bottom - top) * t
            bulge = math.sqrt(max(0.0, 1 - (2 * t - 1) ** 2))  # round at both ends...
            if pointed:
                bulge *= min(1.0, 0.45 + 1.3 * t)  # ...or drawn to a tip at the top
            x = cx + side * (w / 2 - 8) * bulge
            outer.append((x, y))
        seam = [(cx + side * 1.5 * math.sin(6 * t), top + (bottom - top) * t) for t in (0.85, 0.6, 0.35, 0.12)]
        shape = blob([(cx, top)] + outer[1:-1] + [(cx, bottom)] + seam, tension=0.9)
        shaded(svg, shape, ramp, LINE_MEDIUM, shade=(0.1 * side, 0.06) if side > 0 else (0.04, 0.06),
               light=(0.5 - 0.22 * side, 0.28, 0.16, 0.12, -20) if side < 0 else None)
        ribs_svg = []
        for i in range(ribs):
            t = (i + 1) / (ribs + 1)
            y0 = top + (bottom - top) * (0.15 + 0.7 * t)
            ribs_svg.append(path(f"M{cx + side * 6:.1f} {y0:.1f}Q{cx + side * (w / 2 - 18):.1f} {y0 - 6:.1f} "
                                 f"{cx + side * (w / 2 - 4):.1f} {y0 - 14:.1f}", "none", ramp.shade, 2.2))
        if ribs_svg:
            cid = svg.clip(shape.d)
            svg.add(f'<g clip-path="url(#{cid})" opacity="0.8">' + "".join(ribs_svg) + "</g>")
            flat(svg, shape, "none", ramp.line, LINE_MEDIUM)
        stroke(svg, f"M{cx:.1f} {top + 4}L{cx:.1f} {bottom - 4}", seam_colour or ramp.line, 2.4)
        out["l" if side < 0 else "r"] = svg
    return out


def fuzz(svg, ramp, w, h, seed):
    rng = random.Random(seed)
    for _ in range(40):
        x, y = rng.uniform(16, w - 16), rng.uniform(20, h - 20)
        flat(svg, circle(x, y, 1.3), ramp.light, opacity=0.6)


def crumbs():
    svg = Svg(60, 30)
    for x, y, r, ramp in ((14, 18, 5, SHELL), (30, 14, 4, PISTACHIO_NUT), (44, 20, 5, SHELL), (24, 22, 3, SHELL)):
        shaded(svg, circle(x, y, r), ramp, 1.4, light=None)
    return svg


def puff():
    svg = Svg(60, 60)
    for x, y, r in ((30, 32, 18), (18, 26, 11), (42, 24, 12), (30, 18, 10)):
        flat(svg, circle(x, y, r), "#FFF8EC", "#C8B89A", 2.0)
    return svg


# ---- fruit bodies ---------------------------------------------------------------------------------

def plate(ramp, rim, dots_seed, dot_colour):
    svg = Svg(300, 300)
    shaded(svg, circle(150, 150, 142), rim, LINE_LARGE, light=(0.3, 0.26, 0.16, 0.1, -35))
    inner = circle(150, 150, 112)
    shaded(svg, inner, ramp, LINE_MEDIUM, shade=(-0.04, -0.05), light=(0.32, 0.3, 0.16, 0.1, -35))
    rng = random.Random(dots_seed)
    cid = svg.clip(inner.d)
    dots = "".join(path(ellipse(rng.uniform(40, 260), rng.uniform(40, 260), 3, 5).d, dot_colour,
                        extra=f'transform="rotate({rng.uniform(0, 180):.0f} 150 150)"') for _ in range(60))
    svg.add(f'<g clip-path="url(#{cid})" opacity="0.5">{dots}</g>')
    # woven rim marks
    for i in range(36):
        a = math.radians(i * 10)
        x0, y0 = 150 + 118 * math.cos(a), 150 + 118 * math.sin(a)
        x1, y1 = 150 + 136 * math.cos(a + 0.08), 150 + 136 * math.sin(a + 0.08)
        stroke(svg, f"M{x0:.1f} {y0:.1f}L{x1:.1f} {y1:.1f}", rim.shade, 3)
    return svg


def leaf_rosette():
    svg = Svg(120, 120)
    for i in range(5):
        a = -90 + i * 72
        leaf = blob([(60, 60), (52, 36), (60, 8), (68, 36)])
        svg.add(f'<g transform="rotate({a + 90} 60 60)">')
        shaded(svg, leaf, P.LEAF, LINE_SMALL, light=None)
        stroke(svg, "M60 58L60 16", P.LEAF.shade, 2)
        svg.add("</g>")
    shaded(svg, circle(60, 60, 14), PISTACHIO_NUT, LINE_SMALL, light=(0.3, 0.3, 0.2, 0.2, 0))
    return svg


def blossom():
    svg = Svg(120, 120)
    for i in range(5):
        a = math.radians(-90 + i * 72)
        x, y = 60 + 30 * math.cos(a), 60 + 30 * math.sin(a)
        shaded(svg, circle(x, y, 24), P.PINK, LINE_SMALL, base="#FFD6E6", shade_colour="#F4A8C6",
               light=(0.35, 0.3, 0.2, 0.16, 0), light_colour="#FFFFFF")
    shaded(svg, circle(60, 60, 14), P.GOLD, LINE_SMALL, light=None)
    for i in range(8):
        a = math.radians(i * 45)
        flat(svg, circle(60 + 9 * math.cos(a), 60 + 9 * math.sin(a), 2), P.ORANGE.line)
    return svg


def hazel_husk():
    """The leafy husk a hazelnut sits in, seen from above: a frilled green ring."""
    svg = Svg(300, 300)
    pts = []
    for i in range(36):
        a = math.radians(i * 10)
        r = 144 if i % 2 == 0 else 128
        pts.append((150 + r * math.cos(a), 150 + r * math.sin(a)))
    shaded(svg, rounded_poly(pts, 6), P.LEAF, LINE_LARGE, light=(0.3, 0.26, 0.16, 0.1, -35))
    for i in range(18):
        a = math.radians(i * 20 + 5)
        stroke(svg, f"M{150 + 100 * math.cos(a):.1f} {150 + 100 * math.sin(a):.1f}"
                    f"L{150 + 132 * math.cos(a):.1f} {150 + 132 * math.sin(a):.1f}", P.LEAF.shade, 3)
    flat(svg, circle(150, 150, 104), P.GREEN.light, P.LEAF.line, LINE_MEDIUM)
    return svg


def hazel_core():
    svg = Svg(300, 300)
    shaded(svg, circle(150, 150, 140), P.SAND, LINE_LARGE, light=(0.3, 0.26, 0.16, 0.1, -35))
    for r in (112, 84, 56):
        flat(svg, circle(150, 150, r), "none", P.SAND.shade, 3)
    shaded(svg, circle(150, 150, 30), P.SAND, LINE_MEDIUM, light=(0.3, 0.3, 0.2, 0.2, 0))
    return svg


def all_art():
    files = {"seeds/drupe": drupe(), "states/drupe_eaten": drupe_eaten(), "states/drupe_sprout": drupe_sprout(),
             "fx/spark": spark(), "fx/puff": puff(), "fx/crumbs": crumbs(),
             "berries/body": berry_body(), "berries/calyx": calyx(),
             "nuts/pistachio_plate": plate(SHELL, HAZEL, 3, PISTACHIO_NUT.shade), "nuts/pistachio_heart": leaf_rosette(),
             "nuts/almond_plate": plate(P.SAND, P.BROWN, 4, ALMOND.shade), "nuts/almond_blossom": blossom(),
             "nuts/hazel_husk": hazel_husk(), "nuts/hazel_core": hazel_core()}
    specials = special_kernels()
    for nut, normal in (("pistachio", pistachio_kernel()), ("hazel", hazel_kernel()), ("almond", almond_kernel())):
        files[f"shells/{nut}_normal"] = normal
        for skin, svg in specials.items():
            files[f"shells/{nut}_{skin}"] = svg
    for name, (ramp, w, h, pointed, ribs) in {"pistachio": (SHELL, 100, 150, True, 3),
                                             "hazel": (HAZEL, 130, 130, False, 2),
                                             "almond_hull": (HULL, 110, 140, True, 0)}.items():
        for side, svg in shell_halves(ramp, w, h, pointed, ribs).items():
            if name == "almond_hull":
                fuzz(svg, HULL, w, h, 7 if side == "l" else 8)
            files[f"shells/{name}_{side}"] = svg
    return files
