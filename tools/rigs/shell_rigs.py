"""Rigs of the berry and nut fruits, drawn from the shells atlas: the drupelet growing back, the
nuts whose shells open and close (pistachio, hazelnut) and the almond in its hull."""

from rigkit import Rig, Anim, OUT, IN, POP, SNAP
from effect_rigs import burst

SKINS = ("normal", "bad", "tnt", "color", "space", "ice", "aim")


def drupe_respawn():
    r = Rig("drupe_respawn")
    r.bone("root")
    r.bone("seed", "root")
    for i in range(4):
        r.bone(f"spark{i}", "root")
        r.slot(f"spark{i}", f"spark{i}")
        r.attach("default", f"spark{i}", "fx/spark", "fx/spark")
    r.slot("seed", "seed")
    r.attach("default", "seed", "sprout", "states/drupe_sprout")
    r.attach("default", "seed", "seed", "seeds/drupe")
    # As long as the regrowth itself (5.83 s at speed 1): a sprout springs up and slowly swells,
    # then a whole drupelet pops out of it with a twinkle, just as the seed can be eaten again.
    a = r.animation("respawn", Anim(5.8333))
    a.show("seed", (0, "sprout"), (5.1, "seed"))
    a.scale("seed", (0, 0.01), (0.3, 0.5, POP), (0.5, 0.42), (5.0, 0.85, IN), (5.1, 0.6), (5.45, 1.12, POP),
            (5.65, 0.96), (5.8333, 1))
    a.rot("seed", (0, 0), (0.25, 10), (0.4, -8), (0.55, 0), (4.6, 0), (4.75, 6), (4.9, -6), (5.0, 0))
    burst(r, a, [("fx/spark", 45 + 90 * i, 0.42, 5.15, 0.45, 90, 1.0) for i in range(4)], "spark")
    return r


def shell_nut(name, prefix, size, opening, half_height):
    """A nut whose two shell halves hinge at the bottom. `size` scales the art to the seed's reach
    (1 for the pistachio; the hazelnut is drawn the same but sits on a bigger seed scale)."""
    r = Rig(name)
    hinge = -(half_height / 2 - 8) / 100 * size  # the bottom of the halves' box
    r.bone("root")
    r.bone("body", "root")
    r.bone("nut", "body", 0, -0.02 * size)
    r.bone("hinge_l", "body", 0, hinge)
    r.bone("hinge_r", "body", 0, hinge)
    r.bone("crumbs", "root", 0, -0.3 * size)
    r.bone("puff", "root", 0, 0.1 * size)
    r.slot("nut", "nut")
    r.slot("half_l", "hinge_l", "half")
    r.slot("half_r", "hinge_r", "half")
    r.slot("crumbs", "crumbs")
    r.slot("puff", "puff")
    s = size
    for skin in ("default",) + SKINS:
        r.attach(skin, "nut", "nut", f"shells/{prefix}_{'normal' if skin == 'default' else skin}", sx=s, sy=s)
    r.attach("default", "half_l", "half", f"shells/{prefix}_l", y=-hinge, sx=s, sy=s)
    r.attach("default", "half_r", "half", f"shells/{prefix}_r", y=-hinge, sx=s, sy=s)
    r.attach("default", "crumbs", "crumbs", "fx/crumbs", sx=s, sy=s)
    r.attach("default", "puff", "puff", "fx/puff", sx=s * 1.6, sy=s * 1.6)
    lift = 0.2 * s

    def closed(a):
        a.show("nut", (0, None))
        a.show("crumbs", (0, None))
        a.show("puff", (0, None))
        a.rot("hinge_l", (0, 0))
        a.rot("hinge_r", (0, 0))

    def opened(a, nut=True):
        a.show("nut", (0, "nut" if nut else None))
        a.show("crumbs", (0, None if nut else "crumbs"))
        a.show("puff", (0, None))

    # Shut tight, breathing a little.
    a = r.animation("close_idle", Anim(2.0))
    closed(a)
    a.cycle("scale", "body", 2.0, [(1, 1), (1.02, 0.98)])

    # Open, the nut sitting up in the gap and bobbing.
    a = r.animation("open_idle", Anim(1.6))
    opened(a)
    a.cycle("rot", "hinge_l", 1.6, [opening, opening + 3])
    a.cycle("rot", "hinge_r", 1.6, [-opening, -opening - 3])
    a.cycle("move", "nut", 1.6, [(0, lift), (0, lift * 1.2)])

    # The halves spring apart and the nut pops up.
    a = r.animation("open", Anim(0.32))
    opened(a)
    a.rot("hinge_l", (0, 0), (0.22, opening + 6, POP), (0.32, opening))
    a.rot("hinge_r", (0, 0), (0.22, -opening - 6, POP), (0.32, -opening))
    a.move("nut", (0, 0, -lift), (0.24, 0, lift * 1.2, OUT), (0.32, 0, lift))
    a.scale("nut", (0, 0.6), (0.24, 1.06, OUT), (0.32, 1))

    # The nut sinks and the halves snap shut on it.
    a = r.animation("close", Anim(0.32))
    a.show("nut", (0, "nut"), (0.3, None))
    a.show("crumbs", (0, None))
    a.show("puff", (0, None))
    a.move("nut", (0, 0, lift), (0.24, 0, -lift, IN))
    a.scale("nut", (0, 1), (0.26, 0.6, IN))
    a.rot("hinge_l", (0, opening), (0.24, -2, SNAP), (0.32, 0))
    a.rot("hinge_r", (0, -opening), (0.24, 2, SNAP), (0.32, 0))
    a.scale("body", (0.22, 1), (0.26, 1.06, 0.94, OUT), (0.32, 1))

    # Eaten: the open shell is left empty with a few crumbs.
    a = r.animation("open_empty", Anim(1.0))
    opened(a, nut=False)
    a.rot("hinge_l", (0, opening))
    a.rot("hinge_r", (0, -opening))
    a.scale("crumbs", (0, 0.4), (0.2, 1.1, POP), (0.35, 1))

    # Cracked by a bomb: the halves burst away and spin off, the nut crumbles in a puff. Five ways
    # of flying, so a row of cracked nuts does not move in step.
    for k in range(1, 6):
        a = r.animation(f"disappear{k}", Anim(0.7))
        spread = 0.5 + 0.12 * k
        spin = 70 + 25 * k
        a.show("nut", (0, "nut"), (0.2, None))
        a.show("crumbs", (0, None))
        a.show("puff", (0, "puff"), (0.6, None))
        a.scale("nut", (0, 1), (0.2, 0.1, IN))
        a.move("hinge_l", (0, 0, 0), (0.6, -spread * s, (0.1 * k - 0.25) * s, OUT))
        a.move("hinge_r", (0, 0, 0), (0.6, spread * s, (0.35 - 0.08 * k) * s, OUT))
        a.rot("hinge_l", (0, 0), (0.6, spin if k % 2 else -spin * 0.6))
        a.rot("hinge_r", (0, 0), (0.6, -spin if k % 2 else spin * 0.7))
        for slot in ("half_l", "half_r"):
            a.tint(slot, (0, "ffffffff"), (0.3, "ffffffff"), (0.6, "ffffff00", IN))
        a.scale("puff", (0, 0.3), (0.25, 1.2, OUT), (0.6, 1.4))
        a.tint("puff", (0, "ffffffff"), (0.3, "ffffffd0"), (0.6, "ffffff00", IN))
    return r


def almond(size=0.72):
    r = Rig("almond_seed")
    s = size
    hinge = -0.62 * s  # the bottom of the hull halves' 140-unit box
    r.bone("root")
    r.bone("body", "root")
    r.bone("hinge_l", "body", 0, hinge)
    r.bone("hinge_r", "body", 0, hinge)
    r.bone("kernel", "body", 0, -0.05 * s)
    r.bone("crumbs", "root", 0, -0.3 * s)
    r.bone("puff", "root", 0, 0.3 * s)
    r.slot("hull_l", "hinge_l", "hull")
    r.slot("hull_r", "hinge_r", "hull")
    r.slot("kernel", "kernel")
    r.slot("crumbs", "crumbs")
    r.slot("puff", "puff")
    for skin in ("default",) + SKINS:
        r.attach(skin, "kernel", "kernel", f"shells/almond_{'normal' if skin == 'default' else skin}", sx=1.15 * s,
                 sy=1.15 * s)
    r.attach("default", "hull_l", "hull", "shells/almond_hull_l", y=-hinge, sx=s, sy=s)
    r.attach("default", "hull_r", "hull", "shells/almond_hull_r", y=-hinge, sx=s, sy=s)
    r.attach("default", "crumbs", "crumbs", "fx/crumbs", sx=s, sy=s)
    r.attach("default", "puff", "puff", "fx/puff", sx=1.4 * s, sy=1.4 * s)
    spread = 38

    # In its hull, swaying a little.
    a = r.animation("closed", Anim(2.4))
    a.show("kernel", (0, None))
    a.show("crumbs", (0, None))
    a.show("puff", (0, None))
    a.rot("hinge_l", (0, 0))
    a.rot("hinge_r", (0, 0))
    a.cycle("rot", "body", 2.4, [0, 3, 0, -3])

    # The hull cracks: a puff, the halves fall open, the almond pops up.
    a = r.animation("explode", Anim(0.5))
    a.show("kernel", (0, "kernel"))
    a.show("crumbs", (0, None))
    a.show("puff", (0, "puff"), (0.4, None))
    a.scale("puff", (0, 0.3), (0.2, 1.2, OUT), (0.4, 1.4))
    a.tint("puff", (0, "ffffffff"), (0.4, "ffffff00", IN))
    a.rot("hinge_l", (0, 0), (0.3, spread + 10, POP), (0.5, spread))
    a.rot("hinge_r", (0, 0), (0.3, -spread - 10, POP), (0.5, -spread))
    a.scale("kernel", (0, 0.4), (0.3, 1.15, POP), (0.5, 1))
    a.move("kernel", (0, 0, -0.2 * s), (0.3, 0, 0.08 * s, OUT), (0.5, 0, 0))

    # Out of its hull, ready to eat.
    a = r.animation("open", Anim(1.6))
    a.show("kernel", (0, "kernel"))
    a.show("crumbs", (0, None))
    a.show("puff", (0, None))
    a.rot("hinge_l", (0, spread))
    a.rot("hinge_r", (0, -spread))
    a.cycle("move", "kernel", 1.6, [(0, 0), (0, 0.05 * s)])
    a.cycle("scale", "kernel", 1.6, [(1, 1), (1.03, 0.98)])

    # Eaten or blown empty: the split hull with crumbs in it.
    a = r.animation("empty", Anim(1.6))
    a.show("kernel", (0, None))
    a.show("crumbs", (0, "crumbs"))
    a.show("puff", (0, None))
    a.rot("hinge_l", (0, spread))
    a.rot("hinge_r", (0, -spread))
    return r


def make():
    return [drupe_respawn(), shell_nut("pistachio_seed", "pistachio", 0.72, 17, 150),
            shell_nut("hazelnut_seed", "hazel", 0.34, 18, 130), almond()]
