"""Rigs of the skins shop's celebration: the light rays with a confetti burst behind the new bird,
and the page that tears in two to give the shop back."""

from rigkit import Rig, Anim, OUT, IN
from effect_rigs import burst, burst_slots

CONFETTI = ["confetti/" + n for n in ("star", "circle", "rect", "triangle", "diamond", "curl")]


def rays():
    r = Rig("shoprays")
    r.bone("root")
    r.bone("glow", "root")
    r.bone("rays", "root")
    r.slot("glow", "glow", None, None, "additive")
    r.attach("default", "glow", "glow", "stars/glow")
    r.slot("rays", "rays", None, None, "additive")
    r.attach("default", "rays", "rays", "shop/rays", sx=2, sy=2)
    burst_slots(r, "root", "bit", 14, CONFETTI)
    # Opens out with a flash, then turns slowly while the bird dances; it stays on at the end.
    a = r.animation("appear", Anim(3.0))
    a.show("rays", (0, "rays"))
    a.scale("rays", (0, 0.1), (0.35, 1.15, OUT), (0.6, 1.0), (3.0, 1.05))
    a.rot("rays", (0, -40), (0.6, 0, OUT), (3.0, 45))
    a.tint("rays", (0, "ffffff00"), (0.2, "ffffffff"), (3.0, "ffffffd0"))
    a.show("glow", (0, "glow"))
    a.scale("glow", (0, 0.5), (0.3, 3.2, OUT), (0.8, 2.6), (3.0, 2.8))
    a.tint("glow", (0, "ffffffff"), (0.8, "ffffffb0"), (3.0, "ffffffb0"))
    burst(r, a, [(CONFETTI[i % 6], 8 + 360 / 14 * i, 3.0 + 0.6 * (i % 3), 0.05 + 0.03 * (i % 4), 1.3,
                  240 * (1 - 2 * (i % 2)), 1.5) for i in range(14)], "bit")
    return r


def page():
    r = Rig("pageturn")
    r.bone("root")
    r.bone("left", "root", -2.0, 0)
    r.bone("right", "root", 2.0, 0)
    r.slot("left", "left", "page")
    r.slot("right", "right", "page")
    r.attach("default", "left", "page", "shop/page_left", sx=2, sy=2)
    r.attach("default", "right", "page", "shop/page_right", sx=2, sy=2)
    # Torn down the middle: the halves give, then swing away and fall off the screen.
    a = r.animation("page_animation", Anim(0.75))
    a.move("left", (0, 0, 0), (0.12, -0.1, 0.05, OUT), (0.75, -4.5, -9, IN))
    a.rot("left", (0, 0), (0.12, 2), (0.75, 28, IN))
    a.move("right", (0, 0, 0), (0.12, 0.1, 0.05, OUT), (0.75, 4.5, -9, IN))
    a.rot("right", (0, 0), (0.12, -2), (0.75, -28, IN))
    return r


def make():
    return [rays(), page()]
