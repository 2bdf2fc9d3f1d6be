// The geometry each kind of draw item turns into; the frame side lives in Renderer.cpp.
#include "engine/render/FillGeometry.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;

// Unit vector a quarter turn counter-clockwise from the direction of travel: going along +x gives
// (0, 1). Coinciding points return (0, 1) too, which avoids dividing by zero.
Vec2 Normal(Vec2 from, Vec2 to) {
    const Vec2 d = to - from;
    const float length = d.Length();
    return length > 0 ? Vec2{-d.y / length, d.x / length} : Vec2{0, 1};
}

} // namespace

// Appends two triangles that share the p0-p2 diagonal, so the corners must run around the outline.
// Needs an open item, since indices count from that item's first vertex: a second quad gets 4, 5,
// 6 and 4, 6, 7.
void Renderer::Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3, uint32_t rgba) {
    const uint16_t base = static_cast<uint16_t>(itemVertices.size() - records.back().firstVertex);
    itemVertices.push_back({p0.x, p0.y, uv0.x, uv0.y, rgba});
    itemVertices.push_back({p1.x, p1.y, uv1.x, uv1.y, rgba});
    itemVertices.push_back({p2.x, p2.y, uv2.x, uv2.y, rgba});
    itemVertices.push_back({p3.x, p3.y, uv3.x, uv3.y, rgba});
    const uint16_t quad[6] = {0, 1, 2, 0, 2, 3};
    for (uint16_t i : quad) itemIndices.push_back(static_cast<uint16_t>(base + i));
}

// Every triangle starts at the first point, so count points give count - 2 triangles; four points
// give 0, 1, 2 and 0, 2, 3.
void Renderer::Fan(const Vec2* points, size_t count, const Affine2& world, uint32_t rgba) {
    if (count < 3) return;
    const uint16_t base = static_cast<uint16_t>(itemVertices.size() - records.back().firstVertex);
    for (size_t i = 0; i < count; ++i) {
        const Vec2 p = world.Apply(points[i]);
        itemVertices.push_back({p.x, p.y, 0, 0, rgba});
    }
    for (size_t i = 1; i + 1 < count; ++i) {
        itemIndices.push_back(base);
        itemIndices.push_back(static_cast<uint16_t>(base + i));
        itemIndices.push_back(static_cast<uint16_t>(base + i + 1));
    }
}

// Picks the number of sides from the circle's size on screen, so small circles stay cheap and
// large ones look smooth.
int Renderer::CircleSegments(float radius, const Affine2& world) const {
    const float pixels = radius * world.MaxScale() * camera.PixelsPerUnit();
    // Written as a negated test so that NaN also ends up here.
    if (!(pixels > 1)) return 8;
    // Enough sides that the chord strays from the true edge by under a quarter pixel.
    const float step = 2.0f * std::acos(std::max(-1.0f, 1.0f - 0.25f / pixels));
    // For a radius of 100 pixels, acos(0.9975) is about 0.0707, the step about 0.1415, and 6.283 /
    // 0.1415 rounds up to 45 sides.
    return std::clamp(static_cast<int>(std::ceil(kTwoPi / step)), 8, 256);
}

// A centre vertex with a ring around it. The ring is built in local space and then transformed, so
// a non-uniform scale gives a proper ellipse.
void Renderer::Disc(Vec2 centre, float radius, int segments, const Affine2& world, uint32_t rgba) {
    const uint16_t base = static_cast<uint16_t>(itemVertices.size() - records.back().firstVertex);
    const Vec2 c = world.Apply(centre);
    itemVertices.push_back({c.x, c.y, 0, 0, rgba});
    for (int i = 0; i < segments; ++i) {
        const float angle = kTwoPi * static_cast<float>(i) / static_cast<float>(segments);
        const Vec2 p = world.Apply({centre.x + std::cos(angle) * radius, centre.y + std::sin(angle) * radius});
        itemVertices.push_back({p.x, p.y, 0, 0, rgba});
    }
    for (int i = 0; i < segments; ++i) {
        itemIndices.push_back(base);
        itemIndices.push_back(static_cast<uint16_t>(base + 1 + i));
        // The remainder joins the last rim vertex to the first: with 8 segments, i = 7 gives
        // vertex base + 1.
        itemIndices.push_back(static_cast<uint16_t>(base + 1 + (i + 1) % segments));
    }
}

void Renderer::Submit(const SpriteItem& item) {
    const TextureRegion& r = item.region;
    if (!OpenItem(item.state, r.texture)) return;
    Vec2 size = item.size;
    // A size of zero on both axes asks for the region's natural size.
    if (size.x == 0 && size.y == 0 && r.pixelsPerUnit > 0) size = r.WorldSize();
    // The pivot is a fraction of the size and lands on the local origin: pivot 0.25 with width 2
    // spans -0.5 to 1.5. Negating both ends to flip gives 0.5 to -1.5, a mirror image about the
    // pivot.
    float x0 = -r.pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -r.pivot.y * size.y, y1 = y0 + size.y;
    if (item.flipX) x0 = -x0, x1 = -x1;
    if (item.flipY) y0 = -y0, y1 = -y1;
    const Affine2& m = item.world;
    // The lower corners take uvMax.y because v runs down the image while local y runs up.
    Quad(m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1}), {r.uvMin.x, r.uvMax.y},
         {r.uvMax.x, r.uvMax.y}, {r.uvMax.x, r.uvMin.y}, {r.uvMin.x, r.uvMin.y}, item.tint.PremultipliedRgba8());
    CloseItem();
}

void Renderer::Submit(const MeshItem& item) {
    if (item.vertices.empty() || item.indices.size() < 3) return;
    // Checked before OpenItem, so a bad mesh leaves no half-built record. An index past the end
    // would read another item's vertices once batched.
    for (uint16_t index : item.indices) {
        if (index >= item.vertices.size()) {
            Warn(warnedBadMesh, "mesh index past its vertices; mesh not drawn");
            return;
        }
    }
    if (!OpenItem(item.state, item.texture)) return;
    for (const MeshVertex& v : item.vertices) {
        const Vec2 p = item.world.Apply(v.position);
        itemVertices.push_back({p.x, p.y, v.uv.x, v.uv.y, (v.color * item.tint).PremultipliedRgba8()});
    }
    // Drops an incomplete last triangle: 8 indices become 6. A partial one would shift the
    // triangles of every item after it in the batch.
    const size_t count = item.indices.size() - item.indices.size() % 3;
    itemIndices.insert(itemIndices.end(), item.indices.begin(), item.indices.begin() + static_cast<long>(count));
    CloseItem();
}

// Builds one continuous strip with a left and a right vertex per point. Neighbouring segments
// share them, so bends neither overlap nor gap.
void Renderer::MiterStrip(const LineItem& item, const std::vector<Vec2>& points) {
    const size_t n = points.size();
    const float half = item.width * 0.5f;
    const uint32_t rgba = item.color.PremultipliedRgba8();
    const uint16_t base = static_cast<uint16_t>(itemVertices.size() - records.back().firstVertex);
    for (size_t i = 0; i < n; ++i) {
        // Open ends have a single segment to follow; their neighbours from the wrapped indices are
        // ignored.
        const bool first = i == 0 && !item.closed, last = i + 1 == n && !item.closed;
        const Vec2 before = Normal(points[(i + n - 1) % n], points[i]);
        const Vec2 after = Normal(points[i], points[(i + 1) % n]);
        Vec2 offset = first ? after : last ? before : before + after;
        const float length = offset.Length();
        // The two normals cancel when the line doubles back on itself; the outgoing normal then
        // stands in.
        offset = length > 0 ? offset / length : after;
        // Longer across a bend so the edges stay parallel; capped so spikes stay short.
        const float along = first || last ? 1.0f : std::max(offset.Dot(after), 0.25f);
        // At a right-angle bend, along is about 0.707, so the offset is 1.41 times the half width.
        // The 0.25 floor limits it to 4 times.
        offset = offset * (half / along);
        const Vec2 left = item.world.Apply(points[i] + offset), right = item.world.Apply(points[i] - offset);
        itemVertices.push_back({left.x, left.y, 0, 0, rgba});
        itemVertices.push_back({right.x, right.y, 0, 0, rgba});
    }
    const size_t segments = item.closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        // Point s owns vertices 2s and 2s + 1. The remainder matters only for closed lines, whose
        // last segment returns to point 0.
        const uint16_t a = static_cast<uint16_t>(base + 2 * s), b = static_cast<uint16_t>(base + 2 * ((s + 1) % n));
        const uint16_t quad[6] = {a, static_cast<uint16_t>(a + 1), static_cast<uint16_t>(b + 1),
                                  a, static_cast<uint16_t>(b + 1), b};
        itemIndices.insert(itemIndices.end(), quad, quad + 6);
    }
}

// Draws each segment as its own quad and covers the joints with discs. These overlap, so a
// translucent line looks denser at its bends.
void Renderer::RoundStrip(const LineItem& item, const std::vector<Vec2>& points) {
    const size_t n = points.size();
    const float half = item.width * 0.5f;
    const uint32_t rgba = item.color.PremultipliedRgba8();
    const Affine2& m = item.world;
    const size_t segments = item.closed ? n : n - 1;
    for (size_t s = 0; s < segments; ++s) {
        const Vec2 a = points[s], b = points[(s + 1) % n];
        const Vec2 offset = Normal(a, b) * half;
        Quad(m.Apply(a + offset), m.Apply(a - offset), m.Apply(b - offset), m.Apply(b + offset), {}, {}, {}, {}, rgba);
    }
    const int sides = CircleSegments(half, m);
    for (size_t i = 0; i < n; ++i) {
        // Open ends get no disc here; Submit adds them when round caps are asked for.
        const bool end = !item.closed && (i == 0 || i + 1 == n);
        if (!end) Disc(points[i], half, sides, m, rgba);
    }
}

void Renderer::Submit(const LineItem& item) {
    scratchPoints.clear();
    for (const Vec2& p : item.points) {
        // Repeated points would form zero-length segments with no direction of their own.
        if (scratchPoints.empty() || !(scratchPoints.back() == p)) scratchPoints.push_back(p);
    }
    // A closed line may repeat its first point at the end; the strips close the loop themselves,
    // so the copy goes.
    if (item.closed && scratchPoints.size() > 2 && scratchPoints.front() == scratchPoints.back()) {
        scratchPoints.pop_back();
    }
    // The negated test rejects a zero, negative or NaN width.
    if (scratchPoints.size() < 2 || !(item.width > 0)) return;
    if (!OpenItem(item.state, 0)) return;
    if (item.join == LineJoin::Round) RoundStrip(item, scratchPoints);
    else MiterStrip(item, scratchPoints);
    if (item.roundCaps && !item.closed) {
        const float half = item.width * 0.5f;
        const int sides = CircleSegments(half, item.world);
        Disc(scratchPoints.front(), half, sides, item.world, item.color.PremultipliedRgba8());
        Disc(scratchPoints.back(), half, sides, item.world, item.color.PremultipliedRgba8());
    }
    CloseItem();
}

void Renderer::Submit(const CircleItem& item) {
    if (!(item.radius > 0)) return;
    if (!OpenItem(item.state, 0)) return;
    // Fewer than 3 requested segments means choose automatically; larger requests stop at 1024.
    const int segments = item.segments >= 3 ? std::min(item.segments, 1024) : CircleSegments(item.radius, item.world);
    Disc(item.centre, item.radius, segments, item.world, item.color.PremultipliedRgba8());
    CloseItem();
}

void Renderer::Submit(const RectItem& item) {
    if (!OpenItem(item.state, 0)) return;
    const Vec2 h = item.size * 0.5f, c = item.centre;
    const Vec2 corners[4] = {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}};
    Fan(corners, 4, item.world, item.color.PremultipliedRgba8());
    CloseItem();
}

void Renderer::Submit(const PolygonItem& item) {
    // The point count is tested first, so OpenItem never runs for a polygon that cannot form a
    // triangle.
    if (item.points.size() < 3 || !OpenItem(item.state, 0)) return;
    Fan(item.points.data(), item.points.size(), item.world, item.color.PremultipliedRgba8());
    CloseItem();
}

// Appends one quad per glyph in scratchGlyphs, which Submit must have filled. The offset is
// applied before the world transform, so outlines and shadows rotate and scale with the text.
void Renderer::TextGlyphs(const TextItem& item, Vec2 offset, uint32_t rgba) {
    const Affine2& m = item.world;
    for (const GlyphQuad& g : scratchGlyphs) {
        const Vec2 lo = g.min + offset, hi = g.max + offset;
        Quad(m.Apply(lo), m.Apply({hi.x, lo.y}), m.Apply(hi), m.Apply({lo.x, hi.y}), {g.uvMin.x, g.uvMax.y},
             {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}, rgba);
    }
}

void Renderer::Submit(const TextItem& item) {
    if (item.font == nullptr || !item.font->Ok()) {
        Warn(warnedNoFont, "text without a loaded font not drawn");
        return;
    }
    scratchGlyphs.clear();
    item.font->Layout(item.text, item.layout, scratchGlyphs);
    // Text that lays out to no glyphs opens no item.
    if (scratchGlyphs.empty() || !OpenItem(item.state, item.font->GlyphTexture().Id())) return;
    // The effect fades with the text.
    const uint32_t effect = item.effectColor.WithAlpha(item.effectColor.a * item.color.a).PremultipliedRgba8();
    if (item.effect == TextEffect::Outline) {
        // Eight copies spaced 45 degrees apart form the outline. With the text itself that makes 9
        // quads, or 36 vertices, per glyph, so 1,820 glyphs is the most one outlined item can
        // hold.
        for (int i = 0; i < 8; ++i) {
            const float angle = kTwoPi * static_cast<float>(i) / 8.0f;
            TextGlyphs(item, Vec2{std::cos(angle), std::sin(angle)} * item.outlineWidth, effect);
        }
    } else if (item.effect == TextEffect::Shadow) {
        TextGlyphs(item, item.shadowOffset, effect);
    }
    // Added last because triangles within an item draw in index order, which puts the text above
    // its effect.
    TextGlyphs(item, {0, 0}, item.color.PremultipliedRgba8());
    CloseItem();
}

void Renderer::Submit(const FilledImageItem& item) {
    // Leaves the filled part in scratchPoints as a fan in unit coordinates. Fewer than three
    // points means there is nothing to draw.
    BuildFillFan(item.method, item.origin, item.clockwise, item.fillAmount, scratchPoints);
    if (scratchPoints.size() < 3 || !OpenItem(item.state, item.region.texture)) return;
    const TextureRegion& r = item.region;
    const uint32_t rgba = item.tint.PremultipliedRgba8();
    const uint16_t base = static_cast<uint16_t>(itemVertices.size() - records.back().firstVertex);
    for (const Vec2& unit : scratchPoints) {
        // The same unit point gives both position and uv, so a partial fill uncovers the image
        // without stretching it. With pivot 0.5 and width 4, unit x 0.75 lands at local x 1.
        const Vec2 local{(unit.x - item.pivot.x) * item.size.x, (unit.y - item.pivot.y) * item.size.y};
        const Vec2 p = item.world.Apply(local);
        const float u = r.uvMin.x + (r.uvMax.x - r.uvMin.x) * unit.x;
        // Starts from uvMax.y so that unit y 0 is the bottom of the image.
        const float v = r.uvMax.y + (r.uvMin.y - r.uvMax.y) * unit.y;
        itemVertices.push_back({p.x, p.y, u, v, rgba});
    }
    // All triangles share the first point, so BuildFillFan's point order decides the shape.
    for (size_t i = 1; i + 1 < scratchPoints.size(); ++i) {
        itemIndices.push_back(base);
        itemIndices.push_back(static_cast<uint16_t>(base + i));
        itemIndices.push_back(static_cast<uint16_t>(base + i + 1));
    }
    CloseItem();
}

} // namespace engine
