#pragma once
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SpriteRenderer.h"

namespace engine {
class World;
}

namespace game {

class Corn;

// Small builders for the templates of the berry and the nut fruits and their seeds (with those
// of game/fruits/KindParts.h).
// A skeleton drawn from `atlas` when its rig is in; otherwise the node stays bare.
engine::Node* RigPiece(engine::Node& parent, const char* name, const char* rig, int order, bool active,
                       const char* atlas = "level");
// The atlas of the berry and nut fruits' own art.
inline constexpr const char* shellsAtlas = "shells";

// The seed templates these fruits copy: "BlackberrySeed", "PistachioSeed", "HazelnutSeed", "AlmondSeed".
void RegisterShellSeedTemplates(engine::World& world);

// The ring fruits' template: the seed holder, the bird's pivot and anchor, and two pictures of
// the shells atlas, one unit across at scale 1, scaled to the seed circle at layout.
void BuildRingTemplate(engine::Node& root, Corn& fruit, const char* backRegion, engine::Vec2 backSize,
                       const char* middleRegion, engine::Vec2 middleSize, engine::Ref<engine::Node>& middleRef);
} // namespace game
