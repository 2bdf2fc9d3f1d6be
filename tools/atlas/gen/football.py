"""The football scene's art: the ball in three layers (the patterned ball that spins, a shade that
multiplies over it and a shine, which stay put), its shadow, the balance gauge, and the pitch
behind everything (750 x 1334 like the other backgrounds; the bird stands on y = GROUND)."""

import math
import random

import palette as P
from palette import Ramp
from svg import LINE_MEDIUM, LINE_SMALL, Svg, circle, ellipse, f, flat, glint, path, poly, rrect, shaded

W, H = 750, 1334
GROUND = 1030   # where feet and the resting ball meet the grass; the picture's pivot
HORIZON = 770   # the far touchline, under the advertising boards
BALL = 40       # radius in units: 0.4 world units, resting with its centre 0.4 above the grass
TURF = Ramp("#B8EE86", "#7DD04C", "#5DB338", "#2A5C1C")


def pentagon(cx, cy, r, rot):
    return [(cx + r * math.cos(math.radians(rot + 72 * i)), cy + r * math.sin(math.radians(rot + 72 * i)))
            for i in range(5)]


def ball_pattern(svg, cx, cy, r, line):
    """White panels with dark patches: one in the middle, five cut by the rim."""
    cid = svg.clip(circle(cx, cy, r).d)
    parts = [path(circle(cx, cy, r).d, "#FFFFFF")]
    parts.append(path(poly(pentagon(cx, cy, r * 0.34, -90)).d, P.INK))
    for i in range(5):
        a = math.radians(-90 + 36 + 72 * i)
        px, py = cx + math.cos(a) * r * 0.92, cy + math.sin(a) * r * 0.92
        parts.append(path(poly(pentagon(px, py, r * 0.32, math.degrees(a) + 180)).d, P.INK))
        # Seams from the middle patch's corners out to the rim patches.
        b = math.radians(-90 + 72 * i)
        x0, y0 = cx + math.cos(b) * r * 0.34, cy + math.sin(b) * r * 0.34
        x1, y1 = cx + math.cos(b) * r * 0.72, cy + math.sin(b) * r * 0.72
        parts.append(path(f"M{f(x0)} {f(y0)}L{f(x1)} {f(y1)}", stroke=P.SLATE.base, width=1.6))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(parts) + "</g>")
    svg.add(path(circle(cx, cy, r).d, stroke=line, width=LINE_MEDIUM))


def ball_svg():
    s = 2 * BALL + 6
    svg = Svg(s, s)
    ball_pattern(svg, s / 2, s / 2, BALL, P.WHITE.line)
    return svg


def ball_shade():
    """Multiplied over the ball: white leaves it be, the crescent darkens its lower right."""
    s = 2 * BALL + 6
    c = s / 2
    svg = Svg(s, s)
    cid = svg.clip(circle(c, c, BALL).d)
    svg.add(f'<g clip-path="url(#{cid})">' + path(circle(c, c, BALL).d, "#C9D2E2")
            + path(circle(c - 8, c - 9, BALL - 1).d, "#FFFFFF") + "</g>")
    return svg


def ball_shine():
    s = 2 * BALL + 6
    c = s / 2
    svg = Svg(s, s)
    svg.add(f'<ellipse cx="{f(c - 13)}" cy="{f(c - 16)}" rx="12" ry="7" fill="#FFFFFF" opacity="0.75" '
            f'transform="rotate(-35 {f(c - 13)} {f(c - 16)})"/>')
    glint(svg, c - 22, c - 5, 2.8)
    return svg


def ball_shadow():
    svg = Svg(104, 28)
    flat(svg, ellipse(52, 14, 50, 12), TURF.line, opacity=0.35)
    return svg


def gauge_bar():
    """The balance gauge, 560 wide: its ends sit 250 units either side of the middle, where the
    ball rolls off; the zones warm from green in the middle to red at the ends."""
    svg = Svg(580, 84)
    body = rrect(4, 10, 572, 64, 32)
    shaded(svg, body, P.WHITE, line=LINE_MEDIUM, light=None)
    zones = [(0.0, 0.45, P.GREEN.base), (0.45, 0.78, P.YELLOW.base), (0.78, 1.0, P.RED.base)]
    cid = svg.clip(rrect(14, 20, 552, 44, 22).d)
    parts = []
    for a, b, colour in zones:
        for side in (-1, 1):
            x0, x1 = 290 + side * a * 250, 290 + side * b * 250
            if b == 1.0:
                x1 = 290 + side * 290
            parts.append(path(rrect(min(x0, x1), 20, abs(x1 - x0) + 0.5, 44, 0).d, colour))
    parts.append(path(rrect(14, 20, 552, 12, 6).d, "#FFFFFF", extra='opacity="0.35"'))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(parts) + "</g>")
    svg.add(path(rrect(14, 20, 552, 44, 22).d, stroke=P.SLATE.line, width=LINE_SMALL, extra='opacity="0.5"'))
    # The top of the head: the middle tick.
    svg.add(path("M290 14V70", stroke=P.WHITE.line, width=4, extra='opacity="0.55"'))
    return svg


def gauge_marker():
    svg = Svg(76, 76)
    ball_pattern(svg, 38, 38, 32, P.SLATE.line)
    svg.add(path(circle(38, 38, 32).d, stroke=P.SLATE.line, width=LINE_MEDIUM))
    svg.add(f'<ellipse cx="28" cy="25" rx="10" ry="6" fill="#FFFFFF" opacity="0.7" transform="rotate(-35 28 25)"/>')
    return svg


def football_files():
    return {"ball/ball": ball_svg(), "ball/shade": ball_shade(), "ball/shine": ball_shine(),
            "ball/shadow": ball_shadow(), "gauge/bar": gauge_bar(), "gauge/marker": gauge_marker()}


# The pitch.

def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def cloud(svg, x, y, s):
    for dx, dy, r in [(-38, 6, 26), (-10, -10, 34), (26, -2, 28), (50, 10, 20), (6, 12, 26)]:
        flat(svg, circle(x + dx * s, y + dy * s + 5 * s, r * s), "#E3F1FA")
    for dx, dy, r in [(-38, 6, 26), (-10, -10, 34), (26, -2, 28), (50, 10, 20), (6, 12, 26)]:
        flat(svg, circle(x + dx * s, y + dy * s, r * s), "#FFFFFF")


def floodlight(svg, x, top):
    svg.add(path(rrect(x - 5, top + 40, 10, 470 - top, 4).d, P.SLATE.shade))
    frame = rrect(x - 46, top, 92, 54, 12)
    shaded(svg, frame, P.SLATE, line=LINE_MEDIUM, light=None)
    for i in range(3):
        for j in range(2):
            cx, cy = x - 28 + i * 28, top + 15 + j * 24
            flat(svg, circle(cx, cy, 16), "#FFFBE0", opacity=0.35)
            flat(svg, circle(cx, cy, 9), "#FFFBE8")


def stands(svg, rng):
    """Tiers of a crowd, pale with distance so the ball reads over them."""
    top, bottom = 440, HORIZON - 44
    back = P.PURPLE.shade
    svg.add(path(f"M-10 {bottom}V{top + 30}Q{W / 2} {top - 40} {W + 10} {top + 30}V{bottom}Z", mix(back, "#FFFFFF", 0.35)))
    svg.add(path(f"M-10 {top + 34}Q{W / 2} {top - 36} {W + 10} {top + 34}", stroke=P.PURPLE.line, width=6,
                 extra='opacity="0.35"'))
    colours = [P.RED.base, P.YELLOW.base, P.BLUE.base, P.PINK.base, "#FFFFFF", P.TEAL.base, P.ORANGE.base]
    rows = 9
    for r in range(rows):
        y = top + 48 + r * (bottom - top - 60) / rows
        bow = 34 * (1 - ((r + 0.5) / rows))
        count = 26 + r
        for i in range(count):
            x = -12 + (W + 24) * (i + 0.5 * (r % 2)) / count
            yy = y - bow * math.cos((x - W / 2) / W * math.pi) + rng.uniform(-2, 2)
            c = mix(rng.choice(colours), mix(back, "#FFFFFF", 0.35), 0.45)
            flat(svg, circle(x, yy + 6, 9), mix(c, back, 0.3))
            flat(svg, circle(x, yy - 4, 6.5), mix("#FFE0C8", c, 0.25))
    # The rail in front of the crowd.
    svg.add(path(rrect(-10, bottom - 6, W + 20, 12, 6).d, mix(P.SLATE.base, "#FFFFFF", 0.3)))


def boards(svg):
    y0, y1 = HORIZON - 40, HORIZON
    colours = [P.BLUE, P.ORANGE, P.TEAL, P.PINK]
    n = 5
    for i in range(n):
        x0 = -10 + i * (W + 20) / n
        ramp = colours[i % len(colours)]
        board = rrect(x0 + 3, y0, (W + 20) / n - 6, y1 - y0, 6)
        shaded(svg, board, ramp, line=LINE_SMALL, light=None, shade=(0.0, 0.18))
        cx, cy = x0 + (W + 20) / n / 2, (y0 + y1) / 2
        # A seed and a stripe: a sponsor's mark without words.
        flat(svg, ellipse(cx - 34, cy, 9, 12), P.YELLOW.base, ramp.line, LINE_SMALL)
        svg.add(path(rrect(cx - 18, cy - 5, 58, 10, 5).d, "#FFFFFF", extra='opacity="0.85"'))


def turf(svg):
    svg.add(path(f"M-10 {HORIZON}H{W + 10}V{H + 10}H-10Z", TURF.base))
    # Mowing stripes, wider towards us.
    y = HORIZON
    band = 22
    i = 0
    while y < H:
        if i % 2 == 0:
            svg.add(path(f"M-10 {f(y)}H{W + 10}V{f(y + band)}H-10Z", TURF.light, extra='opacity="0.35"'))
        y += band
        band *= 1.22
        i += 1


def markings(svg):
    line = "#FFFFFF"
    op = 'opacity="0.85"'
    svg.add(path(f"M-10 {HORIZON + 10}H{W + 10}", stroke=line, width=5, extra=op))
    # The halfway line runs towards us; the centre circle lies flat around the bird's spot.
    svg.add(path(f"M{W / 2} {HORIZON + 10}L{W / 2} {H + 10}", stroke=line, width=7, extra=op))
    svg.add(path(ellipse(W / 2, GROUND - 40, 300, 118).d, stroke=line, width=8, extra=op))
    svg.add(path(ellipse(W / 2, GROUND - 40, 9, 4).d, line, extra=op))


def goal(svg, x, y, w, h):
    net = P.WHITE.shade
    svg.add(path(rrect(x, y, w, h, 2).d, mix(TURF.shade, "#FFFFFF", 0.2), extra='opacity="0.6"'))
    for i in range(1, 8):
        xx = x + w * i / 8
        svg.add(path(f"M{f(xx)} {y}V{y + h}", stroke=net, width=1.5, extra='opacity="0.7"'))
    for j in range(1, 4):
        yy = y + h * j / 4
        svg.add(path(f"M{x} {f(yy)}H{x + w}", stroke=net, width=1.5, extra='opacity="0.7"'))
    svg.add(path(f"M{x} {y + h}V{y}H{x + w}V{y + h}", stroke="#FFFFFF", width=6))
    svg.add(path(f"M{x} {y + h}V{y}H{x + w}V{y + h}", stroke=P.STONE.line, width=1.5, extra='opacity="0.4"'))


def flag(svg, x, y):
    svg.add(path(f"M{x} {y}V{y - 70}", stroke=P.STONE.line, width=4))
    svg.add(path(poly([(x, y - 70), (x + 30, y - 60), (x, y - 48)]).d, P.RED.base, P.RED.line, LINE_SMALL))


def pitch():
    svg = Svg(W, H, pivot=(0.5, (H - GROUND) / H))
    svg.add(path(rrect(0, 0, W, H, 0).d, svg.gradient([(0, "#5FB8F0"), (0.45, "#C8ECFF")])))
    rng = random.Random("pitch")
    cloud(svg, 150, 150, 1.1)
    cloud(svg, 560, 250, 0.9)
    cloud(svg, 330, 330, 0.7)
    floodlight(svg, 70, 250)
    floodlight(svg, W - 70, 250)
    stands(svg, rng)
    boards(svg)
    turf(svg)
    goal(svg, 40, HORIZON - 30, 150, 50)
    markings(svg)
    flag(svg, W - 40, HORIZON + 14)
    # Tufts near the front edge.
    for _ in range(14):
        x, y = rng.uniform(20, W - 20), rng.uniform(GROUND + 80, H - 30)
        svg.add(path(f"M{f(x - 7)} {f(y)}Q{f(x - 5)} {f(y - 13)} {f(x - 2)} {f(y - 17)}M{f(x)} {f(y)}"
                     f"Q{f(x + 2)} {f(y - 15)} {f(x + 7)} {f(y - 19)}", stroke=TURF.line, width=3,
                     extra='opacity="0.35"'))
    return svg


def pitch_files():
    return {"pitch": pitch()}


ATLASES = {"football": football_files, "pitch": pitch_files}
