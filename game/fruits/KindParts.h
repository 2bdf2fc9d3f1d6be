#pragma once
#include <string_view>

#include "engine/core/Node.h"
#include "engine/render/Color.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"

namespace game {

class Seed;

// Small builders shared by the templates of the moving and hulled fruits.
namespace kind {

engine::Node* Child(engine::Node& parent, const char* name, bool active = true);
engine::SpriteRenderer* Sprite(engine::Node& node, const char* atlas, const char* region, engine::Vec2 size,
                               int order);
engine::SkeletonPlayer* Skeleton(engine::Node& node, const char* rig, const char* atlas, int order);
// A one-shot burst of pictures from the level atlas.
engine::ParticlePlayer* Burst(engine::Node& node, const char* region, int count, engine::Color color, float speed,
                              float size);
// Loops an animation on a part's skeleton; a skeleton not built yet (its fruit is still waking)
// starts with it once it is.
void Loop(engine::SkeletonPlayer* player, std::string_view name);
// The entry playing on track 0, none while the skeleton is not built.
engine::TrackEntry Playing(const engine::SkeletonPlayer* player);
// The parts every seed shares whatever its look: worm, bomb blast, saucer, bursts, arrow, sounds.
void CommonSeedParts(engine::Node& root, Seed& seed);

} // namespace kind
} // namespace game
