"""Small helpers to write flat, outlined cartoon SVG by hand in Python."""

import hashlib
import math
import os
import re

# Outline widths in SVG units, by how big the drawn item is on screen.
LINE_SMALL = 2.5   # seeds, icons and parts under ~60 units
LINE_MEDIUM = 3.5  # items up to ~150 units: buttons, insects, bird parts
LINE_LARGE = 5.0   # the cob, panels, the logo


def f(v):
    """Short number text."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Shape:
    """A closed path with a bounding box, so highlight and shade can be placed on it."""

    def __init__(self, d, box):
        self.d = d
        self.box = box  # x0, y0, x1, y1

    @property
    def w(self):
        return self.box[2] - self.box[0]

    @property
    def h(self):
        return self.box[3] - self.box[1]

    def at(self, u, v):
        """The point at fractions u, v of the box."""
        return self.box[0] + u * self.w, self.box[1] + v * self.h


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def ellipse(cx, cy, rx, ry):
    d = (f"M{f(cx - rx)} {f(cy)}a{f(rx)} {f(ry)} 0 1 0 {f(2 * rx)} 0"
         f"a{f(rx)} {f(ry)} 0 1 0 {f(-2 * rx)} 0Z")
    return Shape(d, (cx - rx, cy - ry, cx + rx, cy + ry))


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    d = (f"M{f(x + r)} {f(y)}H{f(x + w - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w)} {f(y + r)}"
         f"V{f(y + h - r)}A{f(r)} {f(r)} 0 0 1 {f(x + w - r)} {f(y + h)}H{f(x + r)}"
         f"A{f(r)} {f(r)} 0 0 1 {f(x)} {f(y + h - r)}V{f(y + r)}A{f(r)} {f(r)} 0 0 1 {f(x + r)} {f(y)}Z")
    return Shape(d, (x, y, x + w, y + h))


def bounds(points):
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    return min(xs), min(ys), max(xs), max(ys)


def blob(points, tension=1.0, closed=True):
    """A smooth curve through the points (Catmull-Rom turned into cubic Beziers)."""
    n = len(points)
    pts = list(points)
    d = f"M{f(pts[0][0])} {f(pts[0][1])}"
    count = n if closed else n - 1
    for i in range(count):
        p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d += f"C{f(c1[0])} {f(c1[1])} {f(c2[0])} {f(c2[1])} {f(p2[0])} {f(p2[1])}"
    if closed:
        d += "Z"
    return Shape(d, bounds(points))


def poly(points, closed=True):
    d = "M" + "L".join(f"{f(x)} {f(y)}" for x, y in points) + ("Z" if closed else "")
    return Shape(d, bounds(points))


def rounded_poly(points, r):
    """A polygon whose corners are rounded off by r."""
    n = len(points)
    d = ""
    for i in range(n):
        p0, p1, p2 = points[i - 1], points[i], points[(i + 1) % n]
        a = _toward(p1, p0, r)
        b = _toward(p1, p2, r)
        d += ("M" if i == 0 else "L") + f"{f(a[0])} {f(a[1])}"
        d += f"Q{f(p1[0])} {f(p1[1])} {f(b[0])} {f(b[1])}"
    return Shape(d + "Z", bounds(points))


def _toward(p, q, r):
    dx, dy = q[0] - p[0], q[1] - p[1]
    length = math.hypot(dx, dy) or 1
    t = min(r, length / 2) / length
    return p[0] + dx * t, p[1] + dy * t


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rotate_points(points, cx, cy, degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return [(cx + (x - cx) * c - (y - cy) * s, cy + (x - cx) * s + (y - cy) * c) for x, y in points]


class Svg:
    """One SVG file. The viewBox may start anywhere, so parts can be drawn in a shared canvas.
    Ids get a prefix made from the file name, so files can be pasted together into preview sheets."""

    def __init__(self, w, h, pivot=None, origin=(0, 0)):
        self.w, self.h = w, h
        self.origin = origin
        self.pivot = pivot
        self.body = []
        self.defs = []
        self.ids = 0

    def uid(self, prefix="i"):
        self.ids += 1
        return f"@@{prefix}{self.ids}"

    def add(self, *items):
        for item in items:
            self.body.append(item)
        return self

    def clip(self, d):
        cid = self.uid("c")
        self.defs.append(f'<clipPath id="{cid}"><path d="{d}"/></clipPath>')
        return cid

    def gradient(self, stops, x1=0, y1=0, x2=0, y2=1, radial=False):
        gid = self.uid("g")
        stop_text = "".join(f'<stop offset="{f(o)}" stop-color="{c}"' +
                            (f' stop-opacity="{f(a)}"' if a != 1 else "") + "/>"
                            for o, c, a in [(s + (1,))[:3] for s in stops])
        if radial:
            self.defs.append(f'<radialGradient id="{gid}">{stop_text}</radialGradient>')
        else:
            self.defs.append(f'<linearGradient id="{gid}" x1="{f(x1)}" y1="{f(y1)}" x2="{f(x2)}" '
                             f'y2="{f(y2)}">{stop_text}</linearGradient>')
        return f"url(#{gid})"

    def text(self, key="x"):
        ox, oy = self.origin
        pivot = f' data-pivot="{f(self.pivot[0])} {f(self.pivot[1])}"' if self.pivot else ""
        defs = f"<defs>{''.join(self.defs)}</defs>" if self.defs else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{f(self.w)}" height="{f(self.h)}" '
                f'viewBox="{f(ox)} {f(oy)} {f(self.w)} {f(self.h)}"{pivot}>\n{defs}\n'
                + "\n".join(self.body) + "\n</svg>\n").replace("@@", key + "-")

    def save(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        # Ids come from the drawing itself: the same drawing gives the same file, which cooks once.
        key = "d" + hashlib.sha1(self.text("").encode()).hexdigest()[:8]
        with open(path, "w") as out:
            out.write(self.text(key))


def path(d, fill="none", stroke=None, width=None, extra=""):
    s = f'<path d="{d}" fill="{fill}"'
    if stroke:
        s += f' stroke="{stroke}" stroke-width="{f(width)}" stroke-linejoin="round" stroke-linecap="round"'
    return s + (f" {extra}" if extra else "") + "/>"


def shaded(svg, shape, ramp, line=LINE_MEDIUM, shade=(0.10, 0.12), light=(0.30, 0.26, 0.17, 0.10, -25),
           outline=True, base=None, shade_colour=None, light_colour=None, extra=None):
    """The house look: base fill, one shade crescent low right, one highlight high left, an outline
    of the same hue. light = (u, v, rx, ry as fractions of the box, rotation) or None."""
    base = base or ramp.base
    shade_colour = shade_colour or ramp.shade
    light_colour = light_colour or ramp.light
    cid = svg.clip(shape.d)
    out = [path(shape.d, shade_colour)]
    inner = []
    if shade:
        inner.append(path(shape.d, base, extra=f'transform="translate({f(-shade[0] * shape.w)} '
                                                f'{f(-shade[1] * shape.h)})"'))
    else:
        inner.append(path(shape.d, base))
    if extra:
        inner.extend(extra)
    if light:
        u, v, rx, ry, rot = light
        cx, cy = shape.at(u, v)
        inner.append(f'<ellipse cx="{f(cx)}" cy="{f(cy)}" rx="{f(rx * shape.w)}" ry="{f(ry * shape.h)}" '
                     f'fill="{light_colour}" transform="rotate({f(rot)} {f(cx)} {f(cy)})"/>')
    out.append(f'<g clip-path="url(#{cid})">' + "".join(inner) + "</g>")
    if outline:
        out.append(path(shape.d, stroke=ramp.line, width=line))
    svg.add(*out)
    return shape


def flat(svg, shape, fill, line_colour=None, line=LINE_MEDIUM, opacity=None):
    extra = f'opacity="{f(opacity)}"' if opacity is not None else ""
    svg.add(path(shape.d, fill, line_colour, line if line_colour else None, extra))
    return shape


def stroke(svg, d, colour, width, opacity=None):
    extra = f'opacity="{f(opacity)}"' if opacity is not None else ""
    svg.add(path(d, "none", colour, width, extra))


def glint(svg, x, y, r, colour="#FFFFFF"):
    """A small round sparkle: the glossy dot on kernels and eyes."""
    svg.add(f'<circle cx="{f(x)}" cy="{f(y)}" r="{f(r)}" fill="{colour}"/>')


def embed(svg, src, transform=""):
    """Pastes another drawing into svg, renaming its ids so they cannot clash with svg's own."""
    prefix = svg.uid("e").replace("@@", "")
    rename = lambda text: text.replace("@@", f"@@{prefix}-")  # noqa: E731
    svg.defs.extend(rename(d) for d in src.defs)
    body = "".join(rename(b) for b in src.body)
    svg.add(f'<g transform="{transform}">{body}</g>' if transform else body)


def rescaled(svg, k):
    """The same drawing k times the size (the box grows with it)."""
    svg.body = [f'<g transform="scale({f(k)})">' + "".join(svg.body) + "</g>"]
    ox, oy = svg.origin
    svg.origin = (ox * k, oy * k)
    svg.w, svg.h = round(svg.w * k, 2), round(svg.h * k, 2)
    return svg
