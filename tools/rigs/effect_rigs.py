"""Rigs drawn from the level atlas: the worm in its hole, the saucer, explosions and the regrowing seed."""

import math

from rigkit import Rig, Anim, EASE, OUT, IN, LINEAR, STEP, POP, SNAP


def burst(rig, a, pieces, prefix):
    """Flying bits: each piece (slot index, region attachment, angle, distance, t, life, spin, size)
    shows at t in the middle, flies out along its angle, grows to `size` and fades away."""
    for i, (name, angle, dist, t, life, spin, size) in enumerate(pieces):
        bone, slot = f"{prefix}{i}", f"{prefix}{i}"
        dx, dy = math.cos(math.radians(angle)) * dist, math.sin(math.radians(angle)) * dist
        a.show(slot, (0, None), (t, name), (t + life, None))
        a.move(bone, (t, 0, 0), (t + life, dx, dy, OUT), curve=OUT)
        a.scale(bone, (t, 0.2), (t + life * 0.3, size, OUT), (t + life, size * 0.7))
        a.rot(bone, (t, 0), (t + life, spin))
        a.tint(slot, (t, "ffffffff"), (t + life * 0.55, "ffffffff"), (t + life, "ffffff00", IN))


def burst_slots(rig, parent, prefix, count, names, blend=None):
    for i in range(count):
        rig.bone(f"{prefix}{i}", parent)
        rig.slot(f"{prefix}{i}", f"{prefix}{i}", blend=blend)
        for name in names:
            rig.attach("default", f"{prefix}{i}", name, name)


def worm():
    r = Rig("worm")
    r.bone("root")
    r.bone("hole", "root")
    r.bone("body", "root", 0, -0.03)
    r.bone("head", "body", 0, 0.4)
    r.bone("spark", "root", 0.22, 0.5)
    for slot, bone, names in (("hole", "hole", ["worm/hole"]), ("body", "body", ["worm/body", "worm/gold_body"]),
                              ("head", "head", ["worm/head", "worm/gold_head"]), ("spark", "spark", ["fx/spark"])):
        r.slot(slot, bone, names[0].split("/")[1] if slot != "spark" else None)
        for name in names:
            r.attach("default", slot, name.split("/")[1], name)
    for gold in (False, True):
        pre = "gold_" if gold else ""
        body, head = pre + "body", pre + "head"

        # Just the hole opening in the seed, nobody home yet.
        a = r.animation(pre + "hole", Anim(0.4))
        a.show("body", (0, None))
        a.show("head", (0, None))
        a.scale("hole", (0, 0.1), (0.25, 1.15, 1.1, POP), (0.4, 1))

        # Pops up out of the hole with a stretch and a wobble.
        a = r.animation(pre + "appear", Anim(0.6))
        a.show("body", (0, body))
        a.show("head", (0, head))
        a.scale("hole", (0, 1), (0.06, 1.15, 0.9, OUT), (0.2, 1))
        a.scale("body", (0, 1, 0.05), (0.18, 0.85, 1.25, OUT), (0.3, 1.1, 0.9), (0.42, 0.97, 1.04), (0.6, 1, 1))
        a.scale("head", (0, 0.3), (0.18, 1.1, OUT), (0.3, 0.95), (0.42, 1))
        a.rot("body", (0, 0), (0.22, 8), (0.36, -6), (0.5, 2), (0.6, 0))
        a.rot("head", (0, 0), (0.22, -12), (0.36, 10), (0.5, -3), (0.6, 0))

        # Sways, looking about.
        a = r.animation(pre + "idle", Anim(1.6))
        a.show("body", (0, body))
        a.show("head", (0, head))
        a.cycle("rot", "body", 1.6, [0, 8, 0, -8])
        a.cycle("rot", "head", 1.6, [0, -12, 0, 12], 1)
        a.cycle("scale", "body", 1.6, [(1, 1), (0.96, 1.05)] * 2)

        # Ducks back down: a little rise first, then gone.
        a = r.animation(pre + "hide", Anim(0.36))
        a.show("body", (0, body), (0.3, None))
        a.show("head", (0, head), (0.3, None))
        a.scale("body", (0, 1), (0.08, 0.9, 1.12, OUT), (0.3, 1.1, 0.05, IN))
        a.scale("head", (0, 1), (0.08, 1.05), (0.3, 0.5, IN))
        a.scale("hole", (0.24, 1), (0.3, 1.12, 0.9, OUT), (0.36, 1))

        if gold:
            # The gold worm twinkles as it comes and goes.
            for name in ("gold_hole", "gold_appear", "gold_idle"):
                a = r.animations[name]
                a.show("spark", (0, "spark"), (0.4, None))
                a.scale("spark", (0, 0.1), (0.2, 1.2, OUT), (0.4, 0.1, IN))
                a.rot("spark", (0, 0), (0.4, 90))
        else:
            for name in ("hole", "appear", "idle"):
                r.animations[name].show("spark", (0, None))
    return r


def ufo():
    r = Rig("ufo")
    r.bone("root")
    r.bone("portal", "root", 0, -0.1)
    r.bone("saucer", "root")
    r.bone("beam", "saucer", 0, -0.1)
    r.slot("portal", "portal")
    r.slot("beam", "beam", None, "ffffffd0", "additive")
    r.slot("saucer", "saucer", "saucer")
    for slot, name in (("portal", "ufo/portal"), ("beam", "ufo/beam"), ("saucer", "ufo/saucer")):
        r.attach("default", slot, slot, name)

    # Swoops in from the top right, brakes with a tilt and a squash.
    a = r.animation("start", Anim(1.0))
    a.move("saucer", (0, 4, 6), (0.6, -0.2, 0.1, OUT), (0.78, 0.06, -0.06), (1.0, 0, 0))
    a.rot("saucer", (0, -24), (0.6, 10, OUT), (0.78, -4), (1.0, 0))
    a.scale("saucer", (0, 0.6), (0.6, 1.08, 0.9, OUT), (0.78, 0.97, 1.04), (1.0, 1))

    # Flying: bobbing and banking.
    a = r.animation("fly", Anim(1.2))
    a.cycle("move", "saucer", 1.2, [(0, 0), (0.06, 0.1), (0, 0), (-0.06, 0.1)])
    a.cycle("rot", "saucer", 1.2, [0, -6, 0, 6])

    # Fires the beam: a hop up, the beam shoots down and pulses, then pulls back in.
    a = r.animation("fire", Anim(1.0))
    a.move("saucer", (0, 0, 0), (0.1, 0, 0.12, OUT), (0.2, 0, 0), (1.0, 0, 0))
    a.scale("saucer", (0, 1), (0.1, 0.92, 1.1, OUT), (0.2, 1.08, 0.94), (0.32, 1))
    a.show("beam", (0, None), (0.12, "beam"), (0.9, None))
    a.scale("beam", (0.12, 0.4, 0.05), (0.28, 1, 1, OUT), (0.44, 1.08, 1), (0.6, 0.96, 1), (0.74, 1.05, 1),
            (0.9, 0.3, 0.05, IN))
    a.tint("beam", (0.12, "ffffffff"), (0.44, "ffffffb0"), (0.6, "ffffffff"), (0.9, "ffffff40"))

    # Leaves through a portal: it opens, the saucer spins down into it, and it closes.
    a = r.animation("disappear", Anim(1.0))
    a.show("portal", (0, "portal"), (0.95, None))
    a.scale("portal", (0, 0.05), (0.25, 1.1, POP), (0.7, 1), (0.95, 0.05, IN))
    a.rot("portal", (0, 0), (0.95, -30))
    a.move("saucer", (0, 0, 0), (0.25, 0, 0.2, OUT), (0.7, 0, -0.1, IN))
    a.scale("saucer", (0.25, 1), (0.3, 0.9, 1.12), (0.7, 0.05, IN))
    a.rot("saucer", (0.25, 0), (0.7, 200, IN))
    a.show("saucer", (0, "saucer"), (0.7, None))

    # Arrives through a portal, the reverse with an overshoot.
    a = r.animation("appear", Anim(1.0))
    a.show("portal", (0, "portal"), (0.95, None))
    a.scale("portal", (0, 0.05), (0.25, 1.1, POP), (0.7, 1), (0.95, 0.05, IN))
    a.rot("portal", (0, 0), (0.95, 30))
    a.show("saucer", (0, None), (0.25, "saucer"))
    a.move("saucer", (0.25, 0, -0.1), (0.6, 0, 0.25, OUT), (0.8, 0, 0))
    a.scale("saucer", (0.25, 0.05), (0.6, 1.1, 0.92, OUT), (0.72, 0.96, 1.05), (0.85, 1))
    a.rot("saucer", (0.25, -200), (0.6, 0, OUT))

    # Idle: just hovers.
    a = r.animation("idle", Anim(2.0))
    a.cycle("move", "saucer", 2.0, [(0, 0), (0, 0.07)])
    a.cycle("rot", "saucer", 2.0, [0, 2, 0, -2])
    return r


def explosion():
    r = Rig("explosion")
    r.bone("root")
    burst_slots(r, "root", "smoke", 4, ["fx/smoke"])
    burst_slots(r, "root", "puff", 5, ["fx/puff"])
    burst_slots(r, "root", "spark", 6, ["fx/spark"], "additive")
    a = r.animation("explode_big", Anim(1.3))
    burst(r, a, [("fx/smoke", 60 + 90 * i, 0.9, 0.1 + 0.04 * i, 1.0, 40 - 20 * i, 2.2) for i in range(4)], "smoke")
    burst(r, a, [("fx/puff", 18 + 72 * i, 0.7, 0.02 * i, 0.55, 30 * (i % 2 * 2 - 1), 1.8) for i in range(5)],
          "puff")
    burst(r, a, [("fx/spark", 30 + 60 * i, 1.6, 0.0, 0.45, 180, 1.4) for i in range(6)], "spark")
    return r


def bomb():
    r = Rig("bomb")
    r.bone("root")
    r.bone("bomb", "root")
    burst_slots(r, "root", "puff", 3, ["fx/puff"])
    burst_slots(r, "root", "debris", 5, ["fx/debris_dark"])
    burst_slots(r, "root", "spark", 5, ["fx/spark"], "additive")
    r.slot("bomb", "bomb", "bomb")
    r.attach("default", "bomb", "bomb", "seeds/bomb")
    # It swells, flashes red, shrinks in a gulp and blows.
    a = r.animation("explode", Anim(1.0))
    a.scale("bomb", (0, 1), (0.12, 1.25, 1.15, OUT), (0.2, 1.1), (0.3, 1.45, POP), (0.36, 0.8, IN))
    a.tint("bomb", (0, "ffffffff"), (0.1, "ff8080ff"), (0.18, "ffffffff"), (0.26, "ff6060ff"))
    a.rot("bomb", (0, 0), (0.08, -8), (0.16, 8), (0.24, -6), (0.3, 0))
    a.show("bomb", (0, "bomb"), (0.36, None))
    burst(r, a, [("fx/puff", 40 + 120 * i, 0.45, 0.34, 0.55, 40, 1.3) for i in range(3)], "puff")
    burst(r, a, [("fx/debris_dark", 20 + 72 * i, 0.9, 0.34, 0.6, 300, 1.0) for i in range(5)], "debris")
    burst(r, a, [("fx/spark", 60 + 72 * i, 0.7, 0.34, 0.35, 120, 1.2) for i in range(5)], "spark")
    return r


def respawn():
    r = Rig("respawn")
    r.bone("root")
    r.bone("seed", "root")
    burst_slots(r, "root", "spark", 4, ["fx/spark"], "additive")
    r.slot("seed", "seed")
    r.attach("default", "seed", "sprout", "states/respawn")
    r.attach("default", "seed", "seed", "seeds/good")
    # From nothing a sprout springs up, wiggles, and swells into a whole new seed with a twinkle.
    a = r.animation("respawn", Anim(1.0))
    a.show("seed", (0, "sprout"), (0.5, "seed"))
    a.scale("seed", (0, 0.01), (0.25, 1.15, POP), (0.4, 0.95), (0.5, 0.6, IN), (0.68, 1.15, POP), (0.8, 0.96),
            (0.9, 1))
    a.rot("seed", (0, 0), (0.2, 12), (0.32, -10), (0.44, 4), (0.5, 0))
    burst(r, a, [("fx/spark", 45 + 90 * i, 0.42, 0.52, 0.4, 90, 1.0) for i in range(4)], "spark")
    return r


def make():
    return [worm(), ufo(), explosion(), bomb(), respawn()]
