"""Show pieces on the menus: idles, armed idles, dances and the results' sad faces, the shop,
the daily bonus and the photo poses. All of them loop: each timeline ends where it starts."""

from rigkit import Anim, EASE, OUT, IN, LINEAR, STEP, POP, SNAP
from bird_parts import SIDES, blink, eyes_shut, look, beak, breathe, hops, pose, peck
import bird_extras


def idles(rig):
    a = rig.animation("idle1", Anim(2.4))
    breathe(a, 1.2, count=2)
    a.rot("head", (0, 0), (0.6, 4), (1.4, -3), (2.4, 0))
    a.rot("wing_front", (0, 0), (1.2, 4), (2.4, 0))
    a.rot("tail", (0, 0), (0.8, -6), (1.6, 3), (2.4, 0))
    look(a, (0, 0, 0), (0.9, 0, 0), (1.0, 0.03, 0.01), (1.8, 0.03, 0.01), (1.9, 0, 0))
    blink(a, 1.5)

    # Looks up, looks down at its feet, then a happy little hop.
    a = rig.animation("idle2", Anim(3.0))
    a.rot("head", (0, 0), (0.35, 12, OUT), (0.9, 10), (1.15, -10, OUT), (1.6, -8), (1.8, 0))
    look(a, (0, 0, 0), (0.3, 0.02, 0.04, OUT), (0.9, 0.02, 0.04), (1.1, 0.01, -0.04, OUT), (1.6, 0.01, -0.04),
         (1.8, 0, 0))
    a.rot("tail", (0, 0), (0.4, -8), (1.2, 4), (1.8, 0), (2.2, -16, OUT), (2.6, 4), (3.0, 0))
    hops(a, [(1.8, 0.3, 0.34)])
    a.rot("wing_front", (0, 0), (1.8, 0), (1.96, -50, OUT), (2.1, -10), (2.3, 0))
    a.rot("wing_back", (0, 0), (1.8, 0), (1.98, -44, OUT), (2.12, -8), (2.3, 0))
    blink(a, 0.7)
    blink(a, 2.6)


def armed_idles(rig):
    # Rifle: shoulders it, sights along it, lowers it again.
    a = rig.animation("idle_ak47", Anim(2.8))
    breathe(a, 1.4, count=2)
    pose(a, "wing_front", "rot", 1.0, -14, 1.8, 0.25)
    pose(a, "weapon", "rot", 1.0, 12, 1.8, 0.25)
    pose(a, "head", "rot", 1.0, -6, 1.8, 0.25)
    eyes_shut(a, 1.05, 1.7, 0.06, 0.45)
    blink(a, 2.3)

    # Pistol: spins it round on its wing and catches it.
    a = rig.animation("idle_glock", Anim(2.4))
    breathe(a, 1.2, count=2)
    a.rot("weapon", (0, 0), (0.8, 0), (0.9, 30, IN), (1.3, 360, LINEAR), (1.45, 370, OUT), (1.6, 360))
    a.rot("wing_front", (0, 0), (0.8, 0), (0.9, 10), (1.3, -10), (1.45, 8, OUT), (1.7, 0))
    a.rot("head", (0, 0), (0.8, -4), (1.3, -8), (1.6, 4, OUT), (2.4, 0))
    blink(a, 1.9)

    # Shotgun: racks the pump with a nod.
    a = rig.animation("idle_shotgun", Anim(2.4))
    breathe(a, 1.2, count=2)
    a.move("weapon", (0, 0, 0), (1.0, 0, 0), (1.1, -0.14, 0.02, OUT), (1.22, 0.03, 0, OUT), (1.34, 0, 0))
    a.rot("weapon", (0, 0), (1.0, 0), (1.1, 6), (1.34, 0))
    a.rot("wing_back", (0, 0), (1.0, 0), (1.1, 22, OUT), (1.22, -8), (1.4, 0))
    a.rot("head", (0, 0), (1.0, 0), (1.12, -12, OUT), (1.3, 2), (1.6, 0))
    blink(a, 0.4)

    # Knife: flips it in the air, follows it with its eyes and catches it.
    a = rig.animation("idle_knife", Anim(2.4))
    breathe(a, 1.2, count=2)
    a.move("weapon", (0, 0, 0), (0.7, 0, 0), (0.78, 0, -0.06), (1.1, 0.1, 0.9, OUT), (1.42, 0, 0, IN),
           (1.48, 0, -0.05, OUT), (1.56, 0, 0))
    a.rot("weapon", (0, 0), (0.78, 0), (1.42, 360, LINEAR))
    a.rot("wing_front", (0, 0), (0.7, 0), (0.78, 12), (0.86, -30, OUT), (1.38, -14), (1.46, 8, OUT), (1.6, 0))
    a.rot("head", (0, 0), (0.78, 0), (1.1, 16, OUT), (1.42, -4, IN), (1.7, 0))
    look(a, (0, 0, 0), (0.8, 0, 0), (1.1, -0.03, 0.05), (1.42, 0, -0.02), (1.7, 0, 0))
    blink(a, 2.0)


def dances(rig):
    # 1: bounce on the beat, wings up in turn.
    a = rig.animation("dance1", Anim(1.0))
    a.cycle("move", "hips", 1.0, [(0, 0), (0, -0.07), (0, 0.08), (0, -0.07)], curve=EASE)
    a.cycle("scale", "body", 1.0, [(1, 1), (1.08, 0.9), (0.95, 1.06), (1.08, 0.9)])
    a.cycle("rot", "wing_front", 1.0, [0, -105, -20, 10])
    a.cycle("rot", "wing_back", 1.0, [0, 10, -20, -95])
    a.cycle("rot", "head", 1.0, [0, 8, 0, -8])
    a.cycle("rot", "tail", 1.0, [0, -16, 0, -16])
    for side in SIDES:
        a.cycle("rot", f"leg_{side}_upper", 1.0, [0, 16, 0, 16])
        a.cycle("rot", f"leg_{side}_lower", 1.0, [0, -30, 0, -30])
        a.cycle("rot", f"foot_{side}", 1.0, [0, 14, 0, 14])
    beak(a, (0, 0.3), (0.5, 0.6), (1.0, 0.3))
    blink(a, 0.62)

    # 2: sways side to side with stepping feet (also the shop's celebration).
    a = rig.animation("dance2", Anim(1.2))
    a.cycle("move", "hips", 1.2, [(0.14, 0), (0, -0.07), (-0.14, 0), (0, -0.07)])
    a.cycle("rot", "body", 1.2, [-14, 0, 14, 0])
    a.cycle("rot", "head", 1.2, [18, 0, -18, 0])
    a.cycle("rot", "wing_front", 1.2, [-100, -30, 20, -30])
    a.cycle("rot", "wing_back", 1.2, [20, -30, -100, -30])
    a.cycle("rot", "tail", 1.2, [10, -6, -10, -6])
    a.cycle("rot", "leg_near_upper", 1.2, [0, 24, 0, 0])
    a.cycle("rot", "leg_near_lower", 1.2, [0, -44, 0, 0])
    a.cycle("rot", "leg_far_upper", 1.2, [0, 0, 0, 24])
    a.cycle("rot", "leg_far_lower", 1.2, [0, 0, 0, -44])
    look(a, (0, 0.02, 0), (0.6, -0.02, 0), (1.2, 0.02, 0))
    beak(a, (0, 0.4), (1.2, 0.4))

    # 3: crouch, a back flip, and a ta-da.
    a = rig.animation("dance3", Anim(1.6))
    a.move("hips", (0, 0, 0), (0.2, 0, -0.1, OUT), (0.55, 0, 1.1, OUT), (0.9, 0, 0, IN), (0.97, 0, -0.08, OUT),
           (1.1, 0, 0), (1.6, 0, 0))
    a.rot("hips", (0, 0), (0.26, 0), (0.9, 360, EASE), (1.6, 360))
    a.scale("body", (0, 1), (0.2, 1.12, 0.86), (0.28, 0.88, 1.16, OUT), (0.55, 1, 1), (0.9, 0.95, 1.06),
            (0.97, 1.14, 0.84, OUT), (1.12, 0.97, 1.03, SNAP), (1.6, 1))
    a.rot("wing_front", (0, 0), (0.2, 20), (0.3, -110, OUT), (0.7, -60), (0.9, -20), (1.05, -130, POP),
          (1.4, -120), (1.6, 0))
    a.rot("wing_back", (0, 0), (0.2, 20), (0.3, -100, OUT), (0.7, -50), (0.9, -20), (1.05, -120, POP),
          (1.4, -110), (1.6, 0))
    for side in SIDES:
        a.rot(f"leg_{side}_upper", (0, 0), (0.2, 22), (0.3, -10), (0.55, 40), (0.9, 0), (0.97, 18), (1.1, 0))
        a.rot(f"leg_{side}_lower", (0, 0), (0.2, -40), (0.3, 0), (0.55, -70), (0.9, 0), (0.97, -30), (1.1, 0))
    beak(a, (0, 0), (0.3, 0.5), (0.9, 0.3), (1.05, 1, OUT), (1.4, 0.8), (1.6, 0))
    eyes_shut(a, 0.3, 0.8, 0.06, 1.0)

    # 4: can-can kicks, wings on its hips.
    a = rig.animation("dance4", Anim(1.0))
    a.cycle("rot", "leg_near_upper", 1.0, [0, 75, 0, 0])
    a.cycle("rot", "leg_near_lower", 1.0, [0, 6, 0, 0])
    a.cycle("rot", "leg_far_upper", 1.0, [0, 0, 0, 75])
    a.cycle("rot", "leg_far_lower", 1.0, [0, 0, 0, 6])
    a.cycle("move", "hips", 1.0, [(0, 0), (0, 0.1), (0, 0), (0, 0.1)])
    a.cycle("rot", "body", 1.0, [0, 10, 0, 10])
    a.cycle("rot", "head", 1.0, [0, -12, 0, -12])
    a.cycle("scale", "body", 1.0, [(1.06, 0.94), (0.97, 1.04), (1.06, 0.94), (0.97, 1.04)])
    a.rot("wing_front", (0, 40), (1.0, 40))
    a.rot("wing_back", (0, 36), (1.0, 36))
    a.cycle("rot", "tail", 1.0, [0, -20, 0, -20])
    beak(a, (0, 0.2), (0.25, 0.8), (0.5, 0.2), (0.75, 0.8), (1.0, 0.2))

    # 5: the chicken dance: flapping, pecking the air on the beat.
    a = rig.animation("dance5", Anim(0.8))
    a.cycle("rot", "wing_front", 0.8, [-70, 10] * 2)
    a.cycle("rot", "wing_back", 0.8, [10, -70] * 2)
    a.cycle("rot", "head", 0.8, [0, -16, 0, 8])
    a.cycle("move", "head", 0.8, [(0, 0), (0.06, -0.03), (0, 0), (-0.03, 0.02)])
    a.cycle("rot", "tail", 0.8, [-14, 10] * 4)
    a.cycle("move", "hips", 0.8, [(0, 0), (0, -0.06)] * 2)
    a.cycle("scale", "body", 0.8, [(1, 1), (1.06, 0.93)] * 2)
    for side in SIDES:
        a.cycle("rot", f"leg_{side}_upper", 0.8, [0, 14] * 2)
        a.cycle("rot", f"leg_{side}_lower", 0.8, [0, -26] * 2)
    beak(a, (0, 0), (0.2, 0.9), (0.4, 0), (0.8, 0))


def results_fails(rig):
    # 1: a long sigh, head hung.
    a = rig.animation("fail1", Anim(2.4))
    a.rot("head", (0, -16), (0.8, -12), (1.2, -24, OUT), (2.4, -16))
    a.rot("body", (0, -4), (0.8, 0), (1.2, -8, OUT), (2.4, -4))
    a.scale("body", (0, 1.03, 0.97), (0.8, 0.97, 1.05), (1.2, 1.08, 0.9, OUT), (2.4, 1.03, 0.97))
    a.move("hips", (0, 0, -0.02), (0.8, 0, 0.02), (1.2, 0, -0.05, OUT), (2.4, 0, -0.02))
    a.rot("wing_front", (0, 14), (0.8, 6), (1.2, 20), (2.4, 14))
    a.rot("wing_back", (0, 12), (0.8, 4), (1.2, 18), (2.4, 12))
    a.rot("tail", (0, 14), (1.2, 22), (2.4, 14))
    beak(a, (0, 0), (0.9, 0), (1.1, 0.6), (1.5, 0))
    look(a, (0, 0, -0.04), (2.4, 0, -0.04))
    for side in SIDES:
        a.show(f"eyelid_{side}", (0, "eyelid"))
        a.scale(f"eyelid_{side}", (0, 1, 0.5), (0.8, 1, 0.4), (1.2, 1, 0.7), (2.4, 1, 0.5))
    a.event(1.2, "fail")

    # 2: shakes its head, eyes shut, wings limp.
    a = rig.animation("fail2", Anim(1.6))
    a.rot("head", (0, 0), (0.15, 14), (0.35, -14), (0.55, 12), (0.75, -10), (0.95, 6), (1.15, 0), (1.6, 0))
    a.rot("body", (0, 0), (0.35, -4), (0.75, 4), (1.15, 0), (1.6, 0))
    a.rot("wing_front", (0, 20), (1.6, 20))
    a.rot("wing_back", (0, 18), (1.6, 18))
    eyes_shut(a, 0.05, 1.1)
    a.scale("body", (0, 1), (1.15, 1), (1.3, 1.08, 0.92, OUT), (1.6, 1))
    a.event(1.3, "fail")

    # 3: sits down hard and sobs behind its wing.
    a = rig.animation("fail3", Anim(2.0))
    a.move("hips", (0, 0, -0.2), (2.0, 0, -0.2))
    for side in SIDES:
        a.rot(f"leg_{side}_upper", (0, 70), (2.0, 70))
        a.rot(f"leg_{side}_lower", (0, -20), (2.0, -20))
        a.rot(f"foot_{side}", (0, -10), (2.0, -10))
    a.rot("wing_front", (0, -180), (2.0, -180))
    a.rot("wing_back", (0, 30), (2.0, 30))
    a.rot("head", (0, -16), (2.0, -16))
    a.cycle("scale", "body", 2.0, [(1, 1), (1.05, 0.94)] * 8, curve=OUT)
    a.cycle("rot", "tail", 2.0, [16, 24] * 4, curve=OUT)
    for side in SIDES:
        a.show(f"eyelid_{side}", (0, "eyelid"))
    beak(a, (0, 0.4), (0.25, 0.9), (0.5, 0.4), (1.0, 0.9), (1.5, 0.4), (2.0, 0.4))
    a.event(0.25, "fail")

    # 4: stamps its feet in a huff.
    a = rig.animation("fail4", Anim(1.0))
    a.cycle("rot", "leg_near_upper", 1.0, [0, 30, 0, 0], curve=IN)
    a.cycle("rot", "leg_near_lower", 1.0, [0, -50, 0, 0], curve=IN)
    a.cycle("rot", "leg_far_upper", 1.0, [0, 0, 0, 30], curve=IN)
    a.cycle("rot", "leg_far_lower", 1.0, [0, 0, 0, -50], curve=IN)
    a.cycle("move", "hips", 1.0, [(0, -0.05), (0, 0.04), (0, -0.05), (0, 0.04)], curve=IN)
    a.cycle("scale", "body", 1.0, [(1.1, 0.9), (1, 1), (1.1, 0.9), (1, 1)], curve=IN)
    a.cycle("rot", "wing_front", 1.0, [-20, -70, -20, -70])
    a.cycle("rot", "wing_back", 1.0, [-70, -20, -70, -20])
    a.rot("head", (0, -12), (0.5, -8), (1.0, -12))
    a.cycle("rot", "tail", 1.0, [-30, -10] * 2)
    beak(a, (0, 0.8), (0.25, 0.2), (0.5, 0.8), (0.75, 0.2), (1.0, 0.8))
    for side in SIDES:
        a.show(f"eyelid_{side}", (0, "eyelid"))
        a.scale(f"eyelid_{side}", (0, 1, 0.4), (1.0, 1, 0.4))
    a.event(0, "fail")
    a.event(0, "step")
    a.event(0.5, "step")

    # 5: dizzy, swaying in circles on wobbly knees.
    a = rig.animation("fail5", Anim(2.0))
    a.cycle("move", "hips", 2.0, [(0.08, 0), (0, -0.06), (-0.08, 0), (0, -0.03)])
    a.cycle("rot", "body", 2.0, [-8, 0, 8, 0])
    a.cycle("rot", "head", 2.0, [12, 0, -12, 0], 1)
    circle = [(0.04, 0), (0, 0.04), (-0.04, 0), (0, -0.04)] * 2
    a.cycle("move", "pupil_near", 2.0, circle)
    a.cycle("move", "pupil_far", 2.0, circle, 2)
    a.cycle("rot", "wing_front", 2.0, [10, -30, 20, -40])
    a.cycle("rot", "wing_back", 2.0, [-30, 10, -40, 20])
    for side in SIDES:
        a.cycle("rot", f"leg_{side}_upper", 2.0, [10, 22, 10, 22])
        a.cycle("rot", f"leg_{side}_lower", 2.0, [-20, -40, -20, -40])
        a.cycle("rot", f"foot_{side}", 2.0, [10, 18, 10, 18])
    beak(a, (0, 0.3), (2.0, 0.3))
    a.event(0.5, "fail")


def shop_and_bonus(rig):
    # Shop: admires itself, chest out, with a pleased little hop.
    a = rig.animation("shop", Anim(2.2))
    pose(a, "body", "scale", 0.3, (0.97, 1.05), 0.9, 0.2)
    a.rot("head", (0, 0), (0.3, 10, OUT), (0.9, 8), (1.1, 0))
    pose(a, "wing_front", "rot", 0.3, 50, 0.9, 0.2)
    a.rot("tail", (0, 0), (0.3, -20, OUT), (0.9, -16), (1.1, 0), (1.6, -18, OUT), (2.0, 0))
    hops(a, [(1.2, 0.22, 0.3)])
    eyes_shut(a, 0.32, 0.86, 0.06, 1.0)
    beak(a, (0, 0), (1.4, 0), (1.5, 0.6, OUT), (1.8, 0))
    blink(a, 1.95)

    # Bonus: waits eagerly, bouncing and looking up at the gift.
    a = rig.animation("bonus_idle", Anim(1.2))
    a.cycle("move", "hips", 1.2, [(0, 0), (0, 0.08), (0, 0), (0, 0.08)], curve=OUT)
    a.cycle("scale", "body", 1.2, [(1.06, 0.94), (0.97, 1.05), (1.06, 0.94), (0.97, 1.05)])
    a.rot("head", (0, 14), (0.6, 10), (1.2, 14))
    look(a, (0, 0.01, 0.05), (1.2, 0.01, 0.05))
    a.cycle("rot", "wing_front", 1.2, [0, -40] * 3, curve=EASE)
    a.cycle("rot", "wing_back", 1.2, [-36, 0] * 3)
    a.cycle("rot", "tail", 1.2, [-18, 0] * 2)
    beak(a, (0, 0.2), (0.6, 0.6), (1.2, 0.2))

    # Bonus: three quick pecks at the prize and a happy chew.
    a = rig.animation("bonus_eat", Anim(1.6))
    peck(a, 0)
    peck(a, 0.36, 0.8)
    peck(a, 0.72, 1.1)
    a.rot("head", (1.08, 0), (1.2, 10, OUT), (1.3, 6), (1.4, 10), (1.6, 0))
    beak(a, (1.08, 0), (1.16, 0.5), (1.24, 0), (1.32, 0.5), (1.4, 0))
    eyes_shut(a, 1.12, 1.46, 0.05, 1.0)


def photos(rig):
    # 1: waves hello.
    a = rig.animation("photo1", Anim(1.6))
    a.cycle("rot", "wing_front", 1.6, [-110, -75] * 4)
    a.rot("head", (0, 8), (0.8, 5), (1.6, 8))
    a.rot("body", (0, 4), (1.6, 4))
    breathe(a, 1.6)
    beak(a, (0, 0.6), (1.6, 0.6))

    # 2: a wink and a wing thrust forward.
    a = rig.animation("photo2", Anim(2.0))
    a.rot("wing_front", (0, 70), (1.0, 76), (2.0, 70))
    a.rot("body", (0, 6), (2.0, 6))
    a.rot("head", (0, -8), (1.0, -6), (2.0, -8))
    a.show("eyelid_near", (0, "eyelid"))
    a.scale("eyelid_near", (0, 1, 1), (2.0, 1, 1))
    look(a, (0, 0.03, 0), (2.0, 0.03, 0))
    breathe(a, 2.0)
    beak(a, (0, 0.3), (2.0, 0.3))

    # 3: proud flex, both wings up, chin high.
    a = rig.animation("photo3", Anim(1.6))
    a.rot("wing_front", (0, -100), (0.8, -106), (1.6, -100))
    a.rot("wing_back", (0, -96), (0.8, -102), (1.6, -96))
    a.rot("head", (0, 14), (1.6, 14))
    a.scale("body", (0, 0.96, 1.06), (0.8, 0.98, 1.08), (1.6, 0.96, 1.06))
    a.rot("tail", (0, -20), (1.6, -20))
    look(a, (0, 0.03, 0.02), (1.6, 0.03, 0.02))


def add(rig):
    idles(rig)
    armed_idles(rig)
    dances(rig)
    results_fails(rig)
    shop_and_bonus(rig)
    photos(rig)
    bird_extras.add(rig)
