/*
 * Builds the picture of a melon slice and of the pieces in it, and turns colour strings into
 * colours. ParseColour serves both the lists read from a section and the built-in palette.
 * DressMelonSeed hangs four inactive quads on a seed and records them in its fields; their
 * vertices get no positions here, so the outline must be set before a piece can show.
 * BuildSlicePicture stacks sectors behind the pieces.
 */
#include "game/fruits/WatermelonLook.h"

#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SpriteRenderer.h"

namespace game {
namespace {
using engine::Color;
using engine::Node;

// Gives -1 for a character that is no hex digit, which ParseColour uses to refuse the whole text.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// For literals in this file only: the result is dereferenced unchecked, so the text must be one
// that ParseColour accepts.
Color C(const char* hex) { return *ParseColour(nlohmann::json(hex)); }

Node* Child(Node& parent, const char* name) { return engine::World::Current().CreateNode(name, &parent); }

engine::MeshRenderer* Quad(Node& seedNode, const char* name, Color tint, int order) {
    Node* node = Child(seedNode, name);
    node->SetActive(false);
    auto* mesh = node->AddComponent<engine::MeshRenderer>();
    mesh->vertices.resize(4);
    // In outline terms the triangles are p0, p1, p2 and p0, p2, p3, sharing the diagonal p0 to p2.
    // Vertices stored in plain outline order would make the quad cross itself.
    mesh->indices = {0, 2, 1, 0, 1, 3}; // the vertices come as p0, p2, p1, p3 of the outline
    mesh->color = tint;
    mesh->draw.sortingOrder = order;
    return mesh;
}

void Mark(Node& parent, const char* region, engine::Vec3 at, engine::Vec2 size, int order) {
    Node* node = Child(parent, region);
    node->localPosition = at;
    node->localRotation = 180; // the piece's own up points into the slice
    auto* sprite = node->AddComponent<engine::SpriteRenderer>();
    sprite->atlas = "fruits";
    sprite->region = region;
    sprite->size = size;
    sprite->draw.sortingOrder = order;
}

// Special seeds sit upright in the middle of their piece, a little smaller than on a cob.
void Centre(const engine::Ref<Node>& part, float height, float scale) {
    if (!part) return;
    // Depth runs along negative y from the seed's node, so a piece 0.1 deep has its middle at
    // -0.05.
    part->localPosition = {0, -height / 2, 0};
    part->localRotation = 180;
    // Multiplies the scale the part already has, so a second call on the same part would shrink it
    // again.
    part->localScale = {part->localScale.x * scale, part->localScale.y * scale, 1};
}

// Draws a fan with its point `drop` below the origin and its arc `amplitude` degrees each side of
// straight up. Angles are measured from the y axis, hence sin for x and cos for y.
void Sector(Node& parent, const char* name, float radius, float amplitude, float drop, Color color, int order) {
    Node* node = Child(parent, name);
    auto* mesh = node->AddComponent<engine::MeshRenderer>();
    mesh->color = color;
    mesh->draw.sortingOrder = order;
    // About one step for every three degrees, and at least four: an amplitude of 45 gives 30
    // steps, so 31 arc points and 30 triangles.
    const int steps = std::max(4, int(amplitude * 2 / 3));
    mesh->vertices.push_back({{0, -drop}, {0, 0}, Color::White()});
    for (int i = 0; i <= steps; ++i) {
        const float a = (-amplitude + 2 * amplitude * float(i) / float(steps)) * engine::kDegToRad;
        mesh->vertices.push_back({{radius * std::sin(a), radius * std::cos(a)}, {0, 0}, Color::White()});
        // Vertex 0 is the fan's point, so arc point i is vertex i + 1, and the triangle joins it
        // to the arc point before.
        if (i > 0) mesh->indices.insert(mesh->indices.end(), {0, uint16_t(i), uint16_t(i + 1)});
    }
}
} // namespace

std::optional<Color> ParseColour(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const std::string text = value.get<std::string>();
    // The two permitted lengths also guarantee that the loop below finds its digits in complete
    // pairs.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    // Alpha stays 255 unless the text has a fourth pair: "#F0453A" gives 240, 69, 58, 255.
    int bytes[4] = {0, 0, 0, 255};
    for (size_t i = 1, b = 0; i < text.size(); i += 2, ++b) {
        const int hi = Hex(text[i]), lo = Hex(text[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes[b] = hi * 16 + lo;
    }
    return Color::FromBytes(uint8_t(bytes[0]), uint8_t(bytes[1]), uint8_t(bytes[2]), uint8_t(bytes[3]));
}

std::vector<Color> ReadColours(const nlohmann::json& section, const char* name, std::vector<Color> fallback) {
    auto it = section.find(name);
    if (it == section.end() || !it->is_array()) return fallback;
    std::vector<Color> colours;
    for (const nlohmann::json& v : *it) {
        // A bad entry is skipped and the good ones kept; the fallback is used only when not one
        // entry could be read.
        if (auto c = ParseColour(v)) colours.push_back(*c);
    }
    return colours.empty() ? fallback : colours;
}

std::vector<Color> DefaultGoodMelonColours() { return {C("#F0453A"), C("#FF5A6A"), C("#E03E52")}; }
std::vector<Color> DefaultBadMelonColours() { return {C("#55445E"), C("#5C6A30"), C("#3A2E42")}; }

// Call it once per seed, since each call adds four new children and scales the special parts
// again.
void DressMelonSeed(Seed& seed, int order, int eatenOrder, float height) {
    Node& node = seed.Owner();
    engine::MeshRenderer* flesh = Quad(node, "Flesh", C("#FF5A6A"), order);
    engine::MeshRenderer* rotten = Quad(node, "Rotten", Color::White(), order);
    engine::MeshRenderer* bitten = Quad(node, "Bitten", C("#FFA8B2"), eatenOrder);
    engine::MeshRenderer* switcher = Quad(node, "Switch", Color::White(), order);
    const Color rainbow[4] = {C("#FF7BAC"), C("#FFD23F"), C("#4CB2F5"), C("#7BCB3A")};
    // The colours follow the stored vertex order, so the second one belongs to outline point p2,
    // not p1.
    for (size_t i = 0; i < 4; ++i) switcher->vertices[i].color = rainbow[i];
    Mark(*flesh->GetNode(), "watermelon/pips", {0, -height * 0.55f, 0}, {0.3f, 0.2f}, order + 1);
    Mark(*rotten->GetNode(), "watermelon/rot", {0, -height * 0.5f, 0}, {0.26f, 0.26f}, order + 1);
    Mark(*switcher->GetNode(), "watermelon/switch_hub", {0, -height * 0.5f, 0}, {0.2f, 0.2f}, order + 1);
    seed.mesh = flesh;
    seed.meshBad = rotten;
    seed.meshEaten = bitten;
    seed.meshColor = switcher;
    // The pieces themselves are what a blast, a falling row or the clean-up carries away.
    seed.good = flesh->GetNode();
    seed.bad = rotten->GetNode();
    seed.eatenGood = bitten->GetNode();
    seed.color = switcher->GetNode();
    for (const engine::Ref<Node>* part : {&seed.detonator, &seed.laser, &seed.freeze, &seed.fire}) {
        Centre(*part, height, 0.75f);
    }
    Centre(seed.UFO, height, 0.8f);
    // The worm sits nearer the node than the other parts, at 0.3 of the depth instead of 0.5.
    Centre(seed.worm, height * 0.6f, 0.8f);
}

void BuildSlicePicture(Node& middle, float amplitude) {
    // Clears the earlier picture, so the slice can be built again for another amplitude.
    for (const auto& child : middle.GetChildren()) engine::World::Current().Destroy(child.get());
    const float r = 1.0f / 3;
    // Each later sector is smaller and sorted one higher, so a rim of the one beneath stays
    // visible. The extra degrees and the drop carry that rim along the straight sides as well.
    Sector(middle, "Outline", r * 1.1f, amplitude + 2.0f, 0.014f, C("#1A4218"), -71);
    Sector(middle, "Rind", r * 1.085f, amplitude + 1.2f, 0.008f, C("#4FA83A"), -70);
    Sector(middle, "Stripe", r * 1.06f, amplitude + 0.9f, 0.005f, C("#357F2A"), -69);
    Sector(middle, "Pith", r * 1.035f, amplitude + 0.6f, 0.003f, C("#E9F7C8"), -68);
    Sector(middle, "Flesh", r, amplitude, 0, C("#FFA8B2"), -67);
}

} // namespace game
