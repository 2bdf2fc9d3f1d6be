"""The services' own pieces of the ui atlas: the consent toggle, a wide button and the dark
pill behind the video countdown."""

import palette as P
from svg import LINE_MEDIUM, Svg, circle, flat, rrect, shaded, glint


def toggle(on):
    svg = Svg(140, 76)
    ramp = P.GREEN if on else P.GREY
    flat(svg, rrect(4, 10, 132, 60, 30), ramp.line)  # the lip
    shaded(svg, rrect(4, 4, 132, 60, 30), ramp, LINE_MEDIUM, shade=(0, 0.1), light=None)
    cx = 102 if on else 38
    flat(svg, circle(cx, 37, 25), P.WHITE.line)
    shaded(svg, circle(cx, 34, 25), P.WHITE, LINE_MEDIUM, shade=(0.08, 0.1))
    return svg


def wide_button(ramp):
    svg = Svg(300, 110)
    flat(svg, rrect(5, 16, 290, 88, 40), ramp.line)
    shaded(svg, rrect(5, 5, 290, 88, 40), ramp, LINE_MEDIUM, shade=(0, 0.1), light=(0.22, 0.28, 0.14, 0.12, -10))
    glint(svg, 44, 26, 6)
    return svg


def pill():
    svg = Svg(280, 80)
    flat(svg, rrect(3, 3, 274, 74, 37), P.DARK.shade, P.DARK.line, LINE_MEDIUM, opacity=0.8)
    return svg


def all_services_ui():
    return {"services/toggle_on": toggle(True), "services/toggle_off": toggle(False),
            "services/button_green": wide_button(P.GREEN), "services/pill": pill()}
