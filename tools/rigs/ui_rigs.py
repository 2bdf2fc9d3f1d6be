"""Rigs drawn from the ui atlas: the tutorial card, the logo, result stars, coin-bar flourishes and
the daily bonus gift."""

import math

from rigkit import Rig, Anim, EASE, OUT, IN, LINEAR, STEP, POP, SNAP
from effect_rigs import burst, burst_slots

# The card's cream window sits this far above its centre (tutorial/card is 380 x 440, the window
# 332 x 300 from the top); pictures are centred in it.
PICTURE_Y = 0.46


def tutorial():
    r = Rig("tutorial")
    r.bone("root")
    r.bone("card", "root")
    r.bone("picture", "card", 0, PICTURE_Y)
    r.bone("hand", "picture", -0.7, 0.0)
    r.slot("card", "card", "card")
    r.slot("picture", "picture")
    r.slot("hand", "hand")
    r.attach("default", "card", "card", "tutorial/card")
    for name, region in (("corn", "tutorial/good_vs_bad"), ("tnt", "tutorial/bomb"), ("worm", "tutorial/worm")):
        r.attach("default", "picture", name, region)
    r.attach("default", "hand", "hand", "hint/hand")

    a = r.animation("appear", Anim(0.5))
    a.scale("card", (0, 0.05), (0.3, 1.08, POP), (0.42, 0.98), (0.5, 1))
    a.rot("card", (0, -10), (0.3, 3, OUT), (0.5, 0))
    a.show("picture", (0, None))

    # Pictures loop on the card once it is in: "appear", then one of these looping.
    def picture(name, shown):
        a = r.animation(name, Anim(2.0))
        a.show("picture", (0, shown))
        return a

    a = picture("corn", "corn")
    a.scale("picture", (0, 1), (1.0, 1), (1.2, 1.04), (1.4, 1), (2.0, 1))

    # The same picture with a hand tapping the good seed.
    a = picture("corn2", "corn")
    a.show("hand", (0, None), (0.4, "hand"))
    a.move("hand", (0.4, 0.5, -0.6), (0.7, 0, 0, OUT), (0.85, 0, -0.08), (1.0, 0, 0, IN), (1.15, 0, -0.08),
           (1.3, 0, 0, IN), (1.8, 0, 0))
    a.scale("hand", (0.4, 0.6), (0.7, 1, OUT), (0.85, 1.04, 0.96), (1.0, 1), (1.15, 1.04, 0.96), (1.3, 1))
    a.tint("hand", (0.4, "ffffff00"), (0.6, "ffffffff"), (1.8, "ffffffff"), (2.0, "ffffff00"))

    # The bomb picture gives a nervous shake every second.
    a = picture("tnt", "tnt")
    a.rot("picture", (0.6, 0), (0.66, -4), (0.72, 4), (0.78, -3), (0.84, 2), (0.9, 0), (1.6, 0), (1.66, -4),
          (1.72, 4), (1.78, -3), (1.84, 2), (1.9, 0))

    a = picture("worm", "worm")
    a.move("picture", (0.4, 0, 0), (0.9, 0, 0.05), (1.4, 0, 0), (2.0, 0, 0))

    a = r.animation("disappear", Anim(0.4))
    a.scale("card", (0, 1), (0.12, 1.08, OUT), (0.4, 0.02, IN))
    a.rot("card", (0, 0), (0.4, 12, IN))
    return r


def logo():
    r = Rig("logo")
    r.bone("root")
    r.bone("logo", "root")
    r.slot("logo", "logo", "logo")
    r.attach("default", "logo", "logo", "logo")
    r.event("shot")
    # Drops in from above and lands with a squash.
    a = r.animation("appear", Anim(0.8))
    a.move("logo", (0, 0, 4), (0.36, 0, 0, IN), (0.46, 0, 0.25, OUT), (0.56, 0, 0, IN), (0.8, 0, 0))
    a.scale("logo", (0, 0.9, 1.15), (0.36, 0.95, 1.08), (0.4, 1.12, 0.82, OUT), (0.56, 0.98, 1.03),
            (0.62, 1.04, 0.96), (0.8, 1))
    a.event(0.36, "shot")
    # Idle: a hop with anticipation every loop; "shot" marks the landing (a thump, a puff of stars).
    a = r.animation("idle", Anim(2.4))
    a.move("logo", (0, 0, 0), (1.4, 0, 0), (1.52, 0, -0.05, OUT), (1.76, 0, 0.4, OUT), (2.0, 0, 0, IN),
           (2.4, 0, 0))
    a.scale("logo", (0, 1), (1.4, 1), (1.52, 1.06, 0.9, OUT), (1.62, 0.96, 1.08, OUT), (1.76, 0.99, 1.02),
            (2.0, 0.97, 1.05, IN), (2.06, 1.08, 0.9, OUT), (2.2, 0.98, 1.02), (2.4, 1))
    a.rot("logo", (0, 0), (0.6, 1.5), (1.2, -1.5), (1.4, 0), (2.4, 0))
    a.event(2.0, "shot")
    return r


def stars():
    r = Rig("stars")
    r.bone("root")
    r.bone("glow", "root")
    r.bone("star", "root")
    r.slot("glow", "glow", None, None, "additive")
    r.slot("star", "star", "empty")
    r.attach("default", "glow", "glow", "stars/glow")
    for name in ("earned", "empty", "gold"):
        r.attach("default", "star", name, "stars/" + name)
    # The still states: a white star, a dark (missed) star.
    for name, shown in (("white", "earned"), ("black", "empty")):
        a = r.animation(name, Anim(0.1))
        a.show("star", (0, shown))
        a.show("glow", (0, None))
    # Earned: the gold star slams in, spinning, with a glow that blooms and fades.
    a = r.animation("appear", Anim(0.9))
    a.show("star", (0, "gold"))
    a.scale("star", (0, 2.2), (0.22, 0.85, IN), (0.34, 1.12, OUT), (0.46, 0.96), (0.56, 1))
    a.rot("star", (0, -70), (0.22, 6, OUT), (0.34, -3), (0.46, 0))
    a.tint("star", (0, "ffffff00"), (0.12, "ffffffff"))
    a.show("glow", (0, None), (0.2, "glow"), (0.9, None))
    a.scale("glow", (0.2, 0.3), (0.4, 1.3, OUT), (0.9, 1.6))
    a.tint("glow", (0.2, "ffffffff"), (0.5, "ffffffc0"), (0.9, "ffffff00", IN))
    a.rot("glow", (0.2, 0), (0.9, 40))
    return r


def coinbar():
    """Coins fly up into the bar's coin (the rig's origin), each landing with a pulse."""
    r = Rig("coinbar")
    r.bone("root")
    r.bone("icon", "root")
    r.bone("flash", "root")
    for i in range(10):
        r.bone(f"coin{i}", "root")
        r.slot(f"coin{i}", f"coin{i}")
        r.attach("default", f"coin{i}", "coin", "coin")
    r.slot("flash", "flash", None, None, "additive")
    r.attach("default", "flash", "flash", "fx/firework_spark")
    r.slot("icon", "icon")
    r.attach("default", "icon", "coin", "coin")
    for name, count in (("PlusOne", 1), ("PlusThree", 3), ("PlusFive", 5), ("PlusTen", 10)):
        gap = 0.08 if count < 10 else 0.06
        flight = 0.42
        end = gap * (count - 1) + flight + 0.4
        a = r.animation(name, Anim(end))
        icon = [(0, 1)]
        for i in range(count):
            t = gap * i
            land = t + flight
            # Fanned start points below and to the right, so the coins arc in from the play area.
            sx, sy = 0.9 + 0.5 * math.sin(i * 2.1), -1.6 - 0.4 * math.cos(i * 1.7)
            a.show(f"coin{i}", (0, None), (t, "coin"), (land, None))
            a.move(f"coin{i}", (t, sx, sy), (t + flight * 0.5, sx * 0.7, sy * 0.2, OUT), (land, 0, 0, IN))
            a.scale(f"coin{i}", (t, 0.3), (t + flight * 0.3, 1.2, OUT), (land, 0.8, IN))
            icon += [(land, 1), (land + 0.05, 1.3, OUT), (land + 0.18, 1)]
        a.show("icon", (0, "coin"), (end, None))
        a.scale("icon", *_forward(icon))
        last = gap * (count - 1) + flight
        a.show("flash", (0, None), (last, "flash"), (last + 0.35, None))
        a.scale("flash", (last, 0.3), (last + 0.15, 1.2 + 0.05 * count, OUT), (last + 0.35, 0.6))
        a.tint("flash", (last, "ffffffff"), (last + 0.35, "ffffff00", IN))
        a.rot("flash", (last, 0), (last + 0.35, 60))
    return r


def _forward(keys):
    """Drops keys that would go back in time where pulses overlap: the later pulse takes over."""
    out = []
    for k in keys:
        while out and out[-1][0] > k[0]:
            out.pop()
        out.append(k)
    return out


def daily_bonus():
    r = Rig("dailybonus")
    r.bone("root")
    r.bone("glow", "root", 0, 0.1)
    r.slot("glow", "glow", None, None, "additive")
    r.attach("default", "glow", "glow", "stars/glow")
    confetti = ["confetti/" + n for n in ("star", "circle", "rect", "triangle", "diamond", "curl")]
    burst_slots(r, "root", "bit", 10, confetti)
    r.bone("gift", "root")
    r.slot("gift", "gift", "gift")
    r.attach("default", "gift", "gift", "daily/gift")
    # Drops in, lands with a squash, shakes with excitement twice, jumps and bursts open.
    a = r.animation("daily_bonus", Anim(2.4))
    a.move("gift", (0, 0, 3), (0.3, 0, 0, IN), (0.42, 0, 0.2, OUT), (0.52, 0, 0, IN), (1.3, 0, 0),
           (1.4, 0, -0.06, OUT), (1.6, 0, 0.5, OUT))
    a.scale("gift", (0, 0.9, 1.15), (0.3, 0.95, 1.06), (0.34, 1.2, 0.8, OUT), (0.44, 0.96, 1.05), (0.52, 1.06, 0.95),
            (0.62, 1), (1.3, 1), (1.4, 1.15, 0.85, OUT), (1.5, 0.9, 1.15, OUT), (1.64, 1.5, 1.5, IN))
    a.rot("gift", (0.62, 0), (0.7, -10), (0.78, 10), (0.86, -8), (0.94, 0), (1.0, 0), (1.08, -12), (1.16, 12),
          (1.24, -8), (1.3, 0))
    a.tint("gift", (1.5, "ffffffff"), (1.64, "ffffff00"))
    a.show("gift", (0, "gift"), (1.64, None))
    a.show("glow", (0, None), (1.6, "glow"), (2.4, None))
    a.scale("glow", (1.6, 0.2), (1.8, 1.6, OUT), (2.4, 2.0))
    a.tint("glow", (1.6, "ffffffff"), (2.0, "ffffffc0"), (2.4, "ffffff00", IN))
    a.rot("glow", (1.6, 0), (2.4, 45))
    burst(r, a, [(confetti[i % 6], 10 + 36 * i, 1.6 + 0.3 * (i % 3), 1.6, 0.8, 200 * (1 - 2 * (i % 2)), 1.2)
                 for i in range(10)], "bit")
    return r


def make():
    return [tutorial(), logo(), stars(), coinbar(), daily_bonus()]
