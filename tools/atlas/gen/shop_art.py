"""The shop atlas, the skins shop and the dialogs: the bird's card, the highlight behind locked
birds, the price tag, the video-gift card, the celebration rays, the torn page and wide buttons."""

import math

import palette as P
import ui
import ui_misc
from svg import LINE_MEDIUM, LINE_SMALL, Svg, circle, f, flat, path, poly, rrect, shaded, stroke

PAGE_COLOUR = "#3A2E42"  # the celebration's backdrop, which the page carries away


def cell():
    return ui_misc.card(320, 310)


def yellow_back():
    svg = Svg(250, 250)
    g = svg.gradient([(0, P.YELLOW.light, 1), (0.55, P.YELLOW.base, 0.75), (1, P.YELLOW.base, 0)], radial=True)
    svg.add(path(circle(125, 125, 124).d, g))
    return svg


def price_tag():
    svg = Svg(200, 64)
    flat(svg, rrect(4, 10, 192, 50, 25), P.DARK.line, opacity=0.35)
    shaded(svg, rrect(4, 4, 192, 50, 25), P.DARK, LINE_MEDIUM, base=P.DARK.shade, shade_colour=P.DARK.line,
           shade=(0, -0.1), light=None)
    return svg


def video_icon():
    svg = Svg(52, 52)
    shaded(svg, circle(26, 26, 23), P.PURPLE, LINE_SMALL, light=None)
    ui.icon_video(svg, (27, 26), 0.62, P.PURPLE)
    return svg


def worn_badge():
    svg = Svg(64, 64)
    shaded(svg, circle(32, 32, 28), P.GREEN, LINE_MEDIUM, light=None)
    stroke(svg, "M19 33L28 42L45 23", P.GREEN.line, 15)
    stroke(svg, "M19 33L28 42L45 23", "#FFFFFF", 8)
    return svg


def gift_card():
    svg = Svg(660, 190)
    flat(svg, rrect(6, 16, 648, 168, 44), P.PURPLE.line)
    body = rrect(6, 6, 648, 168, 44)
    shaded(svg, body, P.PURPLE, 5, shade=(0, 0.05), light=None)
    flat(svg, rrect(40, 18, 580, 34, 17), P.PURPLE.light, opacity=0.4)
    # sparkles in the corners, to say "free"
    for x, y, r in ((600, 50, 12), (625, 120, 8), (560, 140, 6)):
        pts = []
        for i in range(8):
            a = math.radians(i * 45 - 90)
            k = r if i % 2 == 0 else r * 0.35
            pts.append((x + k * math.cos(a), y + k * math.sin(a)))
        flat(svg, poly(pts), "#FFFFFF", opacity=0.85)
    return svg


def rays():
    """Drawn at half size, doubled by its rig."""
    svg = Svg(400, 400)
    g = svg.gradient([(0, "#FFFFFF", 0.9), (0.45, P.YELLOW.light, 0.45), (1, P.YELLOW.base, 0)], radial=True)
    wedges = []
    for i in range(16):
        a0, a1 = math.radians(i * 22.5 - 5.5), math.radians(i * 22.5 + 5.5)
        wedges.append(f"M200 200L{f(200 + 199 * math.cos(a0))} {f(200 + 199 * math.sin(a0))}"
                      f"L{f(200 + 199 * math.cos(a1))} {f(200 + 199 * math.sin(a1))}Z")
    svg.add(path("".join(wedges), g))
    return svg


def page_half(left):
    """Half of the celebration's page, torn down the middle with a jagged edge. Drawn at half
    size: the rig doubles it, which a flat colour does not mind."""
    w, h = 210, 710
    svg = Svg(w, h)
    teeth = []
    for i in range(0, 37):
        y = i * h / 36
        x = (w - 12) + (7 if i % 2 else -3) if left else (12 + (-7 if i % 2 else 3))
        teeth.append((x, y))
    outline = [(0, 0)] + teeth + [(0, h)] if left else [(w, 0)] + teeth + [(w, h)]
    flat(svg, poly(outline), PAGE_COLOUR)
    # the torn edge shows the paper's pale core
    edge = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in teeth)
    stroke(svg, edge, P.DARK.base, 4)
    stroke(svg, edge, P.SAND.light, 1.5, opacity=0.8)
    return svg


def wide_button(ramp):
    svg = Svg(400, 96)
    lip = 7
    flat(svg, rrect(4, 4 + lip, 392, 82, 41), ramp.line)
    face = rrect(4, 4, 392, 82, 41)
    shaded(svg, face, ramp, LINE_MEDIUM, shade=(0, 0.08), light=None)
    flat(svg, rrect(40, 10, 320, 22, 11), ramp.light, opacity=0.55)
    flat(svg, rrect(4, 4 + lip, 392, 82, 41), "none", ramp.line, LINE_MEDIUM)
    flat(svg, face, "none", ramp.line, LINE_MEDIUM)
    return svg


def short_card():
    """The dialog card for a one-button question: the house card, less tall."""
    return ui_misc.card(400, 320, P.BLUE, 120)


def all_shop():
    return {"shop/cell": cell(), "shop/yellow_back": yellow_back(), "shop/price": price_tag(),
            "shop/video_icon": video_icon(), "shop/worn": worn_badge(), "shop/gift": gift_card(), "shop/rays": rays(),
            "shop/page_left": page_half(True), "shop/page_right": page_half(False),
            "dialog/button_green": wide_button(P.GREEN), "dialog/button_blue": wide_button(P.BLUE),
            "dialog/button_grey": wide_button(P.GREY), "dialog/card_short": short_card(),
            # the celebration's rig draws from this atlas alone: its glow and confetti come along
            "stars/glow": ui_misc.stars()["stars/glow"], **ui_misc.confetti()}
