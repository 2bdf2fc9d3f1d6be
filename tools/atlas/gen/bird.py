"""The bird rig: every part drawn in one shared canvas (facing right, feet on y = 270), so parts
overlap at their joints; each part's SVG is that canvas cropped to the part, with its pivot at the
joint. Skins redraw the same parts with their own palette and accessories."""

import math
import random
import re

import palette as P
from palette import Ramp
from skins import SKINS
from svg import (LINE_MEDIUM, LINE_SMALL, Svg, blob, circle, ellipse, f, flat, glint, path, poly,
                 rotate_points, rounded_poly, rrect, shaded, star_points, stroke)
import bird_hats

LINE = LINE_MEDIUM
HEAD = (150, 100, 64)
BODY = (122, 190, 52, 46)
BELLY = (140, 200, 31, 30)
EYE = (164, 94, 20, 24)
FAR_EYE = (203, 91)
FAR_EYE_SCALE = 0.74
PUPIL = (169, 97, 11)
NECK = (140, 160)
SHOULDER = (112, 176)
TAIL_ROOT = (80, 190)
BEAK_ROOT = (206, 112)
CREST_ROOT = (148, 40)
HIPS = {"near": (134, 226), "far": (112, 224)}
KNEE_DROP = 18
ANKLE_DROP = 17


def ramp_of(colour_or_ramp):
    if isinstance(colour_or_ramp, Ramp):
        return colour_or_ramp
    return Ramp(colour_or_ramp, colour_or_ramp, "#E6E0EA", "#8A8494")


class Skin:
    def __init__(self, data):
        self.data = data
        self.name = data["name"]
        self.body = data["body"]
        self.head = data.get("head", self.body)
        self.wing = data.get("wing", self.body)
        self.tail = data.get("tailRamp", self.wing)
        self.beak = data["beak"]
        self.legs = data["legs"]
        self.crest_ramp = data.get("crestRamp", self.head)
        belly = data["belly"]
        self.belly = belly if isinstance(belly, Ramp) else Ramp(belly, belly, _mix(belly, self.body.shade, 0.3),
                                                               self.body.line)
        self.marks = data.get("marks", [])
        self.body_marks = data.get("bodyMarks", [])

    def has(self, mark):
        return mark in self.marks or mark in self.body_marks or mark in self.data.get("wingMarks", []) \
            or mark in self.data.get("bellyMarks", [])


def _mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def part_svg(box, joint):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    return Svg(w, h, pivot=((joint[0] - x0) / w, (y1 - joint[1]) / h), origin=(x0, y0))


def camo(svg, shape, seed):
    """Army blotches clipped into a shape: few, big, in three clear tones."""
    cid = svg.clip(shape.d)
    spots = []
    x0, y0, x1, y1 = shape.box
    colours = [P.ARMY.base, P.BROWN.base, P.ARMY.shade, P.ARMY.light]
    rng = random.Random(seed)
    for i in range(9):
        cx, cy = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.uniform(10, 17)
        pts = [(cx + r * math.cos(a) * rng.uniform(0.7, 1.3), cy + r * 0.75 * math.sin(a) * rng.uniform(0.7, 1.3))
               for a in [k * math.pi / 3 for k in range(6)]]
        spots.append(path(blob(pts).d, colours[i % 4]))
    svg.add(f'<g clip-path="url(#{cid})">' + "".join(spots) + "</g>")


def body(skin):
    svg = part_svg((66, 140, 178, 240), (BODY[0], BODY[1]))
    shape = ellipse(*BODY)
    shaded(svg, shape, skin.body, LINE, shade=(0.08, 0.12), light=(0.28, 0.22, 0.16, 0.09, -30))
    if skin.has("camo"):
        camo(svg, shape, 3)
        flat(svg, shape, "none", skin.body.line, LINE)
    if skin.has("scarf"):
        scarf = blob([(80, 160), (120, 166), (166, 158), (170, 172), (120, 180), (78, 174)])
        shaded(svg, scarf, P.RED, LINE_SMALL, light=None)
        tail = rounded_poly([(94, 170), (108, 172), (104, 214), (88, 210)], 4)
        shaded(svg, tail, P.RED, LINE_SMALL, light=None)
        for y in (184, 196):
            stroke(svg, f"M92 {y}L106 {y + 2}", "#FFFFFF", 3)
    if skin.has("studs"):
        band = blob([(82, 162), (122, 170), (168, 160), (170, 172), (122, 182), (80, 174)])
        flat(svg, band, P.DARK.base, P.DARK.line, LINE_SMALL)
        for x in (90, 106, 122, 138, 154):
            y = 171 + (0 if x in (90, 154) else 2)
            flat(svg, poly([(x - 4, y + 2), (x, y - 6), (x + 4, y + 2)]), P.STONE.base, P.STONE.line, 1.2)
    if skin.has("ermine"):
        collar = blob([(78, 158), (122, 168), (170, 156), (172, 174), (122, 186), (76, 176)])
        shaded(svg, collar, P.WHITE, LINE_SMALL, light=None)
        for x, y in ((92, 172), (112, 178), (134, 178), (156, 170)):
            flat(svg, poly([(x, y - 3), (x + 2.5, y + 2), (x - 2.5, y + 2)]), P.INK)
    return svg


def belly(skin):
    svg = part_svg((104, 166, 176, 234), (BELLY[0], BELLY[1]))
    shape = ellipse(*BELLY)
    shaded(svg, shape, skin.belly, 0, shade=(-0.06, 0.12), light=None, outline=False)
    if skin.has("chevrons"):
        for i, y in enumerate((188, 202, 216)):
            for x in (128, 142, 156)[: 3 - (i == 2)]:
                stroke(svg, f"M{x - 4} {y}L{x} {y + 4}L{x + 4} {y}", skin.body.shade, 2)
    if skin.has("camo"):
        camo(svg, shape, 5)
    return svg


def head(skin):
    svg = part_svg((82, 32, 218, 168), NECK)
    cx, cy, r = HEAD
    shape = circle(cx, cy, r)
    marks = []
    ramp = skin.head
    if skin.has("breast"):
        marks.append(path(ellipse(190, 150, 46, 34).d, P.ORANGE.base))
    if skin.has("collar"):
        marks.append(path(ellipse(192, 132, 40, 32).d, "#FFFFFF"))
        marks.append(path(f"M118 150Q170 176 214 122", "none", P.DARK.base, 9))
    if skin.has("face"):
        marks.append(path(blob([(146, 70), (186, 64), (214, 90), (210, 130), (176, 150), (150, 118)]).d,
                          "#FFFFFF"))
    if skin.has("throat"):
        marks.append(path(ellipse(196, 140, 36, 30).d, skin.belly.base))
    if skin.has("disc"):
        marks.append(path(ellipse(165, 98, 30, 36).d, P.SAND.light))
        marks.append(path(ellipse(203, 96, 22, 30).d, P.SAND.light))
        marks.append(path("M150 52L184 78L206 56", "none", skin.body.shade, 6))
    if skin.has("mask"):
        marks.append(path(blob([(150, 90), (188, 80), (224, 104), (220, 134), (186, 132), (156, 112)]).d,
                          P.DARK.base))
    if skin.has("band"):
        marks.append(path("M84 70Q150 50 216 64L218 84Q150 70 84 92Z", skin.crest_ramp.base))
        marks.append(path("M84 70Q150 50 216 64", "none", skin.crest_ramp.line, 2.4))
        marks.append(path("M84 92Q150 70 218 84", "none", skin.crest_ramp.line, 2.4))
    if skin.has("paint"):
        for y in (118, 128):
            marks.append(path(f"M146 {y}L178 {y - 4}", "none", P.ARMY.shade, 5))
    if skin.has("patch"):
        marks.append(path("M90 58Q150 70 214 112", "none", P.DARK.line, 5))
    light = (0.3, 0.2, 0.16, 0.09, -35)
    shaded(svg, shape, ramp, LINE, shade=(0.06, 0.08), light=light, extra=marks)
    if not skin.has("mask") and ramp.base not in (P.DARK.base,):
        svg.add(path(ellipse(186, 128, 11, 7).d, P.BLUSH, extra='opacity="0.65"'))
    if skin.has("wattle"):
        shaded(svg, blob([(200, 126), (212, 130), (212, 148), (202, 152), (196, 140)]), P.RED, LINE_SMALL,
               light=None)
    return svg


def eye(skin, kind):
    ex, ey, rx, ry = EYE
    line = skin.head.line
    if kind == "white":
        svg = part_svg((ex - rx - 3, ey - ry - 3, ex + rx + 3, ey + ry + 3), (ex, ey))
        if True:
            shaded(svg, ellipse(ex, ey, rx, ry), P.WHITE, LINE_SMALL, shade=(0.06, 0.1), light=None,
                   shade_colour="#E4EAF4")
            if skin.has("disc") or skin.data["name"] == "toucan":
                flat(svg, ellipse(ex, ey, rx, ry), "none", P.ORANGE.base if skin.has("disc") else P.BLUE.base, 3)
        return svg
    if kind == "pupil":
        px, py, r = PUPIL
        svg = part_svg((px - r - 1, py - r - 1, px + r + 1, py + r + 1), (px, py))
        flat(svg, circle(px, py, r), P.INK)
        glint(svg, px + 3.5, py - 4, 3.6)
        glint(svg, px - 4, py + 4.5, 1.6)
        return svg
    # the lid: covers the eye when scaled to full height from its top edge, for blinking
    svg = part_svg((ex - rx - 3, ey - ry - 3, ex + rx + 3, ey + ry + 3), (ex, ey - ry - 3))
    lid = ellipse(ex, ey, rx + 0.5, ry + 0.5)
    shaded(svg, lid, skin.head, LINE_SMALL, shade=None, light=None)
    stroke(svg, f"M{ex - rx + 2} {ey + 8}Q{ex} {ey + 16} {ex + rx - 2} {ey + 8}", line, 2.2)
    return svg


def beak_shapes(style):
    x, y = BEAK_ROOT
    if style == "hook":
        upper = blob([(x - 6, y - 12), (x + 14, y - 12), (x + 30, y - 2), (x + 30, y + 14), (x + 22, y + 6),
                      (x - 4, y + 6)])
        lower = blob([(x - 4, y + 2), (x + 16, y + 6), (x + 12, y + 14), (x - 2, y + 16)])
    elif style == "flat":
        upper = blob([(x - 8, y - 8), (x + 20, y - 8), (x + 40, y - 2), (x + 40, y + 6), (x + 16, y + 6),
                      (x - 6, y + 6)])
        lower = blob([(x - 6, y + 4), (x + 34, y + 6), (x + 32, y + 13), (x - 4, y + 15)])
    elif style == "big":
        upper = blob([(x - 10, y - 20), (x + 20, y - 22), (x + 52, y - 10), (x + 64, y + 6), (x + 40, y + 4),
                      (x - 8, y + 8)])
        lower = blob([(x - 8, y + 4), (x + 40, y + 6), (x + 56, y + 10), (x + 30, y + 20), (x - 6, y + 20)])
    elif style == "bent":
        upper = blob([(x - 6, y - 10), (x + 20, y - 10), (x + 34, y), (x + 36, y + 18), (x + 26, y + 12),
                      (x - 4, y + 6)])
        lower = blob([(x - 4, y + 2), (x + 22, y + 10), (x + 26, y + 18), (x - 2, y + 16)])
    elif style == "gull":
        upper = blob([(x - 6, y - 9), (x + 22, y - 6), (x + 40, y + 2), (x + 38, y + 8), (x + 10, y + 6),
                      (x - 4, y + 6)])
        lower = blob([(x - 4, y + 3), (x + 32, y + 8), (x + 28, y + 16), (x - 2, y + 15)])
    else:
        upper = blob([(x - 6, y - 11), (x + 14, y - 8), (x + 34, y + 2), (x + 14, y + 7), (x - 4, y + 7)])
        lower = blob([(x - 4, y + 3), (x + 24, y + 7), (x + 10, y + 15), (x - 2, y + 15)])
    return upper, lower


def beak(skin, which):
    upper, lower = beak_shapes(skin.data["beakStyle"])
    shape = upper if which == "upper" else lower
    x0, y0, x1, y1 = shape.box
    svg = part_svg((x0 - 4, y0 - 4, x1 + 4, y1 + 4), (BEAK_ROOT[0], BEAK_ROOT[1] + (0 if which == "upper" else 3)))
    ramp = skin.beak
    shaded(svg, shape, ramp, LINE_SMALL, shade=(0.0, 0.18) if which == "upper" else (0.0, 0.1),
           light=(0.35, 0.3, 0.2, 0.12, 10) if which == "upper" else None)
    style = skin.data["beakStyle"]
    if style == "big" and which == "upper":
        cid = svg.clip(shape.d)
        svg.add(f'<g clip-path="url(#{cid})">' + path(ellipse(x1, y0 + 16, 22, 24).d, P.RED.base) +
                path(ellipse(x0 + 6, y0 + 6, 12, 30).d, P.YELLOW.base) + "</g>")
        flat(svg, shape, "none", ramp.line, LINE_SMALL)
    if style == "bent":
        cid = svg.clip(shape.d)
        svg.add(f'<g clip-path="url(#{cid})">' + path(circle(x1, y1, 14).d, P.DARK.base) + "</g>")
        flat(svg, shape, "none", ramp.line, LINE_SMALL)
    if style == "gull" and which == "lower":
        flat(svg, circle(x0 + 24, y0 + 8, 3.4), P.RED.base)
    if which == "upper" and style in ("cone", "gull", "hook"):
        flat(svg, ellipse(BEAK_ROOT[0] + 4, BEAK_ROOT[1] - 3, 2, 1.4), ramp.line)
    return svg


def wing_shape():
    # a plump wing ending in three round feather tips
    return blob([(122, 174), (104, 163), (80, 172), (62, 192), (52, 214), (56, 226), (64, 222), (70, 231),
                 (79, 220), (88, 225), (95, 210), (108, 199), (122, 188)])


def wing(skin, which):
    svg = part_svg((46, 156, 130, 232), SHOULDER)
    ramp = skin.wing
    if which == "back":
        ramp = Ramp(ramp.shade, ramp.shade, ramp.line if ramp.base != "#FFFFFF" else ramp.shade, ramp.line)
        ramp = Ramp(ramp.light, skin.wing.shade, _mix(skin.wing.shade, skin.wing.line, 0.3), skin.wing.line)
    shape = wing_shape()
    shaded(svg, shape, ramp, LINE, shade=(0.1, 0.12), light=(0.55, 0.3, 0.14, 0.09, -40))
    if which == "front":
        if skin.has("bars"):
            cid = svg.clip(shape.d)
            bars = "".join(path(f"M{x} 176L{x - 26} 226", "none", P.DARK.base, 3.4) for x in (96, 108, 120))
            svg.add(f'<g clip-path="url(#{cid})">{bars}' + path("M54 222L70 224L84 214L72 206Z", "#FFFFFF") +
                    "</g>")
        if skin.has("camo"):
            camo(svg, shape, 9)
        for d in ("M92 192Q76 204 64 220", "M102 198Q88 208 78 219"):
            stroke(svg, d, ramp.line, 2, opacity=0.45)
        flat(svg, shape, "none", ramp.line, LINE)
    return svg


def tail(skin):
    style = skin.data["tail"]
    ramp = skin.tail
    rx, ry = TAIL_ROOT
    feathers = []
    if style == "peacock":
        svg = part_svg((-40, 40, 110, 230), TAIL_ROOT)
        for i in range(9):
            a = math.radians(200 + i * 16)
            tip = (rx + 118 * math.cos(a), ry + 118 * math.sin(a))
            side = (math.cos(a + math.pi / 2) * 12, math.sin(a + math.pi / 2) * 12)
            pts = [(rx, ry), (rx + (tip[0] - rx) * 0.6 + side[0], ry + (tip[1] - ry) * 0.6 + side[1]), tip,
                   (rx + (tip[0] - rx) * 0.6 - side[0], ry + (tip[1] - ry) * 0.6 - side[1])]
            shaded(svg, blob(pts), P.TEAL, LINE_SMALL, light=None)
            ex, ey = rx + 96 * math.cos(a), ry + 96 * math.sin(a)
            flat(svg, ellipse(ex, ey, 9, 9), P.GOLD.base, P.TEAL.line, 1.6)
            flat(svg, circle(ex, ey, 5.5), P.BLUE.shade)
            flat(svg, circle(ex - 1, ey - 1, 2.4), P.PURPLE.shade)
        return svg
    if style == "rooster":
        svg = part_svg((0, 96, 96, 212), TAIL_ROOT)
        for i, (dx, dy, bend) in enumerate(((-70, -64, 30), (-76, -34, 26), (-60, -84, 18))):
            r = ramp if i != 1 else Ramp(P.DARK.light, P.DARK.base, P.DARK.shade, P.DARK.line)
            tip = (rx + dx, ry + dy)
            d = (f"M{rx} {ry}Q{rx + dx * 0.2 - bend} {ry + dy * 1.1} {tip[0]} {tip[1] + 10}")
            stroke(svg, d, r.line, 16)
            stroke(svg, d, r.base, 10)
        return svg
    lengths = {"fan": (40, 46, 40), "long": (52, 60, 48), "stub": (18, 22, 18), "curl": (30, 36, 30)}[style]
    svg = part_svg((18, 124, 96, 212), TAIL_ROOT)
    angles = (195, 215, 236)
    for length, ang in zip(lengths, angles):
        a = math.radians(ang)
        tip = (rx + length * math.cos(a), ry + length * math.sin(a))
        side = (math.cos(a + math.pi / 2) * 9, math.sin(a + math.pi / 2) * 9)
        feathers.append(blob([(rx + 4, ry + 2), (rx + (tip[0] - rx) * 0.55 + side[0],
                                                 ry + (tip[1] - ry) * 0.55 + side[1]), tip,
                              (rx + (tip[0] - rx) * 0.55 - side[0], ry + (tip[1] - ry) * 0.55 - side[1])]))
    for shape in feathers:
        shaded(svg, shape, ramp, LINE, shade=(0.06, 0.1), light=None)
    if style == "curl":
        stroke(svg, "M62 152Q56 136 70 134Q80 136 74 146", ramp.line, 6)
        stroke(svg, "M62 152Q56 136 70 134Q80 136 74 146", ramp.base, 2.6)
    return svg


def leg(skin, which):
    hx, hy = HIPS["near"]
    ramp = skin.legs
    if which == "upper":
        svg = part_svg((hx - 10, hy - 6, hx + 10, hy + KNEE_DROP + 8), (hx, hy))
        shaded(svg, rrect(hx - 6.5, hy - 2, 13, KNEE_DROP + 8, 6.5), ramp, LINE_SMALL, shade=(0.2, 0), light=None)
        return svg
    if which == "lower":
        ky = hy + KNEE_DROP
        svg = part_svg((hx - 8, ky - 5, hx + 8, ky + ANKLE_DROP + 6), (hx, ky))
        shaded(svg, rrect(hx - 4.5, ky - 2, 9, ANKLE_DROP + 6, 4.5), ramp, LINE_SMALL, shade=(0.25, 0), light=None)
        return svg
    ay = hy + KNEE_DROP + ANKLE_DROP
    svg = part_svg((hx - 20, ay - 6, hx + 30, ay + 14), (hx, ay))
    toes = [blob([(hx - 4, ay - 2), (hx + 22, ay + 2), (hx + 26, ay + 7), (hx + 20, ay + 9), (hx - 4, ay + 8)]),
            blob([(hx - 2, ay), (hx + 12, ay + 5), (hx + 14, ay + 10), (hx - 2, ay + 9)]),
            blob([(hx + 4, ay), (hx - 14, ay + 3), (hx - 16, ay + 8), (hx + 2, ay + 9)])]
    for shape in (toes[2], toes[1], toes[0]):
        shaded(svg, shape, ramp, LINE_SMALL, shade=(0, 0.25), light=None)
    return svg


def crest(skin):
    return bird_hats.crest(skin, CREST_ROOT, HEAD, part_svg)


PARTS = ["body", "belly", "head", "eye_white", "pupil", "eyelid", "beak_upper", "beak_lower", "wing_front",
         "wing_back", "tail", "leg_upper", "leg_lower", "foot", "crest"]


def skin_parts(data):
    skin = Skin(data)
    return {
        "body": body(skin), "belly": belly(skin), "head": head(skin),
        "eye_white": eye(skin, "white"), "pupil": eye(skin, "pupil"), "eyelid": eye(skin, "lid"),
        "beak_upper": beak(skin, "upper"), "beak_lower": beak(skin, "lower"),
        "wing_front": wing(skin, "front"), "wing_back": wing(skin, "back"), "tail": tail(skin),
        "leg_upper": leg(skin, "upper"), "leg_lower": leg(skin, "lower"), "foot": leg(skin, "foot"),
        "crest": crest(skin),
    }


# Draw order, back to front: (slot, part, offset of the slot from where the part was drawn, scale).
FAR = (HIPS["far"][0] - HIPS["near"][0], HIPS["far"][1] - HIPS["near"][1])
SLOTS = [
    ("tail", "tail", (0, 0), 1), ("wing_back", "wing_back", (6, -8), 1),
    ("leg_far_upper", "leg_upper", FAR, 1), ("leg_far_lower", "leg_lower", FAR, 1), ("foot_far", "foot", FAR, 1),
    ("body", "body", (0, 0), 1), ("belly", "belly", (0, 0), 1),
    ("leg_near_upper", "leg_upper", (0, 0), 1), ("leg_near_lower", "leg_lower", (0, 0), 1),
    ("foot_near", "foot", (0, 0), 1), ("head", "head", (0, 0), 1),
    ("eye_far_white", "eye_white", (FAR_EYE[0] - EYE[0], FAR_EYE[1] - EYE[1]), FAR_EYE_SCALE),
    ("eye_far_pupil", "pupil", (FAR_EYE[0] - EYE[0], FAR_EYE[1] - EYE[1]), FAR_EYE_SCALE),
    ("beak_lower", "beak_lower", (0, 0), 1), ("beak_upper", "beak_upper", (0, 0), 1),
    ("eye_near_white", "eye_white", (0, 0), 1), ("eye_near_pupil", "pupil", (0, 0), 1),
    ("crest", "crest", (0, 0), 1), ("wing_front", "wing_front", (0, 0), 1),
]
WEAPON_GRIP = (70, 212)  # the wing tip holds the weapon; it is drawn just in front of the wing
GROUND_Y = HIPS["near"][1] + KNEE_DROP + ANKLE_DROP + 10
FEET_X = 124


def rig():
    """The setup pose for the skeleton: where each slot's pivot sits, in world units from the point
    between the feet (y up), and its draw order."""
    sample = skin_parts(SKINS[0])
    slots = []
    for order, (slot, part, (dx, dy), scale) in enumerate(SLOTS):
        svg = sample[part]
        ox, oy = svg.origin
        px = ox + svg.pivot[0] * svg.w + dx
        py = oy + (1 - svg.pivot[1]) * svg.h + dy
        slots.append({"slot": slot, "part": part, "order": order, "x": round((px - FEET_X) / 100, 4),
                      "y": round((GROUND_Y - py) / 100, 4), "scale": scale})
    return {"facing": "right", "pixelsPerUnitOfArt": 100, "slots": slots,
            "weaponSlot": {"part": "weapon", "attachTo": "wing_front", "drawAfter": "wing_front",
                           "x": round((WEAPON_GRIP[0] - FEET_X) / 100, 4),
                           "y": round((GROUND_Y - WEAPON_GRIP[1]) / 100, 4)}}


def compose(name, x, y, scale=1.0):
    """Preview helper: the skin in its setup pose, top-left of its canvas at x, y."""
    import os
    here = os.path.dirname(os.path.abspath(__file__))
    art = os.path.normpath(os.path.join(here, "..", "..", "..", "content", "art", "bird", "bird", name))
    out = []
    skin = next(s for s in SKINS if s["name"] == name)

    def weapon_svg(weapon, x, y, scale):
        text = open(os.path.join(art, "..", "..", "weapons", weapon + ".svg")).read()
        m = re.search(r"<svg([^>]*)>", text)
        w = float(re.search(r'width="([\d.]+)"', m.group(1)).group(1))
        h = float(re.search(r'height="([\d.]+)"', m.group(1)).group(1))
        px, py = (float(v) for v in re.search(r'data-pivot="([^"]+)"', m.group(1)).group(1).split())
        gx, gy = WEAPON_GRIP
        inner = text[m.end():text.rindex("</svg>")]
        return (f'<svg x="{f((gx - px * w + 40) * scale + x)}" y="{f((gy - (1 - py) * h) * scale + y)}" '
                f'width="{f(w * scale)}" height="{f(h * scale)}" viewBox="0 0 {f(w)} {f(h)}">{inner}</svg>')

    for slot, part, (dx, dy), s in SLOTS:
        text = open(os.path.join(art, part + ".svg")).read()
        m = re.search(r"<svg([^>]*)>", text)
        vb = [float(v) for v in re.search(r'viewBox="([^"]+)"', m.group(1)).group(1).split()]
        ox, oy, w, h = vb
        if s != 1:
            cx, cy = ox + w / 2, oy + h / 2
            w2, h2 = w * s, h * s
            ox, oy, w, h = cx - w2 / 2, cy - h2 / 2, w2, h2
        inner = text[m.end():text.rindex("</svg>")]
        out.append(f'<svg x="{f((ox + dx + 40) * scale + x)}" y="{f((oy + dy) * scale + y)}" '
                   f'width="{f(w * scale)}" height="{f(h * scale)}" viewBox="{" ".join(f(v) for v in vb)}" '
                   f'overflow="visible">{inner}</svg>')
        if slot == "wing_front" and "weapon" in skin:
            out.append(weapon_svg(skin["weapon"], x, y, scale))
    return "".join(out)
