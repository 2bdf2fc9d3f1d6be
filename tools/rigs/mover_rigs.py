"""Rigs of the hulled and the moving fruits: the pip whose skin tells its type, the durian's bomb
and timer dial (drawn from the movers atlas), and the blast that takes the hull off (level atlas)."""

import math

from effect_rigs import burst, burst_slots
from rigkit import Rig, Anim, EASE, OUT, IN, LINEAR, POP

PIP_SKINS = ["normal", "normal1", "normal2", "normal3", "bad", "tnt", "color", "space", "ice", "aim", "empty"]
# Shape animations, named after the seed width in degrees they fill: x, y stretch of the pip.
SHAPES = {"24": (1.5, 1.25), "20": (1.3, 1.15), "18": (1.2, 1.1), "15": (1.0, 1.0)}


def pip():
    r = Rig("pip")
    r.bone("root")
    r.bone("body", "root")
    r.slot("seed", "body", "seed")
    r.attach("default", "seed", "seed", "pips/normal")
    for skin in PIP_SKINS:
        r.attach(skin, "seed", "seed", "pips/" + skin)
    for name, (sx, sy) in SHAPES.items():
        # The pip fills its share of the circle and breathes a little.
        a = r.animation(name, Anim(2.0))
        a.cycle("scale", "body", 2.0, [(sx, sy), (sx * 1.03, sy * 0.98)])
    return r


def bomb():
    r = Rig("durian_bomb")
    r.bone("root")
    r.bone("bomb", "root")
    r.bone("spark", "bomb", 0.32, 0.34)
    r.slot("bomb", "bomb", "bomb")
    r.slot("spark", "spark", "spark", blend="additive")
    r.attach("default", "bomb", "bomb", "durian/bomb")
    r.attach("default", "spark", "spark", "durian/spark")
    # Calm at first; the more detonators are pressed, the faster it shakes and the redder it glows.
    for level, (period, swing, swell, glow) in enumerate(
            ((1.6, 3, 1.02, "ffffffff"), (1.0, 5, 1.04, "ffe0e0ff"), (0.6, 8, 1.07, "ffb0b0ff"),
             (0.3, 11, 1.1, "ff8080ff")), 1):
        a = r.animation(f"bomb_idle{level}", Anim(period))
        a.cycle("rot", "bomb", period, [0, swing, 0, -swing])
        a.cycle("scale", "bomb", period, [(1, 1), (swell, 2 - swell)] * 2)
        a.cycle("scale", "spark", period, [(0.7, 0.7), (1.2, 1.2)] * 2, curve=LINEAR)
        a.cycle("rot", "spark", period, [0, 45, 90, 135])
        a.tint("bomb", (0, "ffffffff"), (period / 2, glow), (period, "ffffffff"))
    return r


def timer():
    r = Rig("durian_timer")
    r.bone("root")
    r.bone("face", "root")
    r.bone("hand", "face", 0, -0.02)
    r.slot("face", "face", "face")
    r.slot("hand", "hand", "hand")
    r.attach("default", "face", "face", "durian/dial")
    r.attach("default", "hand", "hand", "durian/hand", y=0.13)
    # One second is one whole round: the fruit freezes the dial at the fraction pressed.
    a = r.animation("timer_ide", Anim(1.0))
    a.rot("hand", (0, 0), (0.25, -90), (0.5, -180), (0.75, -270), (1.0, -360), curve=LINEAR)
    return r


def shell_pieces(a, count, prefix):
    """Bits of green rind thrown out, tumbling and fading."""
    for i in range(count):
        angle = math.radians(22 + 360 * i / count)
        dx, dy = math.cos(angle) * 1.7, math.sin(angle) * 1.7
        a.show(f"{prefix}{i}", (0, f"fx/debris_dark"), (0.75, None))
        a.move(f"{prefix}{i}", (0, 0, 0), (0.75, dx, dy - 0.4, OUT))
        a.rot(f"{prefix}{i}", (0, 0), (0.75, 300 if i % 2 else -300))
        a.scale(f"{prefix}{i}", (0, 0.6), (0.2, 1.3, OUT), (0.75, 1.0))
        a.tint(f"{prefix}{i}", (0, "a8c04aff"), (0.45, "a8c04aff"), (0.75, "a8c04a00", IN))


def blast():
    r = Rig("durian_blast")
    r.bone("root")
    burst_slots(r, "root", "smoke", 5, ["fx/smoke"])
    burst_slots(r, "root", "shell", 8, ["fx/debris_dark"])
    burst_slots(r, "root", "spark", 6, ["fx/spark"], "additive")
    a = r.animation("explode", Anim(1.2))
    burst(r, a, [("fx/smoke", 36 + 72 * i, 0.9, 0.04 * i, 0.8, 30 - 15 * i, 1.2) for i in range(5)], "smoke")
    shell_pieces(a, 8, "shell")
    burst(r, a, [("fx/spark", 60 * i, 1.3, 0.0, 0.4, 180, 1.3) for i in range(6)], "spark")
    return r


def make():
    return [pip(), bomb(), timer(), blast()]
