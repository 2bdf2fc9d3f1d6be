"""The ui atlas, buttons: a chunky rounded face on a darker lip, a white icon outlined in the
button's own dark tone."""

import math

import palette as P
from svg import (LINE_MEDIUM, Svg, blob, circle, ellipse, f, flat, path, poly, rotate_points, rounded_poly,
                 rrect, shaded, star_points, stroke)

ICON_LINE = 7  # the dark rim around white icons


def button_base(svg, ramp, size, round_button=False):
    s = size
    r = s / 2 - 4 if round_button else s * 0.28
    lip = s * 0.07
    face_h = s - 8 - lip
    flat(svg, rrect(4, 4 + lip, s - 8, face_h, r), ramp.line)
    flat(svg, rrect(4, 4 + lip, s - 8, face_h, r), ramp.shade)
    face = rrect(4, 4, s - 8, face_h, r)
    shaded(svg, face, ramp, LINE_MEDIUM, shade=(0, 0.08), light=None)
    # one gloss band across the top
    gloss = rrect(4 + s * 0.12, 4 + s * 0.07, s - 8 - s * 0.24, face_h * 0.30, face_h * 0.15)
    flat(svg, gloss, ramp.light, opacity=0.55)
    flat(svg, rrect(4, 4 + lip, s - 8, face_h, r), "none", ramp.line, LINE_MEDIUM)
    flat(svg, face, "none", ramp.line, LINE_MEDIUM)
    return (s / 2, 4 + face_h / 2 + 1)


def icon_fill(svg, shape_d, ramp):
    svg.add(path(shape_d, ramp.line, ramp.line, ICON_LINE))
    svg.add(path(shape_d, "#FFFFFF"))


def icon_stroke(svg, d, ramp, width=8):
    stroke(svg, d, ramp.line, width + ICON_LINE)
    stroke(svg, d, "#FFFFFF", width)


def scaled(points, cx, cy, k):
    return [(cx + x * k, cy + y * k) for x, y in points]


# Icons are drawn around (cx, cy) at unit k = button size / 120.
def icon_play(svg, c, k, ramp):
    icon_fill(svg, rounded_poly(scaled([(-14, -22), (24, 0), (-14, 22)], *c, k), 5 * k).d, ramp)


def icon_pause(svg, c, k, ramp):
    for dx in (-11, 11):
        icon_fill(svg, rrect(c[0] + (dx - 6) * k, c[1] - 20 * k, 12 * k, 40 * k, 4 * k).d, ramp)


def icon_home(svg, c, k, ramp):
    icon_fill(svg, rounded_poly(scaled([(0, -26), (26, -2), (18, -2), (18, 22), (-18, 22), (-18, -2), (-26, -2)],
                                       *c, k), 3 * k).d, ramp)
    svg.add(path(rrect(c[0] - 6 * k, c[1] + 6 * k, 12 * k, 16 * k, 3 * k).d, ramp.base))


def arc_arrow(svg, c, k, ramp, r=17, a0=-40, a1=230):
    """An arc from angle a1 back round to a0 (screen degrees), with a head at a0 pointing onwards."""
    cx, cy = c
    p0 = (cx + r * k * math.cos(math.radians(a0)), cy + r * k * math.sin(math.radians(a0)))
    p1 = (cx + r * k * math.cos(math.radians(a1)), cy + r * k * math.sin(math.radians(a1)))
    icon_stroke(svg, f"M{f(p1[0])} {f(p1[1])}A{f(r * k)} {f(r * k)} 0 1 0 {f(p0[0])} {f(p0[1])}", ramp, 8 * k)
    t = (math.sin(math.radians(a0)), -math.cos(math.radians(a0)))  # travel direction at a0
    n = (-t[1], t[0])
    tip = (p0[0] + t[0] * 13 * k, p0[1] + t[1] * 13 * k)
    base = [(p0[0] + n[0] * 12 * k - t[0] * 2 * k, p0[1] + n[1] * 12 * k - t[1] * 2 * k),
            (p0[0] - n[0] * 12 * k - t[0] * 2 * k, p0[1] - n[1] * 12 * k - t[1] * 2 * k)]
    icon_fill(svg, rounded_poly([tip, base[0], base[1]], 2 * k).d, ramp)


def icon_retry(svg, c, k, ramp):
    arc_arrow(svg, c, k, ramp)


def icon_next(svg, c, k, ramp):
    for dx in (-10, 10):
        icon_fill(svg, rounded_poly(scaled([(dx - 12, -20), (dx + 14, 0), (dx - 12, 20)], *c, k), 4 * k).d, ramp)


def icon_skins(svg, c, k, ramp):
    # a bird's head: the game's own face
    cx, cy = c
    icon_fill(svg, rounded_poly(scaled([(-10, -18), (-6, -31), (2, -19)], cx, cy, k), 2 * k).d, ramp)
    icon_fill(svg, circle(cx - 4 * k, cy + 2 * k, 21 * k).d, ramp)
    svg.add(path(rounded_poly(scaled([(12, -6), (30, 2), (12, 10)], cx, cy, k), 2 * k).d, P.ORANGE.base,
                 ramp.line, 4 * k))
    svg.add(path(circle(cx + 4 * k, cy - 3 * k, 5 * k).d, ramp.line))


def icon_settings(svg, c, k, ramp):
    cx, cy = c
    pts = []
    for i in range(32):
        a = math.radians(i * 360 / 32)
        r = 25 if (i // 2) % 2 == 0 else 18
        pts.append((cx + r * k * math.cos(a), cy + r * k * math.sin(a)))
    gear = rounded_poly(pts, 2 * k)
    icon_fill(svg, gear.d, ramp)
    svg.add(path(circle(cx, cy, 8 * k).d, ramp.base, ramp.line, 4))


def icon_levels(svg, c, k, ramp):
    for dx in (-12, 12):
        for dy in (-12, 12):
            icon_fill(svg, rrect(c[0] + (dx - 9) * k, c[1] + (dy - 9) * k, 18 * k, 18 * k, 5 * k).d, ramp)


def icon_close(svg, c, k, ramp):
    icon_stroke(svg, f"M{f(c[0] - 15 * k)} {f(c[1] - 15 * k)}L{f(c[0] + 15 * k)} {f(c[1] + 15 * k)}"
                     f"M{f(c[0] + 15 * k)} {f(c[1] - 15 * k)}L{f(c[0] - 15 * k)} {f(c[1] + 15 * k)}", ramp, 11 * k)


def icon_video(svg, c, k, ramp):
    cx, cy = c
    icon_fill(svg, rrect(cx - 27 * k, cy - 19 * k, 40 * k, 38 * k, 8 * k).d, ramp)
    icon_fill(svg, rounded_poly(scaled([(14, -6), (28, -16), (28, 16), (14, 6)], cx, cy, k), 3 * k).d, ramp)
    svg.add(path(rounded_poly(scaled([(-13, -9), (3, 0), (-13, 9)], cx, cy, k), 2 * k).d, ramp.base))


def speaker(svg, c, k, ramp):
    icon_fill(svg, rounded_poly(scaled([(-24, -9), (-12, -9), (4, -22), (4, 22), (-12, 9), (-24, 9)], *c, k),
                                3 * k).d, ramp)


def icon_sound_on(svg, c, k, ramp):
    speaker(svg, (c[0] - 4 * k, c[1]), k, ramp)
    for r in (12, 22):
        icon_stroke(svg, f"M{f(c[0] + 6 * k)} {f(c[1] - r * k)}A{f(r * k)} {f(r * k)} 0 0 1 {f(c[0] + 6 * k)} "
                         f"{f(c[1] + r * k)}", ramp, 5 * k)


def slash(svg, c, k, ramp):
    icon_stroke(svg, f"M{f(c[0] - 24 * k)} {f(c[1] - 24 * k)}L{f(c[0] + 24 * k)} {f(c[1] + 24 * k)}", ramp, 6 * k)


def icon_sound_off(svg, c, k, ramp):
    speaker(svg, (c[0] - 8 * k, c[1]), k, ramp)
    icon_stroke(svg, f"M{f(c[0] + 8 * k)} {f(c[1] - 9 * k)}L{f(c[0] + 24 * k)} {f(c[1] + 9 * k)}"
                     f"M{f(c[0] + 24 * k)} {f(c[1] - 9 * k)}L{f(c[0] + 8 * k)} {f(c[1] + 9 * k)}", ramp, 5 * k)


def note(svg, c, k, ramp):
    cx, cy = c
    icon_fill(svg, rounded_poly(scaled([(-10, 14), (-10, -20), (20, -26), (20, 8), (14, 8), (14, -16), (-4, -12),
                                        (-4, 14)], cx, cy, k), 2 * k).d, ramp)
    icon_fill(svg, ellipse(cx - 14 * k, cy + 15 * k, 9 * k, 7 * k).d, ramp)
    icon_fill(svg, ellipse(cx + 10 * k, cy + 9 * k, 9 * k, 7 * k).d, ramp)


def icon_music_on(svg, c, k, ramp):
    note(svg, c, k, ramp)


def icon_music_off(svg, c, k, ramp):
    note(svg, c, k, ramp)
    slash(svg, c, k, ramp)


def icon_share(svg, c, k, ramp):
    cx, cy = c
    a, b, d = (cx + 14 * k, cy - 16 * k), (cx - 16 * k, cy), (cx + 14 * k, cy + 16 * k)
    icon_stroke(svg, f"M{f(a[0])} {f(a[1])}L{f(b[0])} {f(b[1])}L{f(d[0])} {f(d[1])}", ramp, 5 * k)
    for x, y in (a, b, d):
        icon_fill(svg, circle(x, y, 9 * k).d, ramp)


def icon_achievements(svg, c, k, ramp):
    cx, cy = c
    icon_stroke(svg, f"M{f(cx - 16 * k)} {f(cy - 14 * k)}C{f(cx - 34 * k)} {f(cy - 16 * k)} {f(cx - 28 * k)} "
                     f"{f(cy + 4 * k)} {f(cx - 10 * k)} {f(cy + 2 * k)}", ramp, 5 * k)
    icon_stroke(svg, f"M{f(cx + 16 * k)} {f(cy - 14 * k)}C{f(cx + 34 * k)} {f(cy - 16 * k)} {f(cx + 28 * k)} "
                     f"{f(cy + 4 * k)} {f(cx + 10 * k)} {f(cy + 2 * k)}", ramp, 5 * k)
    icon_fill(svg, blob(scaled([(-18, -22), (18, -22), (14, 0), (0, 10), (-14, 0)], cx, cy, k)).d, ramp)
    icon_fill(svg, rrect(cx - 5 * k, cy + 6 * k, 10 * k, 10 * k, 2 * k).d, ramp)
    icon_fill(svg, rrect(cx - 15 * k, cy + 16 * k, 30 * k, 9 * k, 3 * k).d, ramp)


def icon_leaderboards(svg, c, k, ramp):
    cx, cy = c
    for dx, h in ((-18, 22), (0, 38), (18, 14)):
        icon_fill(svg, rrect(cx + (dx - 8) * k, cy + (22 - h) * k, 16 * k, h * k, 3 * k).d, ramp)
    icon_fill(svg, rounded_poly(star_points(cx, cy - 27 * k, 8 * k, 3.6 * k), 1 * k).d, ramp)


def icon_modes(svg, c, k, ramp):
    cx, cy = c
    icon_fill(svg, blob(scaled([(-28, -4), (-18, -14), (18, -14), (28, -4), (28, 12), (16, 16), (8, 6), (-8, 6),
                                (-16, 16), (-28, 12)], cx, cy, k)).d, ramp)
    svg.add(path(f"M{f(cx - 16 * k)} {f(cy - 4 * k)}h10M{f(cx - 11 * k)} {f(cy - 9 * k)}v10", "none", ramp.line,
                 4 * k))
    for dx, dy in ((12, -6), (18, 0)):
        svg.add(path(circle(cx + dx * k, cy + dy * k, 3 * k).d, ramp.line))


BUTTONS = [
    ("play", P.GREEN, 160, icon_play), ("pause", P.YELLOW, 120, icon_pause), ("home", P.BLUE, 120, icon_home),
    ("retry", P.ORANGE, 120, icon_retry), ("next", P.GREEN, 120, icon_next), ("skins", P.PINK, 120, icon_skins),
    ("settings", P.SLATE, 120, icon_settings), ("levels", P.PURPLE, 120, icon_levels),
    ("close", P.RED, 96, icon_close), ("video", P.PURPLE, 120, icon_video),
    ("sound_on", P.TEAL, 120, icon_sound_on), ("sound_off", P.GREY, 120, icon_sound_off),
    ("music_on", P.TEAL, 120, icon_music_on), ("music_off", P.GREY, 120, icon_music_off),
    ("share", P.BLUE, 120, icon_share), ("achievements", P.GOLD, 120, icon_achievements),
    ("leaderboards", P.GOLD, 120, icon_leaderboards), ("modes", P.PURPLE, 120, icon_modes),
]


def buttons():
    out = {}
    for name, ramp, size, draw in BUTTONS:
        svg = Svg(size, size)
        c = button_base(svg, ramp, size, round_button=name == "close")
        draw(svg, c, size / 120, ramp)
        out["buttons/" + name] = svg
    return out
