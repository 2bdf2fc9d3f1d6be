"""Small builders for rig files: bones, slots, skins and animations described in a few lines each,
written out as the JSON engine/skeleton loads. Everything here is deterministic: the same script
gives the same bytes."""

import json
import os

EASE = "easeInOut"
OUT = "easeOut"
IN = "easeIn"
LINEAR = "linear"
STEP = "stepped"
# Overshooting curves for the bouncy feel: a pop past the target, a snap that settles.
POP = [0.3, 1.6, 0.6, 1.0]
SNAP = [0.2, 1.3, 0.4, 1.0]


def num(v):
    """Rounds to four places and drops a needless fraction, so the files stay short and stable."""
    r = round(float(v), 4)
    if r == 0:
        return 0
    return int(r) if r == int(r) else r


class Rig:
    def __init__(self, name):
        self.name = name
        self.bones = []
        self.slots = []
        self.skins = {"default": {}}
        self.events = {}
        self.animations = {}

    def bone(self, name, parent=None, x=0, y=0, rotation=0, sx=1, sy=1, length=0):
        assert all(b["name"] != name for b in self.bones), name
        b = {"name": name}
        if parent:
            assert any(p["name"] == parent for p in self.bones), parent
            b["parent"] = parent
        for key, value, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", sx, 1),
                                    ("scaleY", sy, 1), ("length", length, 0)):
            if num(value) != default:
                b[key] = num(value)
        self.bones.append(b)
        return name

    def slot(self, name, bone, attachment=None, color=None, blend=None):
        s = {"name": name, "bone": bone}
        if attachment:
            s["attachment"] = attachment
        if color:
            s["color"] = color
        if blend:
            s["blend"] = blend
        self.slots.append(s)
        return name

    def attach(self, skin, slot, name, region, x=0, y=0, rotation=0, sx=1, sy=1, color=None):
        entry = {"region": region}
        for key, value, default in (("x", x, 0), ("y", y, 0), ("rotation", rotation, 0), ("scaleX", sx, 1),
                                    ("scaleY", sy, 1)):
            if num(value) != default:
                entry[key] = num(value)
        if color:
            entry["color"] = color
        self.skins.setdefault(skin, {}).setdefault(slot, {})[name] = entry

    def event(self, name, **payload):
        self.events[name] = payload

    def animation(self, name, anim):
        assert name not in self.animations, name
        self.animations[name] = anim
        return anim

    def bone_names(self):
        return [b["name"] for b in self.bones]

    def to_json(self):
        data = {"bones": self.bones, "slots": self.slots, "skins": self.skins}
        if self.events:
            data["events"] = self.events
        data["animations"] = {}
        for n, a in self.animations.items():
            try:
                data["animations"][n] = a.to_json()
            except AssertionError as e:
                raise AssertionError(f"{self.name} animation {n}: {e}") from e
        return data

    def write(self, folder):
        path = os.path.join(folder, self.name + ".json")
        with open(path, "w", newline="\n") as f:
            f.write(dumps(self.to_json()) + "\n")
        return path


class Anim:
    """One animation. Keys are tuples: rotate (t, angle[, curve]), move (t, x, y[, curve]),
    scale (t, sx, sy[, curve]) or (t, s[, curve]) for both axes, show (t, name or None),
    tint (t, colour[, curve]). A timeline may be added to later, as long as time runs forward."""

    def __init__(self, duration=None, curve=EASE):
        self.duration = duration
        self.curve = curve
        self.bones = {}
        self.slots = {}
        self.events = []
        self.order = []

    def _add(self, timeline, key):
        assert not timeline or timeline[-1]["time"] <= key["time"], (timeline[-1], key)
        timeline.append(key)

    def _curve(self, key, curve):
        if curve is None:
            curve = self.curve
        if curve != LINEAR:
            key["curve"] = curve
        return key

    def rot(self, bone, *keys, curve=None):
        tl = self.bones.setdefault(bone, {}).setdefault("rotate", [])
        for k in keys:
            key = {"time": num(k[0]), "angle": num(k[1])}
            self._add(tl, self._curve(key, k[2] if len(k) > 2 else curve))
        return self

    def move(self, bone, *keys, curve=None):
        tl = self.bones.setdefault(bone, {}).setdefault("translate", [])
        for k in keys:
            key = {"time": num(k[0]), "x": num(k[1]), "y": num(k[2])}
            self._add(tl, self._curve(key, k[3] if len(k) > 3 else curve))
        return self

    def scale(self, bone, *keys, curve=None):
        tl = self.bones.setdefault(bone, {}).setdefault("scale", [])
        for k in keys:
            if len(k) == 2 or (len(k) == 3 and not isinstance(k[2], (int, float))):
                k = (k[0], k[1], k[1]) + tuple(k[2:])
            key = {"time": num(k[0]), "x": num(k[1]), "y": num(k[2])}
            self._add(tl, self._curve(key, k[3] if len(k) > 3 else curve))
        return self

    def show(self, slot, *keys):
        tl = self.slots.setdefault(slot, {}).setdefault("attachment", [])
        for t, name in keys:
            self._add(tl, {"time": num(t), "name": name})
        return self

    def tint(self, slot, *keys, curve=None):
        tl = self.slots.setdefault(slot, {}).setdefault("color", [])
        for k in keys:
            key = {"time": num(k[0]), "color": k[1]}
            self._add(tl, self._curve(key, k[2] if len(k) > 2 else curve))
        return self

    def event(self, t, name, **payload):
        key = {"time": num(t), "name": name}
        key.update(payload)
        self._add(self.events, key)
        return self

    def draw_order(self, t, order):
        self._add(self.order, {"time": num(t), "order": order})
        return self

    def cycle(self, kind, bone, period, values, shift=0, start=0, curve=None):
        """A seamless loop: `values` spread evenly over `period`, closed by the first again.
        `shift` starts the cycle that many values in (a leg half a stride behind the other)."""
        n = len(values)
        values = values[shift % n:] + values[:shift % n]
        keys = []
        for i in range(n + 1):
            v = values[i % n]
            v = v if isinstance(v, tuple) else (v,)
            keys.append((start + period * i / n,) + v)
        getattr(self, kind)(bone, *keys, curve=curve)
        return self

    def last_time(self):
        times = [0]
        for timelines in list(self.bones.values()) + list(self.slots.values()):
            for keys in timelines.values():
                times.append(keys[-1]["time"])
        times += [e["time"] for e in self.events] + [o["time"] for o in self.order]
        return max(times)

    def to_json(self):
        data = {}
        if self.bones:
            data["bones"] = self.bones
        if self.slots:
            data["slots"] = self.slots
        if self.order:
            data["drawOrder"] = self.order
        if self.events:
            data["events"] = self.events
        if self.duration is not None:
            assert self.duration >= self.last_time() - 1e-6, (self.duration, self.last_time())
            data["duration"] = num(self.duration)
        return data


def dumps(value, indent=0, width=110):
    """JSON with short arrays and objects kept on one line, so a key reads as one line."""
    flat = json.dumps(value, separators=(", ", ": "))
    if len(flat) + indent <= width or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 1)
    if isinstance(value, dict):
        items = [pad + json.dumps(k) + ": " + dumps(v, indent + 1, width).lstrip() for k, v in value.items()]
        return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"
    items = [pad + dumps(v, indent + 1, width).lstrip() for v in value]
    return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
