"""Pieces of bird motion shared by many animations: blinks, breathing, a running stride, a peck.

Directions (the bird faces right, angles count counter-clockwise):
  body/head negative = lean or nod forward; wings negative = tip up behind, about -120 straight up,
  positive = forward under the belly; upper leg positive = swings forward; tail negative = tip up;
  jaw negative / beak positive = open."""

from rigkit import Anim, EASE, OUT, IN, LINEAR, POP, SNAP

SIDES = ("near", "far")


def blink(a, t, length=0.16):
    for side in SIDES:
        a.show(f"eyelid_{side}", (t, "eyelid"), (t + length, None))
        # Back to full size once hidden, so a loop ends as it starts.
        a.scale(f"eyelid_{side}", (t, 1, 0.15), (t + length * 0.4, 1, 1), (t + length * 0.6, 1, 1),
                (t + length, 1, 0.15), (t + length, 1, 1), curve=IN)


def eyes_shut(a, t0, t1, close=0.08, amount=1.0):
    """Lids down from t0 to t1 (amount 0.5 is a sleepy half-lid)."""
    for side in SIDES:
        a.show(f"eyelid_{side}", (t0, "eyelid"), (t1 + close, None))
        a.scale(f"eyelid_{side}", (t0, 1, 0.15), (t0 + close, 1, amount), (t1, 1, amount), (t1 + close, 1, 0.15),
                (t1 + close, 1, 1))


def look(a, *keys):
    """Pupils glance: keys (t, dx, dy) in eye space."""
    for side in SIDES:
        a.move(f"pupil_{side}", *keys)


def beak(a, *keys):
    """Beak opening: keys (t, amount) where 1 is wide open."""
    a.rot("jaw", *[(t, -22 * v) + tuple(c) for t, v, *c in keys])
    a.rot("beak", *[(t, 7 * v) + tuple(c) for t, v, *c in keys])


def breathe(a, period, start=0, depth=1.0, count=1):
    for i in range(count):
        t = start + i * period
        a.scale("body", (t, 1), (t + period / 2, 1 + 0.025 * depth, 1 - 0.03 * depth), (t + period, 1))


def stride(a, period, lift=1.0, reach=1.0, start=0):
    """Both legs through one seamless loop of two steps; the near foot lands at `start`."""
    for shift, side in ((0, "near"), (2, "far")):
        a.cycle("rot", f"leg_{side}_upper", period, [26 * reach, 8, -30 * reach, 18 * lift], shift, start)
        a.cycle("rot", f"leg_{side}_lower", period, [-6, -22, -8, -62 * lift], shift, start)
        a.cycle("rot", f"foot_{side}", period, [-10, 14, 3, 24], shift, start)


def step_events(a, period, start=0):
    a.event(start, "step")
    a.event(start + period / 2, "step")


def bounce_body(a, period, height=0.06, squash=1.0, lean=-6, start=0):
    """The hop that goes with each step: down on landing, up mid-stride, twice a loop."""
    h = height
    a.cycle("move", "hips", period, [(0, 0), (0, -0.045 * squash), (0, h), (0, h * 0.4)] * 2, start=start)
    sq = [(1, 1), (1 + 0.07 * squash, 1 - 0.09 * squash), (1 - 0.04 * squash, 1 + 0.06 * squash), (1, 1)]
    a.cycle("scale", "body", period, sq * 2, start=start)
    a.cycle("rot", "body", period, [lean, lean - 3, lean + 2, lean] * 2, start=start)


def run_arms(a, period, flap=1.0, base=0, start=0):
    a.cycle("rot", "wing_front", period, [base + v * flap for v in (4, -26, 8, 0)] * 2, start=start)
    a.cycle("rot", "wing_back", period, [base + v * flap for v in (6, -20, 10, 2)] * 2, 1, start=start)


def run_head(a, period, start=0, nod=1.0):
    a.cycle("rot", "head", period, [v * nod for v in (2, 5, -4, -1)] * 2, 1, start=start)


def run_tail(a, period, wag=1.0, start=0):
    a.cycle("rot", "tail", period, [v * wag for v in (0, -12, 6, 2)] * 2, 1, start=start)


def peck(a, t=0, depth=1.0):
    """A quick strike down and forward: wind-up, strike with the beak snapping shut, then back up.
    Takes 0.36 s from `t`; the beak meets the seed at t + 0.14."""
    d = depth
    a.rot("body", (t, 0), (t + 0.07, 8 * d, OUT), (t + 0.14, -30 * d, IN), (t + 0.2, -26 * d), (t + 0.36, 0, SNAP))
    a.rot("head", (t, 0), (t + 0.07, 12 * d, OUT), (t + 0.14, -34 * d, IN), (t + 0.2, -30 * d), (t + 0.36, 0, SNAP))
    a.move("hips", (t, 0, 0), (t + 0.07, 0, 0.05 * d, OUT), (t + 0.14, 0.12 * d, -0.07 * d, IN),
           (t + 0.22, 0.08 * d, -0.05 * d), (t + 0.36, 0, 0, SNAP))
    a.scale("body", (t, 1), (t + 0.07, 0.94, 1.08, OUT), (t + 0.14, 1.08, 0.9, IN), (t + 0.22, 1.04, 0.95),
            (t + 0.36, 1, 1, SNAP))
    a.rot("wing_front", (t, 0), (t + 0.07, 12), (t + 0.14, -40, OUT), (t + 0.36, 0))
    a.rot("wing_back", (t, 0), (t + 0.07, 10), (t + 0.14, -34, OUT), (t + 0.36, 0))
    a.rot("tail", (t, 0), (t + 0.14, -24, OUT), (t + 0.36, 0, SNAP))
    beak(a, (t, 0), (t + 0.1, 1, OUT), (t + 0.14, 0, IN), (t + 0.2, 0))
    for side in SIDES:
        a.rot(f"leg_{side}_upper", (t, 0), (t + 0.14, -14 * d), (t + 0.22, -12 * d), (t + 0.36, 0))
        a.rot(f"foot_{side}", (t, 0), (t + 0.14, 14 * d), (t + 0.22, 12 * d), (t + 0.36, 0))


def hops(a, jumps, tuck=1.0):
    """Hops on the spot: each (t, height, air) crouches at t for 0.1 s, rises for air/2, lands and
    settles 0.14 s later. Hops must not overlap."""
    hip, body, upper, lower, foot = [], [], [], [], []
    for t, height, air in jumps:
        t1, apex = t + 0.1, t + 0.1 + air / 2
        land, end = t1 + air, t1 + air + 0.14
        hip += [(t, 0, 0), (t1, 0, -0.06, OUT), (apex, 0, height, OUT), (land, 0, 0, IN), (land + 0.05, 0, -0.05, OUT),
                (end, 0, 0)]
        body += [(t, 1, 1), (t1, 1.1, 0.88), (t1 + 0.06, 0.9, 1.14, OUT), (apex, 0.98, 1.03), (land, 0.95, 1.07, IN),
                 (land + 0.05, 1.12, 0.86, OUT), (end, 1, 1, SNAP)]
        for keys, crouch, air_pose in ((upper, 18, 30), (lower, -34, -56), (foot, 16, 22)):
            keys += [(t, 0), (t1, crouch), (t1 + 0.06, 0), (apex, air_pose * tuck), (land, 0, IN),
                     (land + 0.05, crouch * 0.8), (end, 0)]
    a.move("hips", *hip)
    a.scale("body", *body)
    for side in SIDES:
        a.rot(f"leg_{side}_upper", *upper)
        a.rot(f"leg_{side}_lower", *lower)
        a.rot(f"foot_{side}", *foot)


def pose(a, bone, kind, t_in, value, t_out, length, curve_in=OUT):
    """Moves into `value` by t_in, holds, and is back at rest at t_out + length."""
    rest = {"rot": (0,), "move": (0, 0), "scale": (1, 1)}[kind]
    value = value if isinstance(value, tuple) else (value,)
    getattr(a, kind)(bone, (t_in - length, *rest), (t_in, *value, curve_in), (t_out, *value), (t_out + length, *rest))
