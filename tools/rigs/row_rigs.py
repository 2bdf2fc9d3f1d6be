"""The juice that splashes when a row of a row fruit falls away, drawn from the fruits atlas: one
rig, a skin per fruit for the colour of its drops. Drops start on a circle of radius 1, so the
fruit scales the skeleton to the radius of the row that fell."""

import math

from rigkit import Rig, Anim, OUT, IN

DROPS = 10
# Region and size of a drop per fruit; the slice is scaled up further than the pomegranate.
SKINS = {"default": ("garnet/drop", 0.6), "garnet": ("garnet/drop", 0.6), "watermelon": ("watermelon/drop", 0.35)}


def splash(a, angles, reach, life=0.5):
    for i, angle in enumerate(angles):
        slot = f"drop{i}"
        t = 0.03 * (i % 3)
        rad = math.radians(angle)
        a.show(slot, (0, None), (t, "drop"), (t + life, None))
        x, y = math.cos(rad), math.sin(rad)
        a.move(slot, (0, x, y), (t, x, y), (t + life, x * (1 + reach), y * (1 + reach) - 0.15, OUT), curve=OUT)
        a.scale(slot, (t, 0.3), (t + life * 0.3, 1.1, OUT), (t + life, 0.6))
        a.tint(slot, (t, "ffffffff"), (t + life * 0.5, "ffffffff"), (t + life, "ffffff00", IN))


def row_juice():
    r = Rig("row_juice")
    r.bone("root")
    ring = [i * 360 / DROPS for i in range(DROPS)]
    for i in range(DROPS):
        r.bone(f"drop{i}", "root")
        r.slot(f"drop{i}", f"drop{i}")
        for skin, (region, size) in SKINS.items():
            r.attach(skin, f"drop{i}", "drop", region, sx=size, sy=size)
    # A ring falls: drops fly out all round it (the pomegranate).
    a = r.animation("ring", Anim(0.6))
    for i, angle in enumerate(ring):
        a.rot(f"drop{i}", (0, angle - 90))
    splash(a, ring, 0.35)
    # An arc falls: drops fly out over the opening of the slice, straight up in its middle.
    arc = [90 + (i - (DROPS - 1) / 2) * 9 for i in range(DROPS)]
    a = r.animation("arc", Anim(0.6))
    for i, angle in enumerate(arc):
        a.rot(f"drop{i}", (0, angle - 90))
    splash(a, arc, 0.3)
    return r


def make():
    return [row_juice()]
