"""What the bird does while playing: runs, pecks, falls, and the armed runs with their attacks."""

from rigkit import Anim, EASE, OUT, IN, LINEAR, STEP, POP, SNAP
from bird_parts import (SIDES, blink, eyes_shut, look, beak, stride, step_events, bounce_body, run_arms,
                        run_head, run_tail, peck)

RUN = 0.44

# Weapon animation names and the feel of each gun.
WEAPONS = {"ak47": "rifle", "glock": "pistol", "shotgun": "shotgun", "knife": "knife"}


def runs(rig):
    a = rig.animation("run", Anim(RUN))
    stride(a, RUN)
    bounce_body(a, RUN)
    run_arms(a, RUN)
    run_head(a, RUN)
    run_tail(a, RUN)
    step_events(a, RUN)

    # Wading: slower, knees high, wings out for balance and a deeper plunge on each step.
    w = 0.56
    a = rig.animation("run_water", Anim(w))
    stride(a, w, lift=1.5, reach=0.8)
    bounce_body(a, w, height=0.09, squash=1.4, lean=-2)
    run_arms(a, w, flap=1.6, base=-30)
    run_head(a, w, nod=1.6)
    run_tail(a, w, wag=1.5)
    step_events(a, w)

    # Armed runs move only the lower body; the gun and the head are the attack's to move.
    for name in WEAPONS:
        a = rig.animation(f"run_{name}", Anim(RUN))
        stride(a, RUN, reach=0.9)
        bounce_body(a, RUN, height=0.05, lean=-3)
        run_tail(a, RUN)
        step_events(a, RUN)


def pecks(rig):
    a = rig.animation("jump", Anim(0.4))
    peck(a, 0)
    blink(a, 0.12, 0.1)

    rig.animation("jump_empty", worm_tug())
    rig.animation("jump_fail", peck_fail())
    rig.animation("jump_fly", wasp_flight())


def worm_tug():
    """Pecks, grabs a worm and tugs it out in two pulls, then gulps it down."""
    a = Anim(1.0)
    a.rot("body", (0, 0), (0.07, 8, OUT), (0.14, -32, IN), (0.3, -30), (0.38, -10, OUT), (0.46, -24),
          (0.56, 6, OUT), (0.64, -6), (0.72, 8), (1.0, 0, SNAP))
    a.rot("head", (0, 0), (0.07, 12, OUT), (0.14, -36, IN), (0.3, -32), (0.38, -2, OUT), (0.46, -22),
          (0.56, 26, OUT), (0.72, 34), (0.84, 10), (1.0, 0, SNAP))
    a.move("hips", (0, 0, 0), (0.14, 0.12, -0.07, IN), (0.3, 0.1, -0.06), (0.38, -0.04, -0.02),
           (0.46, 0.06, -0.05), (0.56, -0.08, 0.04, OUT), (0.72, -0.02, 0.08), (0.86, 0, -0.03), (1.0, 0, 0))
    a.scale("body", (0, 1), (0.14, 1.08, 0.9, IN), (0.38, 1.02, 0.98), (0.46, 1.08, 0.92),
            (0.56, 0.9, 1.14, OUT), (0.72, 0.94, 1.08), (0.86, 1.08, 0.92), (1.0, 1, 1, SNAP))
    beak(a, (0, 0), (0.1, 1, OUT), (0.14, 0.1, IN), (0.66, 0.1), (0.72, 0.8, OUT), (0.8, 0), (0.84, 0.4),
         (0.9, 0))
    for side, lean in (("near", 1), ("far", 0.7)):
        a.rot(f"leg_{side}_upper", (0, 0), (0.14, -14), (0.38, 14 * lean), (0.46, -6), (0.56, 18 * lean),
              (0.86, 0))
        a.rot(f"foot_{side}", (0, 0), (0.14, 14), (0.38, -10), (0.56, -14), (0.86, 0))
    a.rot("wing_front", (0, 0), (0.14, -40, OUT), (0.38, 20), (0.46, -30), (0.56, 30), (0.72, -60, OUT),
          (0.84, -20), (1.0, 0))
    a.rot("wing_back", (0, 0), (0.14, -34, OUT), (0.38, 16), (0.46, -26), (0.56, 24), (0.72, -54, OUT),
          (0.84, -16), (1.0, 0))
    a.rot("tail", (0, 0), (0.14, -24), (0.38, 10), (0.56, -30, OUT), (0.86, 6), (1.0, 0))
    eyes_shut(a, 0.46, 0.56, 0.05, 0.6)
    blink(a, 0.82)
    return a


def fall(a, t, back, land=0.2):
    """Tips the whole bird over from its feet: backward when `back`, onto its face otherwise.
    Lands at t + land, bounces once and lies there."""
    s = 1 if back else -1
    a.rot("root", (t, 0), (t + land, 86 * s, IN), (t + land + 0.1, 74 * s, OUT), (t + land + 0.22, 88 * s, IN),
          (t + land + 0.3, 84 * s))
    a.move("root", (t, 0, 0), (t + land, -0.15 * s, 0.05, IN), (t + land + 0.1, -0.17 * s, 0.14, OUT),
           (t + land + 0.22, -0.2 * s, 0.08, IN))
    a.event(t + land, "fail")


def dazed(a, t0, t1):
    """Lies still with eyes shut and one weak cough."""
    eyes_shut(a, t0, t1, 0.06, 1.0)
    tc = t0 + 0.25
    a.event(tc, "couch")
    a.scale("body", (t0, 1), (tc, 1), (tc + 0.06, 1.08, 0.9, OUT), (tc + 0.16, 0.97, 1.04), (tc + 0.3, 1))
    beak(a, (t0, 0), (tc, 0), (tc + 0.06, 0.9, OUT), (tc + 0.2, 0))


def peck_fail():
    """Pecks a bad seed, jolts back stunned and topples over backwards."""
    a = Anim(1.4)
    a.rot("body", (0, 0), (0.07, 8, OUT), (0.14, -30, IN), (0.2, 18, OUT), (0.3, 12), (0.44, 16))
    a.rot("head", (0, 0), (0.07, 12, OUT), (0.14, -34, IN), (0.2, 30, OUT), (0.3, 20), (0.44, 26))
    a.move("hips", (0, 0, 0), (0.14, 0.12, -0.07, IN), (0.2, -0.06, 0.06, OUT), (0.3, -0.04, 0))
    a.scale("body", (0, 1), (0.14, 1.08, 0.9, IN), (0.2, 0.9, 1.12, OUT), (0.3, 1.04, 0.96), (0.44, 1))
    beak(a, (0, 0), (0.1, 1, OUT), (0.14, 0, IN), (0.2, 0.9, OUT), (0.5, 0.5), (0.64, 0.2))
    a.rot("wing_front", (0, 0), (0.14, -40), (0.2, -110, OUT), (0.3, -80), (0.44, -100), (0.64, 20),
          (0.8, 10))
    a.rot("wing_back", (0, 0), (0.14, -34), (0.2, -100, OUT), (0.3, -70), (0.44, -90), (0.64, 30),
          (0.8, 16))
    for side, k in (("near", 1), ("far", 0.6)):
        a.rot(f"leg_{side}_upper", (0, 0), (0.3, 10 * k), (0.44, 30 * k), (0.64, 40 * k), (0.76, 30 * k))
        a.rot(f"leg_{side}_lower", (0, 0), (0.44, -10), (0.64, 10), (0.76, 0))
    look(a, (0.14, 0, 0), (0.2, -0.02, 0.04), (0.44, 0.03, 0.03), (0.5, 0, 0))
    fall(a, 0.44, back=True)
    dazed(a, 0.72, 1.3)
    return a


def wasp_flight():
    """Stung mid-peck: jolts upright and is carried off flapping wildly and spinning."""
    a = Anim(1.3)
    a.rot("body", (0, 0), (0.07, 8, OUT), (0.14, -30, IN), (0.2, 14, OUT), (0.3, 6))
    a.rot("head", (0, 0), (0.07, 12, OUT), (0.14, -34, IN), (0.2, 28, OUT), (0.32, 16), (0.5, 24))
    a.scale("body", (0, 1), (0.14, 1.08, 0.9, IN), (0.2, 0.82, 1.24, OUT), (0.32, 1.02, 0.98), (0.44, 0.96, 1.04))
    a.move("hips", (0, 0, 0), (0.14, 0.12, -0.07, IN), (0.2, 0, 0.1, OUT))
    beak(a, (0, 0), (0.1, 1, OUT), (0.14, 0, IN), (0.2, 1, OUT), (1.3, 0.8))
    a.scale("pupil_near", (0.18, 1), (0.22, 0.6, 0.6, OUT))
    a.scale("pupil_far", (0.18, 1), (0.22, 0.6, 0.6, OUT))
    a.event(0.16, "fail")
    # Off it goes: slow to start, then away up and back while turning.
    a.move("root", (0.2, 0, 0), (0.36, 0.1, 0.5, OUT), (1.3, -2.4, 8.5, IN))
    a.rot("root", (0.2, 0), (0.4, -12), (0.7, 10), (1.3, 60, IN))
    flap = [(0.2 + 0.11 * i, -130 if i % 2 else 10) for i in range(10)]
    a.rot("wing_front", (0, 0), (0.14, -40), *flap, curve=EASE)
    a.rot("wing_back", (0, 0), (0.14, -34), *[(t + 0.03, v + 10) for t, v in flap], curve=EASE)
    for side, k in (("near", 1), ("far", 0.7)):
        a.rot(f"leg_{side}_upper", (0, 0), (0.2, -10), (0.4, -30 * k), (0.6, -10 * k), (0.8, -34 * k))
        a.rot(f"leg_{side}_lower", (0, 0), (0.3, -40), (0.5, -10), (0.7, -44), (0.9, -20))
        a.rot(f"foot_{side}", (0, 0), (0.3, -40), (0.6, -20), (0.9, -44))
    a.rot("tail", (0, 0), (0.2, -30, OUT), (0.4, 10), (0.6, -20), (0.8, 10), (1.0, -20))
    return a


def gun_shot(a, t, back, kick, wing, head):
    """One shot's recoil at t: the gun jumps back and up and settles."""
    a.event(t, "shot")
    a.move("weapon", (t, 0, 0), (t + 0.03, -back, 0.02, OUT), (t + 0.1, 0, 0, EASE))
    a.rot("weapon", (t, 0), (t + 0.03, kick, OUT), (t + 0.1, 0, EASE))
    a.rot("wing_front", (t, 0), (t + 0.03, wing, OUT), (t + 0.1, 0, EASE))
    a.rot("head", (t, 0), (t + 0.03, head, OUT), (t + 0.12, 0, EASE))


def squint(a, t0, t1):
    eyes_shut(a, t0, t1, 0.04, 0.45)


def attacks(rig):
    # A burst of three from the rifle.
    a = rig.animation("run_ak47_attack", Anim(0.4))
    for i in range(3):
        gun_shot(a, 0.02 + 0.12 * i, 0.08, 7, 4, 3)
    a.rot("wing_back", (0, 0), (0.06, 6), (0.3, 4), (0.4, 0))
    squint(a, 0.0, 0.3)

    # The pistol kicks high.
    a = rig.animation("run_glock_attack", Anim(0.32))
    gun_shot(a, 0.02, 0.05, 24, 10, 4)
    a.rot("wing_back", (0, 0), (0.05, 10), (0.24, 0))
    squint(a, 0.0, 0.14)

    # The shotgun shoves the whole bird back, then it racks the pump.
    a = rig.animation("run_shotgun_attack", Anim(0.72))
    a.event(0.02, "shot")
    a.move("weapon", (0, 0, 0), (0.05, -0.2, 0.04, OUT), (0.2, 0, 0), (0.36, 0, 0), (0.44, -0.1, 0, OUT),
           (0.54, 0.02, 0, OUT), (0.62, 0, 0))
    a.rot("weapon", (0, 0), (0.05, 16, OUT), (0.22, 0), (0.44, -4), (0.54, 2), (0.62, 0))
    a.rot("wing_front", (0, 0), (0.05, 12, OUT), (0.22, 0), (0.44, -6), (0.54, 4), (0.62, 0))
    a.rot("wing_back", (0, 0), (0.05, 14, OUT), (0.22, 0), (0.36, 0), (0.44, 20), (0.54, -6), (0.64, 0))
    a.rot("head", (0, 0), (0.05, 10, OUT), (0.24, 0), (0.44, -6), (0.6, 0))
    squint(a, 0.0, 0.2)
    blink(a, 0.5)

    # The knife: raised high behind the head, then one sweeping slash down in front.
    a = rig.animation("run_knife_attack", Anim(0.48))
    a.rot("wing_front", (0, 0), (0.12, -110, OUT), (0.19, 35, IN), (0.28, 28), (0.48, 0))
    a.rot("weapon", (0, 0), (0.12, 190, OUT), (0.19, -55, IN), (0.28, -48), (0.48, 0))
    a.rot("wing_back", (0, 0), (0.12, 20), (0.19, -30, IN), (0.48, 0))
    a.rot("head", (0, 0), (0.12, 8, OUT), (0.19, -12, IN), (0.32, -8), (0.48, 0))
    a.event(0.17, "shot", string="slash")
    squint(a, 0.08, 0.26)


def armed_fail(rig, name):
    """Trips mid-run, flails, and lands on its face."""
    a = rig.animation(f"run_{name}_fail", Anim(1.5))
    a.rot("leg_near_upper", (0, 0), (0.1, -36, OUT), (0.3, -20), (0.5, 20), (0.7, 10))
    a.rot("leg_near_lower", (0, 0), (0.1, -50, OUT), (0.3, -30), (0.6, 0))
    a.rot("leg_far_upper", (0, 0), (0.1, 24, OUT), (0.3, 30), (0.5, 10))
    a.rot("body", (0, 0), (0.1, -18, OUT), (0.3, -26), (0.44, -10, OUT), (0.56, -16))
    a.rot("head", (0, 0), (0.1, 16, OUT), (0.3, 20), (0.44, -14, OUT), (0.56, -6))
    a.scale("body", (0, 1), (0.1, 0.94, 1.06), (0.3, 1), (0.44, 1.16, 0.84, OUT), (0.6, 0.98, 1.02), (0.7, 1))
    a.rot("wing_front", (0, 0), (0.12, -110, OUT), (0.3, -140), (0.44, -40, OUT), (0.6, 10))
    a.rot("wing_back", (0, 0), (0.12, -100, OUT), (0.3, -130), (0.44, -30, OUT), (0.6, 16))
    # The weapon stays in its wing and clatters once on landing.
    a.rot("weapon", (0, 0), (0.12, 30, OUT), (0.4, 10, IN), (0.46, -16, OUT), (0.56, 6), (0.64, 0))
    beak(a, (0, 0), (0.12, 1, OUT), (0.3, 0.6), (0.44, 0, IN))
    look(a, (0, 0, 0), (0.1, 0.02, -0.04), (0.3, 0.03, -0.05), (0.44, 0, 0))
    fall(a, 0.14, back=False, land=0.26)
    dazed(a, 0.72, 1.4)


def add(rig):
    runs(rig)
    pecks(rig)
    attacks(rig)
    for name in WEAPONS:
        armed_fail(rig, name)
