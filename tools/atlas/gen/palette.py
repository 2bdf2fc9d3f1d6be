"""The Gribblet palette: every colour the art uses, as ramps of light, base, shade, line.

A shape fills with base, takes one shade crescent and one highlight, and is outlined in line,
a dark tone of its own hue (never black)."""

from collections import namedtuple

Ramp = namedtuple("Ramp", "light base shade line")

YELLOW = Ramp("#FFF4A8", "#FFD23F", "#F2A922", "#8F5A10")
CORN = Ramp("#FFF0B0", "#FFC93C", "#F09A1E", "#8C500E")
ORANGE = Ramp("#FFD2A0", "#FF9A3C", "#E46F1E", "#86380C")
RED = Ramp("#FF9C92", "#F0453A", "#C42B2E", "#6A1419")
PINK = Ramp("#FFD0E2", "#FF7BAC", "#E0508A", "#7A2146")
PURPLE = Ramp("#DCC2FF", "#9B6BE8", "#7248C4", "#3A2070")
BLUE = Ramp("#B6E3FF", "#4CB2F5", "#2A84D0", "#163F78")
TEAL = Ramp("#B2F4EA", "#3FD1C1", "#1EA394", "#0C544C")
GREEN = Ramp("#D2F596", "#7BCB3A", "#4E9A22", "#224E17")
LEAF = Ramp("#9EDB6A", "#4FA83A", "#357F2A", "#1A4218")
BROWN = Ramp("#EDC496", "#B87A45", "#8A5530", "#44260F")
SAND = Ramp("#FFF1D6", "#F2D3A0", "#D8AE72", "#7E5A2C")
STONE = Ramp("#FFFFFF", "#D5DAE2", "#A3ABB8", "#474D5A")
GREY = Ramp("#E6E9EE", "#AEB5C1", "#8B93A1", "#3E4452")
SLATE = Ramp("#8C93A4", "#5C6377", "#40465A", "#1E2230")
DARK = Ramp("#8A7592", "#55445E", "#3A2E42", "#1A121F")
WHITE = Ramp("#FFFFFF", "#FFFFFF", "#DDE5F0", "#4A5466")
GOLD = Ramp("#FFF3B0", "#FFC52E", "#E89414", "#7E4A06")
ICE = Ramp("#F0FCFF", "#BDEEFF", "#7FCDF2", "#1F5E8A")
SKY = Ramp("#E8F8FF", "#A8E2FF", "#7CCBF5", "#3D86B8")
ARMY = Ramp("#B5C27A", "#7E8C46", "#5C6A30", "#2A3314")

INK = "#2B2233"       # pupils and the darkest marks
BLUSH = "#FF9FB0"     # cheeks
SHINE = "#FFFFFF"     # eye and gloss glints

ALL = {name: value for name, value in globals().items() if isinstance(value, Ramp)}
