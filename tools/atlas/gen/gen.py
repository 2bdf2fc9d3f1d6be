#!/usr/bin/env python3
"""Writes every Gribblet SVG under content/art/ (and content/skins.json). Run from anywhere:
    python3 tools/atlas/gen/gen.py [atlas...]
The SVGs it writes are committed; the cooker reads them, not this script."""

import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ART = os.path.join(ROOT, "content", "art")


def write_atlas(name, files):
    folder = os.path.join(ART, name)
    keep = [n for n in ("cook.json",) if os.path.exists(os.path.join(folder, n))]
    saved = {n: open(os.path.join(folder, n)).read() for n in keep}
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for n, text in saved.items():
        with open(os.path.join(folder, n), "w") as out:
            out.write(text)
    for region, svg in sorted(files.items()):
        svg.save(os.path.join(folder, region + ".svg"))
    print(f"{name}: {len(files)} files")


def level_files():
    import level
    import things
    files = {}
    for name, draw in level.SEEDS:
        files["seeds/" + name] = level.seed(name, draw)[1]
    for name, draw in level.STATES:
        files["states/" + name] = level.seed(name, draw)[1]
    for gold in (False, True):
        for part, svg in level.worm(gold).items():
            if gold and part == "hole":
                continue
            files[("worm/gold_" if gold else "worm/") + part] = svg
    files.update(things.all_things())
    files.update(__import__("peas").level_art())
    return files


def bird_files():
    import bird
    import weapons
    files = {}
    for skin in bird.SKINS:
        for part, svg in bird.skin_parts(skin).items():
            files[f"bird/{skin['name']}/{part}"] = svg
    for name, svg in weapons.all_weapons().items():
        files["weapons/" + name] = svg
    return files


def write_skins():
    import json
    import bird
    entries = []
    for skin in bird.SKINS:
        def colour(v):
            return v.base if hasattr(v, "base") else v
        s = bird.Skin(skin)
        entry = {"id": skin["id"], "name": skin["name"], "displayName": skin["displayName"],
                 "palette": {"body": s.body.base, "belly": s.belly.base, "head": s.head.base, "wing": s.wing.base,
                             "tail": s.tail.base, "beak": s.beak.base, "legs": s.legs.base,
                             "crest": s.crest_ramp.base, "outline": s.body.line},
                 "crest": skin["crest"], "beak": skin["beakStyle"], "tail": skin["tail"],
                 "marks": skin.get("marks", []) + skin.get("bodyMarks", []) + skin.get("wingMarks", [])
                 + skin.get("bellyMarks", [])}
        if "weapon" in skin:
            entry["weapon"] = skin["weapon"]
        entries.append(entry)
    with open(os.path.join(ROOT, "content", "skins.json"), "w") as out:
        out.write("[\n" + ",\n".join("  " + json.dumps(e) for e in entries) + "\n]\n")
    with open(os.path.join(ART, "bird-rig.json"), "w") as out:
        json.dump(bird.rig(), out, indent=1)
        out.write("\n")


def ui_files():
    import ui_misc
    import services_ui
    return {**ui_misc.all_ui(ART), **services_ui.all_services_ui()}


def background_files():
    import backgrounds
    return backgrounds.all_backgrounds()


def fruit_files():
    import fruits
    import row_fruits
    return {**fruits.all_fruits(), **__import__("peas").fruit_art(), **row_fruits.all_pieces()}


def shop_files():
    import shop_art
    return shop_art.all_shop()


ATLASES = {"level": level_files, "bird": bird_files, "ui": ui_files, "backgrounds": background_files,
           "fruits": fruit_files}
ATLASES["shells"] = lambda: __import__("shells").all_art()  # the berry and nut fruits
ATLASES.update(__import__("football").ATLASES)  # the football scene: ball, gauge, pitch
ATLASES["movers"] = lambda: __import__("movers").all_files()
ATLASES["feeding"] = lambda: __import__("feeding").all_feeding()  # the feeding scene
ATLASES["shop"] = shop_files  # the skins shop


def main(argv):
    wanted = argv or list(ATLASES)
    for name in wanted:
        write_atlas(name, ATLASES[name]())
        if name == "bird":
            write_skins()


if __name__ == "__main__":
    main(sys.argv[1:])
