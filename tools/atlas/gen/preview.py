#!/usr/bin/env python3
"""Composes preview sheets from the committed SVGs to judge the look: the cob with seeds on it,
birds beside it. Writes SVG and PNG to build/preview/ (never committed).
    python3 tools/atlas/gen/preview.py"""

import math
import os
import re
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", "..", ".."))
ART = os.path.join(ROOT, "content", "art")
OUT = os.path.join(ROOT, "build", "preview")


def part(region, x, y, w=None, h=None, pivot=False, flip=False):
    """Inlines content/art/<region>.svg at x, y (its pivot at x, y when pivot is set)."""
    text = open(os.path.join(ART, region + ".svg")).read()
    m = re.search(r"<svg([^>]*)>", text)
    attrs = m.group(1)
    sw = float(re.search(r'width="([\d.]+)"', attrs).group(1))
    sh = float(re.search(r'height="([\d.]+)"', attrs).group(1))
    vb = re.search(r'viewBox="([^"]+)"', attrs).group(1)
    pv = re.search(r'data-pivot="([^"]+)"', attrs)
    px, py = (float(v) for v in pv.group(1).split()) if pv else (0.5, 0.5)
    w = w if w is not None else sw
    h = h if h is not None else sh
    if pivot:
        x -= px * w
        y -= (1 - py) * h
    inner = text[m.end():text.rindex("</svg>")]
    body = (f'<svg x="{x:.2f}" y="{y:.2f}" width="{w:.2f}" height="{h:.2f}" viewBox="{vb}" '
            f'preserveAspectRatio="none">{inner}</svg>')
    if flip:
        cx = x + w / 2
        body = f'<g transform="translate({2 * cx:.2f} 0) scale(-1 1)">{body}</g>'
    return body


def cob_with_seeds(x, y, seeds):
    out = [part("level/cob/back", x, y), part("level/cob/body", x, y)]
    cols = 7
    for r in range(12):
        for c in range(cols):
            # columns squeeze towards the edges as the cob curves away
            a = (c + 0.5) / cols * math.pi
            cx = x + 120 - math.cos(a) * 84
            wscale = max(math.sin(a), 0.3) * 1.12
            kind = seeds(r, c)
            if kind is None:
                continue
            out.append(part(f"level/{kind}", cx - 22 * wscale * 1.02, y + 26 + r * 45, 44 * wscale, 48))
    out.append(part("level/cob/strip", x + 88, y + 30))
    return "".join(out)


def sheet(name, w, h, body, background="#BDEBFF"):
    os.makedirs(OUT, exist_ok=True)
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
           f'<rect width="{w}" height="{h}" fill="{background}"/>{body}</svg>')
    path = os.path.join(OUT, name + ".svg")
    with open(path, "w") as out:
        out.write(svg)
    subprocess.run(["rsvg-convert", "-o", path[:-4] + ".png", path], check=True)
    print(path[:-4] + ".png")


def level_sheet():
    """A phone screen, 10 world units tall: the corn field, the cob with seeds, the bird pecking."""
    special = {(2, 3): "seeds/bad", (3, 2): "seeds/bomb", (4, 4): "seeds/laser", (5, 3): "seeds/respawn",
               (6, 2): "seeds/switch", (6, 4): "seeds/ufo", (7, 3): "seeds/freeze", (8, 2): "seeds/fire",
               (9, 3): "states/hull", (1, 3): "states/eaten", (1, 4): "states/eaten", (0, 3): "states/respawn",
               (10, 3): "seeds/bad", (10, 4): "seeds/bad"}

    def seeds(r, c):
        return special.get((r, c), "seeds/good")

    import bird as rig
    body = f'<g transform="scale(0.75)">{part("backgrounds/corn", 0, 0)}</g>'
    cx, top = 300, 170
    body += part("level/cob/husk", cx + 120, top + 640, pivot=True)
    body += cob_with_seeds(cx, top, seeds)
    body += part("level/worm/hole", cx + 165, top + 467) + part("level/worm/body", cx + 187, top + 477, pivot=True)
    body += part("level/worm/head", cx + 187, top + 445, pivot=True)
    body += part("level/insects/good", cx + 40, top + 210) + part("level/insects/bad", 40, 200)
    body += part("level/ufo/saucer", 330, 40) + part("level/coin", 60, 120) + part("level/coin", 120, 100)
    body += part("level/fx/puff", cx + 90, top + 150)
    # the bird's beak at the cob's middle row, feet on the field
    body += rig.compose("chick", -50, top + 270, scale=1.0)
    body += part("level/fx/footprint", 60, 900) + part("level/fx/footprint", 100, 880)
    body += part("level/arrow", cx + 100, top - 80)
    sheet("level", 562, 1000, body)


def birds_sheet():
    import bird as rig
    body = ""
    names = [s["name"] for s in rig.SKINS]
    for i, name in enumerate(names):
        col, row = i % 6, i // 6
        body += rig.compose(name, 10 + col * 230, 20 + row * 240, scale=0.8)
    sheet("birds", 1400, 980, body, "#CFEFFF")


if __name__ == "__main__":
    sys.path.insert(0, HERE)
    which = sys.argv[1:] or ["level", "birds"]
    if "level" in which:
        level_sheet()
    if "birds" in which and os.path.exists(os.path.join(ART, "bird")):
        birds_sheet()
