"""The football scene: the bird's kicks, volleys and balancing tilt, and the ball's rig.

The kicks strike at 0.16 s, about when a well-timed tap meets the ball. `football_tilt` is never
played by time: the game scrubs it, 0 leaning hard left, the middle upright, the end hard right."""

from rigkit import Rig, Anim, EASE, OUT, IN, SNAP
from bird_parts import beak, blink, look

STRIKE = 0.16


def kick(rig, name, side, hop):
    """side 'right': the near leg swings forward; 'left': the far leg heels back."""
    a = rig.animation(name, Anim(0.6 if hop else 0.5))
    end = a.duration
    leg = "near" if side == "right" else "far"
    other = "far" if leg == "near" else "near"
    sign = 1 if side == "right" else -1
    reach = 95 if hop else 80
    a.rot(f"leg_{leg}_upper", (0, 0), (0.08, -25 * sign, OUT), (STRIKE, reach * sign, IN), (0.26, reach * 0.8 * sign),
          (end, 0))
    a.rot(f"leg_{leg}_lower", (0, 0), (0.08, -50 if sign > 0 else 30, OUT), (STRIKE, -4 * sign, IN),
          (0.3, -12 * sign), (end, 0))
    a.rot(f"foot_{leg}", (0, 0), (STRIKE, -20 * sign), (end, 0))
    a.rot(f"leg_{other}_upper", (0, 0), (0.08, 8 * sign), (STRIKE, -10 * sign), (end, 0))
    a.rot("body", (0, 0), (0.08, -4 * sign), (STRIKE, 10 * sign, IN), (0.32, 6 * sign), (end, 0, SNAP))
    a.rot("head", (0, 0), (0.08, -6), (STRIKE, 8), (end, 0))
    a.rot("wing_front", (0, 0), (0.1, -70), (STRIKE + 0.04, -125, OUT), (0.36, -80), (end, 0))
    a.rot("wing_back", (0, 0), (0.1, -60), (STRIKE + 0.04, -110, OUT), (0.36, -70), (end, 0))
    a.rot("tail", (0, 0), (STRIKE, 24 * sign, OUT), (end, 0))
    a.scale("body", (0, 1), (0.08, 1.06, 0.94), (STRIKE, 0.95, 1.07, OUT), (0.34, 1), (end, 1))
    if hop:
        a.move("root", (0, 0, 0), (0.06, 0, -0.05), (STRIKE, 0, 0.32, OUT), (0.36, 0, 0.04, IN), (0.42, 0, -0.03),
               (end, 0, 0))
    beak(a, (0, 0), (STRIKE, 0.7, OUT), (0.34, 0.2), (end, 0))
    look(a, (0, 0.02, 0.04), (end, 0.02, 0.04))
    a.event(STRIKE, "kick")


def tilt(rig):
    a = rig.animation("football_tilt", Anim(1.0))
    # Leaning left is turning counter-clockwise: the head goes towards -x.
    a.rot("body", (0, 9), (0.5, 0), (1.0, -9), curve=EASE)
    a.rot("head", (0, 7), (0.5, 0), (1.0, -7), curve=EASE)
    a.rot("wing_front", (0, -40), (0.5, -80), (1.0, -120))
    a.rot("wing_back", (0, -125), (0.5, -85), (1.0, -45))
    a.rot("leg_near_upper", (0, 14), (0.5, 10), (1.0, 2))
    a.rot("leg_far_upper", (0, -2), (0.5, -10), (1.0, -14))
    a.move("hips", (0, -0.04, -0.02), (0.5, 0, 0), (1.0, 0.04, -0.02))
    beak(a, (0, 0.4), (0.5, 0.15), (1.0, 0.4))
    look(a, (0, -0.02, 0.06), (0.5, 0, 0.07), (1.0, 0.02, 0.06))


def look_up(rig):
    """Waiting for the ball to land on the head: chin up, wings ready."""
    a = rig.animation("football_look_up", Anim(0.8))
    a.cycle("move", "hips", 0.8, [(0, -0.02), (0, 0.03)] * 2, curve=EASE)
    a.cycle("scale", "body", 0.8, [(1.04, 0.96), (0.98, 1.03)] * 2)
    a.rot("head", (0, 10), (0.4, 14), (0.8, 10))
    a.rot("body", (0, 4), (0.4, 6), (0.8, 4))
    a.rot("wing_front", (0, -50), (0.4, -60), (0.8, -50))
    a.rot("wing_back", (0, -50), (0.4, -40), (0.8, -50))
    look(a, (0, 0, 0.07), (0.8, 0, 0.07))
    blink(a, 0.5)


def add_bird(rig):
    kick(rig, "football_tap_left", "left", False)
    kick(rig, "football_tap_right", "right", False)
    kick(rig, "football_volley_left", "left", True)
    kick(rig, "football_volley_right", "right", True)
    tilt(rig)
    look_up(rig)


def ball():
    """The patterned ball turns on IK_rotate; the shade (multiplied) and the shine stay put, so the
    light keeps coming from the top left however the ball spins."""
    r = Rig("ball")
    r.bone("root")
    r.bone("IK_rotate", "root")
    r.slot("ball", "IK_rotate", "ball")
    r.slot("shade", "root", "shade", blend="multiply")
    r.slot("shine", "root", "shine")
    for slot in ("ball", "shade", "shine"):
        r.attach("default", slot, slot, "ball/" + slot)
    # Squashed by the kick, then round again.
    a = r.animation("hit", Anim(0.3))
    a.scale("root", (0, 1), (0.04, 1.22, 0.8, OUT), (0.14, 0.92, 1.08), (0.3, 1, 1, SNAP))
    return r


def make(bird):
    add_bird(bird)
    return [ball()]
