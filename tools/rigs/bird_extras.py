"""The chicks of the feeding mode (the same rig, scaled down by the game), football, and the little
bird that peeks out of the skins button. Chicks never key "IK": the game aims their heads with it."""

from rigkit import Anim, EASE, OUT, IN, LINEAR, POP, SNAP
from bird_parts import (SIDES, blink, eyes_shut, look, beak, breathe, hops, pose, peck, stride, step_events,
                        bounce_body, run_arms, run_head, run_tail)


def chicks(rig):
    # Cheeps up at the world with a little bounce.
    a = rig.animation("small_idle", Anim(1.6))
    a.rot("head", (0, 0), (0.2, 12, OUT), (0.6, 10), (0.8, 0), (1.6, 0))
    beak(a, (0, 0), (0.2, 0), (0.26, 0.9, OUT), (0.34, 0.1), (0.42, 0.9, OUT), (0.5, 0))
    a.cycle("move", "hips", 1.6, [(0, 0), (0, 0.04), (0, 0), (0, 0)], curve=OUT)
    a.cycle("scale", "body", 1.6, [(1, 1), (0.96, 1.05), (1.04, 0.96), (1, 1)])
    a.rot("wing_front", (0, 0), (0.26, -30, OUT), (0.5, 0))
    a.rot("wing_back", (0, 0), (0.28, -26, OUT), (0.52, 0))
    blink(a, 1.1)

    # Little legs, quick steps.
    p = 0.3
    a = rig.animation("small_run", Anim(p))
    stride(a, p, lift=1.2)
    bounce_body(a, p, height=0.07, squash=1.2, lean=-4)
    run_arms(a, p, flap=1.4)
    run_head(a, p)
    run_tail(a, p)
    step_events(a, p)

    # Dips its head into the food.
    a = rig.animation("small_eat", Anim(0.5))
    peck(a, 0, 1.2)
    eyes_shut(a, 0.12, 0.22, 0.04, 1.0)

    # Chews with its eyes shut, swaying with contentment.
    a = rig.animation("small_eat_idle", Anim(1.2))
    beak(a, *[(0.15 * i, 0.5 if i % 2 else 0) for i in range(9)])
    a.cycle("rot", "head", 1.2, [0, 6, 0, -4])
    a.cycle("scale", "body", 1.2, [(1, 1), (1.03, 0.97)] * 2)
    eyes_shut(a, 0.1, 1.0, 0.08, 0.8)

    # Dances: a wing-flapping bounce, and a hop-turn sway.
    a = rig.animation("small_dance1", Anim(0.8))
    a.cycle("move", "hips", 0.8, [(0, 0), (0, 0.12), (0, 0), (0, 0.12)], curve=OUT)
    a.cycle("scale", "body", 0.8, [(1.1, 0.9), (0.94, 1.08)] * 2)
    a.cycle("rot", "wing_front", 0.8, [0, -110] * 2)
    a.cycle("rot", "wing_back", 0.8, [-100, 0] * 2)
    for side in SIDES:
        a.cycle("rot", f"leg_{side}_upper", 0.8, [14, 24] * 2)
        a.cycle("rot", f"leg_{side}_lower", 0.8, [-26, -44] * 2)
    beak(a, (0, 0.2), (0.2, 0.9), (0.4, 0.2), (0.6, 0.9), (0.8, 0.2))

    a = rig.animation("small_dance2", Anim(1.0))
    a.cycle("rot", "body", 1.0, [-12, 12])
    a.cycle("rot", "head", 1.0, [14, -14])
    a.cycle("move", "hips", 1.0, [(0.06, 0), (0, 0.1), (-0.06, 0), (0, 0.1)], curve=EASE)
    a.cycle("rot", "wing_front", 1.0, [-40, -90])
    a.cycle("rot", "wing_back", 1.0, [-90, -40])
    a.cycle("rot", "tail", 1.0, [-20, 10])
    blink(a, 0.45)

    # Fails: sulks with a drooping head; topples onto its bottom and bawls.
    a = rig.animation("small_fail1", Anim(1.6))
    a.rot("head", (0, 0), (0.3, -22, OUT), (1.3, -18), (1.6, 0))
    a.rot("body", (0, 0), (0.3, -6), (1.3, -6), (1.6, 0))
    a.scale("body", (0, 1), (0.3, 1.08, 0.9, OUT), (1.3, 1.04, 0.95), (1.6, 1))
    a.rot("wing_front", (0, 0), (0.3, 20), (1.3, 18), (1.6, 0))
    a.rot("wing_back", (0, 0), (0.3, 16), (1.3, 14), (1.6, 0))
    eyes_shut(a, 0.2, 1.3, 0.1, 0.6)
    a.event(0.3, "fail")

    a = rig.animation("small_fail2", Anim(1.8))
    a.move("hips", (0, 0, 0), (0.1, 0, 0.1, OUT), (0.3, -0.04, -0.22, IN), (0.36, -0.04, -0.18, OUT),
           (0.42, -0.04, -0.22), (1.5, -0.04, -0.22), (1.8, 0, 0))
    a.rot("body", (0, 0), (0.3, 12, IN), (0.4, 6), (1.5, 6), (1.8, 0))
    for side in SIDES:
        a.rot(f"leg_{side}_upper", (0, 0), (0.3, 80, IN), (1.5, 80), (1.8, 0))
        a.rot(f"leg_{side}_lower", (0, 0), (0.3, -10), (1.5, -10), (1.8, 0))
    a.scale("body", (0, 1), (0.3, 1.14, 0.86, OUT), (0.45, 1, 1), (0.7, 1.04, 0.96), (0.9, 1), (1.1, 1.04, 0.96),
            (1.3, 1), (1.8, 1))
    a.rot("head", (0, 0), (0.3, 18, OUT), (0.7, 24), (1.5, 22), (1.8, 0))
    beak(a, (0, 0), (0.4, 1, OUT), (0.7, 0.6), (0.9, 1), (1.1, 0.6), (1.3, 1), (1.6, 0))
    a.rot("wing_front", (0, 0), (0.3, -90, OUT), (0.5, -60), (1.5, -70), (1.8, 0))
    a.rot("wing_back", (0, 0), (0.3, -80, OUT), (0.5, -50), (1.5, -60), (1.8, 0))
    eyes_shut(a, 0.32, 1.5)
    a.event(0.3, "fail")


def football(rig):
    # Ready on its toes.
    a = rig.animation("football_idle", Anim(0.8))
    a.cycle("move", "hips", 0.8, [(0, -0.03), (0, 0.04)] * 2, curve=EASE)
    a.cycle("scale", "body", 0.8, [(1.05, 0.95), (0.98, 1.03)] * 2)
    for side in SIDES:
        a.cycle("rot", f"leg_{side}_upper", 0.8, [14, 4] * 2)
        a.cycle("rot", f"leg_{side}_lower", 0.8, [-26, -8] * 2)
        a.cycle("rot", f"foot_{side}", 0.8, [12, 4] * 2)
    a.rot("body", (0, -6), (0.8, -6))
    a.rot("head", (0, -6), (0.4, -4), (0.8, -6))
    a.rot("wing_front", (0, -30), (0.4, -38), (0.8, -30))
    a.rot("wing_back", (0, -36), (0.4, -28), (0.8, -36))
    look(a, (0, 0.02, -0.02), (0.8, 0.02, -0.02))

    # Kicks: the near leg winds up and strikes forward (right) or heels back (left).
    for name, wind, strike, lean in (("football_kick_right", -50, 85, 10), ("football_kick_left", 50, -80, -18)):
        a = rig.animation(name, Anim(0.7))
        a.rot("leg_near_upper", (0, 0), (0.2, wind, OUT), (0.28, strike, IN), (0.4, strike * 0.9), (0.7, 0))
        a.rot("leg_near_lower", (0, 0), (0.2, -60 if wind < 0 else -20, OUT), (0.28, 0, IN), (0.4, -10), (0.7, 0))
        a.rot("foot_near", (0, 0), (0.2, 10), (0.28, -10), (0.7, 0))
        a.rot("leg_far_upper", (0, 0), (0.2, 10), (0.3, -6), (0.7, 0))
        a.rot("body", (0, 0), (0.2, -lean * 0.5), (0.28, lean, IN), (0.45, lean * 0.8), (0.7, 0, SNAP))
        a.rot("head", (0, 0), (0.2, -8), (0.28, 6), (0.7, 0))
        a.move("hips", (0, 0, 0), (0.2, 0, -0.05), (0.3, 0, 0.06, OUT), (0.45, 0, 0.02), (0.7, 0, 0))
        a.scale("body", (0, 1), (0.2, 1.08, 0.92), (0.3, 0.94, 1.08, OUT), (0.5, 1), (0.7, 1))
        a.rot("wing_front", (0, 0), (0.2, -60), (0.3, -120, OUT), (0.5, -80), (0.7, 0))
        a.rot("wing_back", (0, 0), (0.2, -50), (0.3, -100, OUT), (0.5, -70), (0.7, 0))
        a.rot("tail", (0, 0), (0.28, -28, OUT), (0.7, 0))
        beak(a, (0, 0), (0.28, 0.8, OUT), (0.5, 0.3), (0.7, 0))
        a.event(0.28, "kick")

    # Balancing the ball on its head, wings out, teetering.
    a = rig.animation("football_balance", Anim(1.6))
    a.cycle("rot", "head", 1.6, [8, -8], curve=EASE)
    a.cycle("rot", "body", 1.6, [-5, 5], curve=EASE)
    a.cycle("move", "hips", 1.6, [(-0.04, 0), (0, -0.03), (0.04, 0), (0, -0.03)])
    a.cycle("rot", "wing_front", 1.6, [-90, -60])
    a.cycle("rot", "wing_back", 1.6, [-60, -90])
    a.cycle("rot", "leg_near_upper", 1.6, [0, 16, 0, 0])
    a.cycle("rot", "leg_near_lower", 1.6, [0, -30, 0, 0])
    a.cycle("rot", "leg_far_upper", 1.6, [0, 0, 0, 16])
    a.cycle("rot", "leg_far_lower", 1.6, [0, 0, 0, -30])
    look(a, (0, -0.01, 0.05), (1.6, -0.01, 0.05))


def skins_button(rig):
    """Pops up from below the button's edge and sits there; the alert version wants attention."""
    for suffix, height, excited in (("", 0.0, False), ("_alert", 0.35, True)):
        a = rig.animation(f"birds_appear{suffix}", Anim(0.7))
        a.move("root", (0, 0, -2.4), (0.22, 0, 0.16 + height, OUT), (0.34, 0, -0.06, IN), (0.46, 0, 0.04, OUT),
               (0.56, 0, 0))
        a.scale("body", (0, 0.8, 1.3), (0.22, 0.92, 1.12), (0.34, 1.14, 0.86, OUT), (0.46, 0.97, 1.04),
                (0.56, 1, 1, SNAP))
        a.rot("wing_front", (0, -60), (0.22, -110 if excited else -60), (0.34, 10), (0.5, 0))
        a.rot("wing_back", (0, -50), (0.22, -100 if excited else -50), (0.34, 10), (0.5, 0))
        beak(a, (0, 0), (0.22, 0.8 if excited else 0.3, OUT), (0.46, 0))
        blink(a, 0.5)

    a = rig.animation("birds_idle", Anim(2.4))
    breathe(a, 1.2, count=2)
    a.rot("head", (0, 0), (0.6, 8), (1.2, 8), (1.6, 0), (2.4, 0))
    look(a, (0, 0, 0), (0.5, 0.03, 0.02), (1.2, 0.03, 0.02), (1.5, 0, 0))
    blink(a, 1.9)

    a = rig.animation("birds_idle_alert", Anim(1.0))
    hops(a, [(0, 0.18, 0.26), (0.5, 0.1, 0.2)])
    a.cycle("rot", "wing_front", 1.0, [-140, -100] * 3)
    a.rot("wing_back", (0, 0), (0.1, -40), (0.35, -20), (0.6, -40), (0.85, -20), (1.0, 0))
    a.rot("head", (0, 6), (0.25, 12), (0.5, 4), (0.75, 12), (1.0, 6))
    beak(a, (0, 0), (0.15, 0.9, OUT), (0.3, 0), (0.6, 0), (0.7, 0.9, OUT), (0.85, 0))


def add(rig):
    chicks(rig)
    football(rig)
    skins_button(rig)
