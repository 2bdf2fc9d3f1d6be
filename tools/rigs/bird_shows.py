"""Show pieces: idles, dances, results, shop, bonus, photos, chicks, football, the skins button."""

from rigkit import Anim, EASE, OUT, IN, LINEAR, POP, SNAP
from bird_parts import SIDES, blink, eyes_shut, look, beak, breathe


def idles(rig):
    a = rig.animation("idle1", Anim(2.4))
    breathe(a, 1.2, count=2)
    a.rot("head", (0, 0), (0.6, 4), (1.4, -3), (2.4, 0))
    a.rot("wing_front", (0, 0), (1.2, 4), (2.4, 0))
    a.rot("tail", (0, 0), (0.8, -6), (1.6, 3), (2.4, 0))
    look(a, (0, 0, 0), (0.9, 0, 0), (1.0, 0.03, 0.01), (1.8, 0.03, 0.01), (1.9, 0, 0))
    blink(a, 1.5)


def add(rig):
    idles(rig)
