"""Rigs of the feeding mode, drawn from the feeding atlas: the cannon's barrel (it recoils on every
shot) and the rays that turn behind a record score."""

from rigkit import Rig, Anim, EASE, OUT, IN, LINEAR, POP


def cannon():
    r = Rig("cannon")
    r.bone("root")
    r.bone("barrel", "root")
    r.slot("barrel", "barrel", "barrel")
    # The barrel's root hides under the cap at the stand's centre; it points along +x.
    r.attach("default", "barrel", "barrel", "cannon/barrel", x=0.34)

    a = r.animation("idle", Anim(1.2))
    a.scale("barrel", (0, 1), (0.6, 1.0, 1.04), (1.2, 1))

    # Kicks back, swells at the muzzle, and settles.
    a = r.animation("shoot", Anim(0.3))
    a.move("barrel", (0, 0, 0), (0.05, -0.14, 0, OUT), (0.3, 0, 0, EASE))
    a.scale("barrel", (0, 1), (0.05, 0.9, 1.18, OUT), (0.16, 1.04, 0.96), (0.3, 1))
    return r


def shine():
    r = Rig("shine")
    r.bone("root")
    r.bone("rays", "root")
    r.slot("rays", "rays", "rays", blend="additive")
    r.attach("default", "rays", "rays", "shine/rays")

    a = r.animation("appear", Anim(0.6))
    a.scale("rays", (0, 0.1), (0.35, 1.25, POP), (0.6, 1))
    a.rot("rays", (0, -40), (0.6, 0, OUT))
    a.tint("rays", (0, "ffffff00"), (0.2, "ffffffff"), (0.6, "ffffffff"))

    # Twelve rays 30 degrees apart: a turn of 30 loops without a jump.
    a = r.animation("idle", Anim(3.0, curve=LINEAR))
    a.rot("rays", (0, 0), (3.0, -30))
    a.scale("rays", (0, 1), (1.5, 1.06, EASE), (3.0, 1, EASE))
    return r


def make():
    return [cannon(), shine()]
