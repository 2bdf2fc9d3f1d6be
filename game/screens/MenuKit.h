#pragma once
#include <functional>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Vec.h"
#include "engine/render/Color.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Sound.h"

namespace game {

// The pieces every menu and the HUD are built from: a rectangle on the canvas, a picture from
// the "ui" atlas, outlined text, a pressable button, a tap-swallowing cover, a rig, a sound.
namespace menu {
engine::Node* Ui(engine::Node& parent, const char* name, engine::Vec2 anchor, engine::Vec2 position,
                 engine::Vec2 size, bool active = true);
engine::Node* FullScreen(engine::Node& node);
engine::UiImage* Image(engine::Node& node, const char* region, engine::Color color = engine::Color::White());
engine::TextRenderer* Text(engine::Node& node, const std::string& text, float size);
void Press(engine::Node& node, std::function<void()> action);
// A dark cover that also keeps taps from reaching what lies under it.
void Cover(engine::Node& node, float alpha);
// A skeletal graphic when its rig is shipped, else nothing.
engine::SkeletonPlayer* Rig(engine::Node& node, const char* rig, const char* atlas, float canvasScale);
SoundRef Sound(engine::Node& owner, const char* clip);
} // namespace menu

} // namespace game
