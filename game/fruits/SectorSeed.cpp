/*
 * Shapes a seed as a slice of a ring, paints it by type and state, and judges pecks by their
 * distance from a point inside the slice. InitSector must run before the seed is shown or pecked,
 * since it builds the mesh, sets the peck distance and moves the centre node that carries the
 * pictures. TakeSeed hands out a loose copy of the look and leaves the seed eaten.
 */
#include "game/fruits/SectorSeed.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "game/fruits/KindParts.h"
#include "game/level/Parts.h"

namespace game {
namespace {
engine::Vec2 Polar(float radius, float degrees) {
    const float a = degrees * engine::kDegToRad;
    return {radius * std::cos(a), radius * std::sin(a)};
}

// A thin seam between neighbours, so each sector reads as its own seed.
constexpr float seam = 0.025f;
} // namespace

void SectorSeed::InitSector(float innerRadius, float outerRadius, float leftAngle, float rightAngle,
                            int randomSeedValue, bool wormOutsideValue) {
    const float middle = (leftAngle + rightAngle) / 2;
    const float r = (innerRadius + outerRadius) / 2;
    // The peck point lies 30 percent of the way out, nearer the inner edge: at 2.3 for radii 2 and
    // 3.
    const float d = innerRadius + 0.3f * (outerRadius - innerRadius);
    const engine::Vec2 point = Polar(d, middle);
    if (damagePoint) damagePoint->localPosition = {point.x, point.y, 0};
    // The reach is the straight distance from that point to the left edge at the same radius. At
    // 2.3 with a 30 degree sector it is about 0.6.
    damageDistance = engine::Vec2::Distance(point, Polar(d, leftAngle));

    // The picture: the sector as a fan of quads, in the frame of its middle turned outward.
    const engine::Vec2 c = Polar(r, middle);
    if (engine::MeshRenderer* mesh = flat.Get()) {
        engine::Node& node = mesh->Owner();
        node.localPosition = {c.x, c.y, 0};
        // Turns the node's y axis outward along the sector's middle; a middle of 90 degrees needs
        // no turn. The vertices below are turned by the opposite angle, so the two cancel and the
        // sector lands where its angles say.
        node.localRotation = middle - 90;
        const float spread = rightAngle - leftAngle;
        // One step for each 3 degrees begun, and at least two: a 30 degree sector gets 10 steps,
        // 22 vertices and 20 triangles.
        const int steps = std::max(2, int(std::ceil(std::fabs(spread) / 3)));
        const float inner = innerRadius + seam, outer = outerRadius - seam;
        // The seam as an angle at the middle radius: at 2.5 it is 0.01 radians, about 0.57 degrees
        // off each side. A radius of 0 would divide by zero, so it gets none.
        const float edge = r > 0 ? seam / r * engine::kRadToDeg : 0;
        // Emptied first, so a second layout replaces the old sector instead of adding to it.
        mesh->vertices.clear();
        mesh->indices.clear();
        for (int i = 0; i <= steps; ++i) {
            const float a = leftAngle + edge + (spread - 2 * edge) * float(i) / float(steps);
            for (const auto& [radius, shade] : {std::pair{inner, 0.78f}, std::pair{outer, 1.0f}}) {
                engine::MeshVertex v;
                v.position = engine::Rotate(Polar(radius, a) - c, 90 - middle);
                v.color = engine::Color(shade, shade, shade, 1);
                mesh->vertices.push_back(v);
            }
            if (i == 0) continue;
            // Each step adds an inner and an outer vertex, and b is the inner one. The quad back
            // to the previous pair is two triangles: for i = 1 they are 0, 1, 2 and 2, 1, 3. The
            // first pair has nothing to join to.
            const auto b = uint16_t(2 * i);
            for (uint16_t k : {uint16_t(b - 2), uint16_t(b - 1), b, b, uint16_t(b - 1), uint16_t(b + 1)})
                mesh->indices.push_back(k);
        }
    }
    if (center) {
        center->localPosition = {c.x, c.y, 0};
        center->localRotation = middle - 90;
    }
    // The centre node sits at the middle radius with y outward, so half the depth puts the worm on
    // the outer edge.
    if (worm) worm->localPosition = {0, (outerRadius - innerRadius) / 2, 0};
    wormOutside = wormOutsideValue;
    randomSeed = randomSeedValue;
    // The bomb picture is built 0.4 wide, so this scale makes its width equal the peck distance:
    // 0.6 gives a scale of 1.5.
    if (detonator) detonator->localScale = engine::Vec3{1, 1, 1} * (damageDistance / 0.4f);
    // Comes last because the colour picked by Paint depends on randomSeed.
    UpdateVisual();
}

void SectorSeed::Paint(const std::vector<engine::Color>& colors, bool visible) {
    engine::MeshRenderer* mesh = flat.Get();
    if (mesh == nullptr) return;
    // The seed's number wraps round the palette, so 4 takes the second of three colours. An empty
    // palette gives white.
    engine::Color color = colors.empty() ? engine::Color::White() : colors[size_t(randomSeed) % colors.size()];
    mesh->color = visible ? color : color.WithAlpha(0);
}

void SectorSeed::UpdateVisual() {
    for (const auto* part : {&detonator, &worm, &fire, &freeze, &UFO, &color}) Show(*part, false);
    const bool eaten = seedState == SeedState::Eaten;
    const bool intact = seedState == SeedState::Default;
    switch (seedType) {
    case SeedType::Good:
        // In other states, such as Worm, the sector keeps the paint it had.
        if (eaten || intact) Paint(goodColors, intact);
        break;
    case SeedType::Bad:
        if (eaten || intact) Paint(badColors, intact);
        break;
    case SeedType::Bomb:
    case SeedType::Color:
    case SeedType::UFO:
    case SeedType::Freeze:
    case SeedType::Fire: {
        // A special seed shows only its picture, so the sector itself is made transparent, eaten
        // or not.
        Paint(goodColors, false);
        if (!intact) break;
        const engine::Ref<engine::Node>& picture = seedType == SeedType::Bomb    ? detonator
                                                   : seedType == SeedType::Color ? color
                                                   : seedType == SeedType::UFO   ? UFO
                                                   : seedType == SeedType::Freeze ? freeze
                                                                                  : fire;
        Show(picture, true);
        break;
    }
    case SeedType::Laser:
    case SeedType::Respawn: break;
    }
}

// Returns a copy the caller must deal with, or null when there is no part to copy. The copy is
// made before UpdateVisual, which would otherwise have hidden the part already.
engine::Node* SectorSeed::TakeSeed() {
    StopSequence(wormSequence);
    seedState = SeedState::Eaten;
    engine::Node* part = seedType == SeedType::Bomb ? detonator.Get() : flat ? flat->GetNode() : nullptr;
    engine::Node* copy = nullptr;
    if (part != nullptr) {
        const engine::Vec3 position = part->GetPosition();
        const float rotation = part->GetRotation();
        const engine::Vec3 scale = part->GetLossyScale();
        copy = engine::World::Current().Instantiate(*part, nullptr);
        copy->SetActive(true);
        copy->SetPosition(position);
        copy->SetRotation(rotation);
        // The copy has no parent, so the part's world scale can serve as its local scale.
        copy->localScale = scale;
    }
    UpdateVisual();
    return copy;
}

float SectorSeed::HowIsPointIn(engine::Vec3 point) const {
    // The result is a share of the reach: 0 at the peck point, 1 at the reach, 0.5 for a peck 0.3
    // away when the reach is 0.6. A seed with no point or no reach answers infinity, farther than
    // any limit.
    if (!damagePoint || damageDistance <= 0) return std::numeric_limits<float>::infinity();
    return engine::Vec2::Distance(damagePoint->GetPosition().XY(), point.XY()) / damageDistance;
}

void SectorSeed::BuildTemplate(engine::Node& root) {
    using kind::Child;
    auto* seed = root.AddComponent<SectorSeed>();
    engine::Node* look = Child(root, "Flat");
    auto* mesh = look->AddComponent<engine::MeshRenderer>();
    mesh->draw.sortingOrder = 1;
    seed->flat = mesh;
    seed->damagePoint = Child(root, "DamagePoint");
    engine::Node* middle = Child(root, "Center");
    seed->center = middle;
    auto picture = [&](const char* name, const char* region, float size) {
        engine::Node* node = Child(*middle, name, false);
        kind::Sprite(*node, "level", region, {size, size}, 2);
        return node;
    };
    seed->detonator = picture("Detonator", "seeds/bomb", 0.4f);
    seed->color = picture("Color", "seeds/switch", 0.36f);
    seed->freeze = picture("Freeze", "seeds/freeze", 0.36f);
    seed->fire = picture("Fire", "seeds/fire", 0.36f);
    // Must run before the lines below, which move the worm, saucer, arrow and effects it sets up
    // under the centre node, the one InitSector places.
    kind::CommonSeedParts(root, *seed);
    seed->worm->SetParent(middle, false);
    seed->UFO->SetParent(middle, false);
    seed->tutorArrow->SetParent(middle, false);
    // The seed's own node sits at the ring's centre: its blast and bursts belong at the sector.
    seed->explosion->SetParent(middle, false);
    seed->pshik->GetNode()->SetParent(middle, false);
    seed->wormPshik->GetNode()->SetParent(middle, false);
    seed->goodColors = {engine::Color::FromBytes(0xFF, 0xC9, 0x3C), engine::Color::FromBytes(0xFF, 0xA9, 0x3A),
                        engine::Color::FromBytes(0xF7, 0xDC, 0x5A)};
    seed->badColors = {engine::Color::FromBytes(0x55, 0x44, 0x5E), engine::Color::FromBytes(0x48, 0x3A, 0x55),
                       engine::Color::FromBytes(0x62, 0x4E, 0x66)};
}

} // namespace game
