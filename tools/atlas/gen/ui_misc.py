"""The ui atlas, the rest: panels, stars, coin bar, level icons, ribbon, tutorial cards, the hand,
the logo, the gift, confetti, spark and the notice sign."""

import math
import os

import palette as P
import level
import things
from svg import (LINE_LARGE, LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, f, flat, glint, path, poly,
                 rotate_points, rounded_poly, rrect, shaded, star_points, stroke, embed)


def card(w, h, header_ramp=None, header_h=0):
    svg = Svg(w, h)
    flat(svg, rrect(6, 14, w - 12, h - 20, 44), P.SAND.line)  # the lip under the card
    body = rrect(6, 6, w - 12, h - 20, 44)
    shaded(svg, body, P.SAND, LINE_LARGE, shade=(0, 0.02), base="#FFF8EA", shade_colour=P.SAND.base, light=None)
    if header_ramp:
        cid = svg.clip(body.d)
        svg.add(f'<g clip-path="url(#{cid})">' + path(rrect(0, 0, w, header_h, 0).d, header_ramp.shade) +
                path(rrect(0, 0, w, header_h - 8, 0).d, header_ramp.base) +
                path(rrect(30, 18, w - 60, 16, 8).d, header_ramp.light, extra='opacity="0.5"') + "</g>")
        stroke(svg, f"M6 {header_h}H{w - 6}", header_ramp.line, LINE_MEDIUM)
    flat(svg, body, "none", P.SAND.line, LINE_LARGE)
    return svg


def stars():
    out = {}
    pts = star_points(60, 62, 54, 26)
    for name, ramp in (("earned", P.WHITE), ("gold", P.GOLD), ("empty", P.SLATE)):
        svg = Svg(120, 120)
        shape = rounded_poly(pts, 8)
        if name == "empty":
            shaded(svg, shape, ramp, LINE_MEDIUM, base=P.SLATE.shade, shade_colour=P.SLATE.line, light=None)
        else:
            shaded(svg, shape, ramp, LINE_MEDIUM, shade=(0.06, 0.08), light=(0.34, 0.3, 0.1, 0.07, -30))
            glint(svg, 48, 44, 4)
        out["stars/" + name] = svg
    glow = Svg(200, 200)
    g = glow.gradient([(0, "#FFFFFF", 0.95), (0.35, "#FFF4A8", 0.6), (1, "#FFF4A8", 0)], radial=True)
    glow.add(path(circle(100, 100, 98).d, g))
    for i in range(8):
        a = math.radians(i * 45)
        tip = (100 + 96 * math.cos(a), 100 + 96 * math.sin(a))
        side = (8 * math.cos(a + math.pi / 2), 8 * math.sin(a + math.pi / 2))
        glow.add(path(poly([(100 + side[0], 100 + side[1]), tip, (100 - side[0], 100 - side[1])]).d, "#FFFFFF",
                      extra='opacity="0.35"'))
    out["stars/glow"] = glow
    return out


def coin_bar():
    svg = Svg(280, 84)
    bar = rrect(34, 16, 240, 56, 28)
    flat(svg, rrect(34, 22, 240, 56, 28), P.DARK.line, opacity=0.35)
    shaded(svg, bar, P.DARK, LINE_MEDIUM, base=P.DARK.shade, shade_colour=P.DARK.line, shade=(0, -0.1),
           light=None)
    # a plus on the right to buy more
    shaded(svg, circle(244, 44, 19), P.GREEN, LINE_SMALL, light=None)
    stroke(svg, "M244 34V54M234 44H254", "#FFFFFF", 6)
    embed(svg, things.coin(76), "translate(2 4)")
    return svg


def level_icons():
    out = {}
    base = Svg(120, 128)
    flat(base, rrect(6, 12, 108, 108, 30), "#D8DCE4")
    flat(base, rrect(6, 6, 108, 108, 30), "#FFFFFF")
    flat(base, rrect(18, 14, 84, 26, 13), "#FFFFFF")
    out["levels/base"] = base
    outline = Svg(120, 128)
    flat(outline, rrect(6, 12, 108, 108, 30), "none", "#3A2E42", LINE_MEDIUM)
    flat(outline, rrect(6, 6, 108, 108, 30), "none", "#3A2E42", LINE_MEDIUM)
    flat(outline, rrect(18, 14, 84, 22, 11), "#FFFFFF", opacity=0.45)
    out["levels/outline"] = outline

    lock = Svg(80, 96)
    stroke(lock, "M22 44V30A18 18 0 0 1 58 30V44", P.SLATE.line, 15)
    stroke(lock, "M22 44V30A18 18 0 0 1 58 30V44", P.STONE.shade, 8)
    shaded(lock, rrect(10, 40, 60, 50, 14), P.GOLD, LINE_MEDIUM, light=(0.3, 0.25, 0.16, 0.1, -20))
    flat(lock, circle(40, 60, 7), P.GOLD.line)
    flat(lock, rrect(37, 62, 6, 16, 3), P.GOLD.line)
    out["levels/lock"] = lock

    badge = Svg(72, 60)
    shaded(badge, rrect(6, 8, 60, 44, 14), P.PURPLE, LINE_MEDIUM, light=None)
    flat(badge, rounded_poly([(28, 20), (46, 30), (28, 40)], 3), "#FFFFFF", P.PURPLE.line, 3)
    out["badges/video"] = badge
    return out


def ribbon():
    svg = Svg(560, 130)
    for side in (1, -1):
        x = 280 + side * 230
        tail = rounded_poly([(x - side * 40, 40), (x + side * 44, 44), (x + side * 24, 76), (x + side * 46, 110),
                             (x - side * 40, 104)], 5)
        shaded(svg, tail, P.RED, LINE_MEDIUM, base=P.RED.shade, shade_colour=P.RED.line, light=None)
    band = blob([(40, 26), (280, 10), (520, 26), (520, 92), (280, 76), (40, 92)], tension=0.6)
    shaded(svg, band, P.RED, LINE_MEDIUM, shade=(0, 0.14), light=None)
    stroke(svg, "M70 36Q280 22 490 36", P.RED.light, 5, opacity=0.6)
    return svg


def hand():
    svg = Svg(110, 130, pivot=(0.3, 0.95))
    ramp = P.Ramp("#FFF4EA", "#FFE0C8", "#F4BE98", "#8A4A2A")
    sleeve = rounded_poly([(44, 98), (96, 92), (104, 126), (50, 128)], 6)
    finger = rrect(22, 4, 22, 64, 11)
    palm = blob([(22, 52), (46, 40), (82, 48), (96, 64), (96, 92), (60, 104), (34, 96), (22, 72)])
    shaded(svg, finger, ramp, LINE_MEDIUM, light=(0.35, 0.2, 0.18, 0.1, 0))
    shaded(svg, palm, ramp, LINE_MEDIUM, light=(0.3, 0.3, 0.12, 0.08, -20))
    for x in (56, 74):
        stroke(svg, f"M{x} 52Q{x + 6} 60 {x + 2} 72", ramp.line, 2.6)
    flat(svg, rrect(27, 8, 12, 10, 5), "#FFFFFF", opacity=0.7)
    shaded(svg, sleeve, P.BLUE, LINE_MEDIUM, light=None)
    return svg


def tutorial():
    out = {}
    frame = Svg(380, 440)
    flat(frame, rrect(6, 12, 368, 422, 36), P.BLUE.line)
    shaded(frame, rrect(6, 6, 368, 420, 36), P.BLUE, LINE_LARGE, light=None)
    flat(frame, rrect(24, 24, 332, 300, 24), "#FFF8EA", P.BLUE.line, LINE_MEDIUM)
    out["tutorial/card"] = frame

    def seed_at(svg, name, x, y, size):
        _, src = dict((n, level.seed(n, d)) for n, d in level.SEEDS + level.STATES)[name]
        k = size / level.S
        embed(svg, src, f"translate({f(x - size / 2)} {f(y - size / 2)}) scale({f(k)})")

    def tick(svg, x, y):
        shaded(svg, circle(x, y, 20), P.GREEN, LINE_MEDIUM, light=None)
        stroke(svg, f"M{x - 9} {y}L{x - 2} {y + 8}L{x + 10} {y - 7}", "#FFFFFF", 6)

    def cross(svg, x, y):
        shaded(svg, circle(x, y, 20), P.RED, LINE_MEDIUM, light=None)
        stroke(svg, f"M{x - 8} {y - 8}L{x + 8} {y + 8}M{x + 8} {y - 8}L{x - 8} {y + 8}", "#FFFFFF", 6)

    gvb = Svg(300, 180)
    seed_at(gvb, "good", 80, 84, 120)
    seed_at(gvb, "bad", 220, 84, 120)
    tick(gvb, 112, 148)
    cross(gvb, 252, 148)
    out["tutorial/good_vs_bad"] = gvb

    bomb = Svg(300, 180)
    embed(bomb, things.laser_blast(), "translate(150 10) scale(1.4)")
    seed_at(bomb, "bomb", 90, 96, 130)
    for x, y, size in ((200, 40, 40), (268, 70, 36), (262, 150, 40)):
        seed_at(bomb, "good", x, y, size)
    out["tutorial/bomb"] = bomb

    worm = Svg(300, 180)
    seed_at(worm, "bad", 130, 128, 96)
    parts = level.worm(False)
    k = 1.3
    # hole centred on the seed, body standing in it, head on the body
    for name, x, y in (("hole", 130 - 22 * k, 112 - 10 * k), ("body", 130 - 12 * k, 114 - 44 * k),
                       ("head", 130 - 17 * k, 62 - 34 * k)):
        embed(worm, parts[name], f"translate({f(x)} {f(y)}) scale({k})")
    cross(worm, 180, 152)
    out["tutorial/worm"] = worm
    return out


def gift():
    svg = Svg(130, 130)
    shaded(svg, rrect(14, 56, 102, 66, 10), P.PINK, LINE_MEDIUM, light=None)
    shaded(svg, rrect(8, 40, 114, 28, 10), P.PINK, LINE_MEDIUM, light=(0.3, 0.3, 0.3, 0.2, 0))
    shaded(svg, rrect(56, 40, 18, 82, 4), P.GOLD, LINE_SMALL, light=None)
    for side in (-1, 1):
        loop = blob([(65, 40), (65 + side * 18, 14), (65 + side * 40, 18), (65 + side * 30, 38)])
        shaded(svg, loop, P.GOLD, LINE_MEDIUM, light=None)
    shaded(svg, circle(65, 38, 9), P.GOLD, LINE_SMALL, light=None)
    glint(svg, 26, 50, 4)
    return svg


def confetti():
    out = {}
    shapes = [("rect", P.RED, rrect(4, 8, 20, 10, 2)), ("circle", P.YELLOW, circle(14, 14, 9)),
              ("triangle", P.BLUE, rounded_poly([(14, 3), (25, 23), (3, 23)], 2)),
              ("star", P.GOLD, rounded_poly(star_points(14, 15, 12, 5), 1)),
              ("diamond", P.GREEN, rounded_poly([(14, 2), (24, 14), (14, 26), (4, 14)], 2))]
    for name, ramp, shape in shapes:
        svg = Svg(28, 28)
        flat(svg, shape, ramp.base, ramp.line, 1.8)
        out["confetti/" + name] = svg
    curl = Svg(28, 28)
    stroke(curl, "M4 8Q10 0 14 8T24 8M4 20Q10 12 14 20T24 20", P.PINK.line, 6)
    stroke(curl, "M4 8Q10 0 14 8T24 8M4 20Q10 12 14 20T24 20", P.PINK.base, 3)
    out["confetti/curl"] = curl
    return out


def firework_spark():
    svg = Svg(48, 48)
    g = svg.gradient([(0, "#FFFFFF", 1), (0.4, P.YELLOW.light, 0.8), (1, P.YELLOW.base, 0)], radial=True)
    svg.add(path(circle(24, 24, 23).d, g))
    flat(svg, rounded_poly(star_points(24, 24, 18, 5, 4), 1), "#FFFFFF")
    return svg


def notice():
    svg = Svg(150, 170, pivot=(0.5, 0.0))
    shaded(svg, rrect(66, 100, 18, 66, 5), P.BROWN, LINE_MEDIUM, light=None)
    board = rounded_poly([(75, 6), (144, 114), (6, 114)], 18)
    shaded(svg, board, P.YELLOW, LINE_LARGE, shade=(0, 0.08), light=None)
    flat(svg, rounded_poly([(75, 26), (124, 104), (26, 104)], 12), "none", P.YELLOW.line, 3)
    flat(svg, rrect(68, 44, 14, 36, 7), P.YELLOW.line)
    flat(svg, circle(75, 92, 7.5), P.YELLOW.line)
    return svg


class Raw:
    """An SVG file kept as it is."""

    def __init__(self, text):
        self.raw = text

    def save(self, target):
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w") as out:
            out.write(self.raw)


def logo(existing):
    import logo as font
    if not font.available():
        if os.path.exists(existing):
            return Raw(open(existing).read())
        raise SystemExit("the logo needs python3-fonttools (apt-get install python3-fonttools)")
    letters = font.letter_paths("Gribblet", 120)
    width = sum(a for _, a in letters) + 20 * (len(letters) - 1)
    svg = Svg(round(width + 80), 290)
    x = 40
    placed = []
    for i, (d, advance) in enumerate(letters):
        # a gentle wave, and each letter tipped a little, for bounce
        y = 212 + 10 * math.sin(i * 1.1)
        rot = (-6, 4, -3, 5, -4, 3, -5, 4)[i % 8]
        placed.append((d, x, y, rot, advance))
        x += advance + 20
    colours = [P.YELLOW, P.ORANGE, P.PINK, P.GREEN, P.BLUE, P.PURPLE, P.RED, P.TEAL]
    for layer in ("lip", "rim", "fill"):
        for i, (d, lx, ly, rot, adv) in enumerate(placed):
            t = f'transform="translate({f(lx)} {f(ly)}) rotate({rot} {f(adv / 2)} -60)"'
            ramp = colours[i % len(colours)]
            if layer == "lip":
                svg.add(f'<g {t}><g transform="translate(0 10)">' + path(d, "#5A2A4A", "#5A2A4A", 22) + "</g></g>")
            elif layer == "rim":
                svg.add(f"<g {t}>" + path(d, "#FFFFFF", "#FFFFFF", 16) + "</g>")
            else:
                cid = svg.clip(d)
                svg.add(f"<g {t}>" + path(d, ramp.shade) +
                        f'<g clip-path="url(#{cid})">' + path(d, ramp.base, extra='transform="translate(-3 -7)"') +
                        path(rrect(-10, -120, adv + 20, 34, 17).d, ramp.light, extra='opacity="0.55"') + "</g>" +
                        path(d, "none", ramp.line, 4) + "</g>")
    return svg


def all_ui(art):
    import ui
    out = ui.buttons()
    out["panels/card"] = card(320, 400, P.BLUE, 96)
    out["panels/small"] = card(280, 200)
    out.update(stars())
    out["coinbar"] = coin_bar()
    out["coin"] = things.coin(64)
    out.update(level_icons())
    out["ribbon"] = ribbon()
    out.update(tutorial())
    out["hint/hand"] = hand()
    out["logo"] = logo(os.path.join(art, "ui", "logo.svg"))
    out["daily/gift"] = gift()
    out.update(confetti())
    out["fx/firework_spark"] = firework_spark()
    out["notice"] = notice()
    return out
