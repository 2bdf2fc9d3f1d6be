"""The bird's bones, slots and skins, placed from the art's own setup pose (content/art/bird-rig.json)
so the rig and the drawings always meet at the same joints."""

import json
import os

from rigkit import Rig

# Where each part sits, back to front, as the art lays it out; eyelids ride over each eye and the
# weapon is drawn just after the front wing.
SLOT_BONES = {
    "tail": "tail", "wing_back": "wing_back",
    "leg_far_upper": "leg_far_upper", "leg_far_lower": "leg_far_lower", "foot_far": "foot_far",
    "body": "body", "belly": "body",
    "leg_near_upper": "leg_near_upper", "leg_near_lower": "leg_near_lower", "foot_near": "foot_near",
    "head": "head", "eye_far_white": "eye_far", "eye_far_pupil": "pupil_far",
    "beak_lower": "jaw", "beak_upper": "beak",
    "eye_near_white": "eye_near", "eye_near_pupil": "pupil_near",
    "crest": "crest", "wing_front": "wing_front",
}
# The bones that hold the gun; attacks move only these (and what hangs from them) so they layer
# over a run that keys the rest.
UPPER_BODY = ["wing_front", "wing_back", "weapon", "head"]


def load_setup(root):
    with open(os.path.join(root, "content", "art", "bird-rig.json")) as f:
        art = json.load(f)
    slots = sorted(art["slots"], key=lambda s: s["order"])
    return {s["slot"]: s for s in slots}, slots, art["weaponSlot"]


def load_skins(root):
    with open(os.path.join(root, "content", "skins.json")) as f:
        return json.load(f)


def build_skeleton(root):
    art, ordered, weapon = load_setup(root)
    rig = Rig("bird")
    world = {}

    def bone(name, parent, at, scale=1):
        # Setup has no rotations, so a child's place is its offset over the parent's scale.
        px, py, ps = world[parent] if parent else (0, 0, 1)
        rig.bone(name, parent, (at[0] - px) / ps, (at[1] - py) / ps, sx=scale / ps, sy=scale / ps)
        world[name] = (at[0], at[1], scale)

    def pos(slot):
        return art[slot]["x"], art[slot]["y"]

    near_hip, far_hip = pos("leg_near_upper"), pos("leg_far_upper")
    bone("root", None, (0, 0))
    bone("hips", "root", (0, (near_hip[1] + far_hip[1]) / 2))
    for side in ("far", "near"):
        bone(f"leg_{side}_upper", "hips", pos(f"leg_{side}_upper"))
        bone(f"leg_{side}_lower", f"leg_{side}_upper", pos(f"leg_{side}_lower"))
        bone(f"foot_{side}", f"leg_{side}_lower", pos(f"foot_{side}"))
    # The body squashes about a point low in the belly, so a squash sinks the head onto the legs.
    bone("body", "hips", (0, 0.4))
    bone("tail", "body", pos("tail"))
    bone("wing_back", "body", pos("wing_back"))
    bone("wing_front", "body", pos("wing_front"))
    bone("weapon", "wing_front", (weapon["x"], weapon["y"]))
    # IK aims the whole head from the neck (game code turns it); "head" is the animated part.
    bone("IK", "body", pos("head"))
    bone("head", "IK", pos("head"))
    bone("beak", "head", pos("beak_upper"))
    bone("jaw", "head", pos("beak_lower"))
    for side in ("far", "near"):
        white = art[f"eye_{side}_white"]
        bone(f"eye_{side}", "head", pos(f"eye_{side}_white"), white["scale"])
        bone(f"pupil_{side}", f"eye_{side}", pos(f"eye_{side}_pupil"), art[f"eye_{side}_pupil"]["scale"])
        # The lid hangs from the top of the eye (0.27 is half the eye's height) and scales down from there.
        bone(f"eyelid_{side}", f"eye_{side}", (white["x"], white["y"] + 0.27 * white["scale"]), white["scale"])
    bone("crest", "head", pos("crest"))

    for s in ordered:
        rig.slot(s["slot"], SLOT_BONES[s["slot"]], s["part"])
        if s["slot"] in ("eye_far_pupil", "eye_near_pupil"):
            side = "far" if "far" in s["slot"] else "near"
            rig.slot(f"eyelid_{side}", f"eyelid_{side}")  # shown only while blinking
        if s["slot"] == weapon["drawAfter"]:
            rig.slot("weapon", "weapon", "weapon")
    # Parts that share a bone sit off it by the art's own offset.
    offsets = {s["slot"]: (s["x"] - world[SLOT_BONES[s["slot"]]][0], s["y"] - world[SLOT_BONES[s["slot"]]][1])
               for s in ordered}
    return rig, ordered, offsets


def add_skins(rig, root, ordered, offsets):
    skins = load_skins(root)
    parts = [(s["slot"], s["part"]) for s in ordered]
    parts += [("eyelid_far", "eyelid"), ("eyelid_near", "eyelid")]
    default = skins[0]["name"]
    for name in ["default"] + [s["name"] for s in skins]:
        region_skin = default if name == "default" else name
        for slot, part in parts:
            x, y = offsets.get(slot, (0, 0))
            rig.attach(name, slot, part, f"bird/{region_skin}/{part}", x, y)
    for skin in skins:
        if skin.get("weapon"):
            rig.attach(skin["name"], "weapon", "weapon", f"weapons/{skin['weapon']}")
    return skins
