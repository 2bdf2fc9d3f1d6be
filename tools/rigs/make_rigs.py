#!/usr/bin/env python3
"""Writes every rig under content/rigs/ from the descriptions in this folder.
    python3 tools/rigs/make_rigs.py            # writes the rigs
    python3 tools/rigs/make_rigs.py --table    # also prints the animation tables of docs/animation.md
Plain Python 3; the output is the same bytes on every run."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # nothing left behind in the source tree
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))

import bird_rig  # noqa: E402
import bird_game  # noqa: E402
import bird_shows  # noqa: E402
import effect_rigs  # noqa: E402
import football_rigs  # noqa: E402
import row_rigs  # noqa: E402
import ui_rigs  # noqa: E402
import shop_rigs  # noqa: E402


def make_bird():
    rig, ordered, offsets = bird_rig.build_skeleton(ROOT)
    bird_rig.add_skins(rig, ROOT, ordered, offsets)
    for name in ("step", "couch", "fail", "kick"):
        rig.event(name)
    rig.event("shot", string="flash")
    bird_game.add(rig)
    bird_shows.add(rig)
    return rig


def main():
    out = os.path.join(ROOT, "content", "rigs")
    os.makedirs(out, exist_ok=True)
    rigs = [bird := make_bird()] + effect_rigs.make() + ui_rigs.make() + football_rigs.make(bird)
    rigs += __import__("pea_rigs").make()
    rigs += __import__("shell_rigs").make()  # the berry and nut fruits
    rigs += row_rigs.make()  # the garnet and watermelon
    rigs += __import__("mover_rigs").make()  # durian, apple, moving corn, rotator
    rigs += __import__("feeding_rigs").make()  # the feeding scene
    rigs += shop_rigs.make()  # the skins shop
    for rig in rigs:
        path = rig.write(out)
        print(os.path.relpath(path, ROOT), len(rig.animations), "animations")
    if "--table" in sys.argv:
        for rig in rigs:
            print(table(rig))


def table(rig):
    lines = [f"\n`{rig.name}`:\n", "| animation | seconds | events |", "| --- | --- | --- |"]
    for name, anim in rig.animations.items():
        events = ", ".join(f"{e['name']} {e['time']:g}" + (f" ({e['string']})" if "string" in e else "")
                           for e in anim.events)
        lines.append(f"| {name} | {anim.duration:g} | {events} |")
    return "\n".join(lines)


if __name__ == "__main__":
    main()
