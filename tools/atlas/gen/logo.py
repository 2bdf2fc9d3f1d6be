"""The 'Gribblet' logo. The letters are outlines taken from the Leckerli One font (SIL Open Font
License) with fontTools and written as plain paths, so the game ships no font. Needs Debian's
python3-fonttools; without it the committed logo SVG is kept."""

FONT = "/usr/share/fonts/truetype/leckerli-one/LeckerliOne-Regular.ttf"


def letter_paths(text, height):
    """Returns [(path d, advance)] for each letter, scaled so capitals are `height` tall."""
    from fontTools.pens.svgPathPen import SVGPathPen
    from fontTools.pens.transformPen import TransformPen
    from fontTools.ttLib import TTFont

    font = TTFont(FONT)
    glyphs = font.getGlyphSet()
    cmap = font.getBestCmap()
    cap = font["OS/2"].sCapHeight or font["head"].unitsPerEm * 0.7
    scale = height / cap
    out = []
    for ch in text:
        name = cmap[ord(ch)]
        pen = SVGPathPen(glyphs, ntos=lambda v: f"{v:.1f}".rstrip("0").rstrip("."))
        # font units are y-up; SVG is y-down
        glyphs[name].draw(TransformPen(pen, (scale, 0, 0, -scale, 0, 0)))
        out.append((pen.getCommands(), glyphs[name].width * scale))
    return out


def available():
    try:
        import fontTools  # noqa: F401
        import os
        return os.path.exists(FONT)
    except ImportError:
        return False
