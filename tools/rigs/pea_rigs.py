"""Rigs of the pea pods, drawn from the level atlas: the stalk a pod hangs from, swaying."""

from rigkit import Rig, Anim


def stalk():
    r = Rig("pea_stalk")
    r.bone("root")
    r.bone("stalk", "root")
    r.slot("stalk", "stalk", "stalk")
    r.attach("default", "stalk", "stalk", "peas/stalk")
    # A slow sway from its foot, a little out of step with its stretch, so pods never move as one.
    a = r.animation("idle", Anim(2.4))
    a.cycle("rot", "stalk", 2.4, [0, 7, 0, -7])
    a.cycle("scale", "stalk", 2.4, [(1, 1), (0.97, 1.04)] * 2, 1)
    return r


def make():
    return [stalk()]
