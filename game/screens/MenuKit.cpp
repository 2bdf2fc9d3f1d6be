/*
 * Builds canvas nodes and hangs the standard menu components on them, so that screen builders
 * compose a menu from short calls. Ui comes first, because it gives the new node the UiRect that
 * Press and Cover fetch without a check. The other helpers then add a picture, text, action, rig
 * or sound and hand back what they added for further set-up.
 */
#include "game/screens/MenuKit.h"

#include <filesystem>
#include <string>

#include "engine/core/World.h"
#include "engine/scene/Content.h"
#include "engine/scene/SoundSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/level/ScalingButton.h"

namespace game {

namespace menu {
using engine::Node;
using engine::Vec2;

Node* Ui(Node& parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size, bool active) {
    Node* node = engine::World::Current().CreateNode(name, &parent);
    auto* rect = node->AddComponent<engine::UiRect>();
    // Both anchors sit on one point, so sizeDelta is the full size and not a margin against the
    // parent.
    rect->SetAnchors(anchor, anchor);
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    node->SetActive(active);
    return node;
}

Node* FullScreen(Node& node) {
    auto* rect = node.GetComponent<engine::UiRect>();
    if (rect == nullptr) rect = node.AddComponent<engine::UiRect>();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->sizeDelta = {0, 0};
    return &node;
}

// A null region names no picture and turns the aspect lock off; Cover relies on this for its plain
// black rectangle.
engine::UiImage* Image(Node& node, const char* region, engine::Color color) {
    auto* image = node.AddComponent<engine::UiImage>();
    image->atlas = region != nullptr ? "ui" : "";
    image->region = region != nullptr ? region : "";
    image->color = color;
    image->preserveAspect = region != nullptr;
    return image;
}

engine::TextRenderer* Text(Node& node, const std::string& text, float size) {
    auto* label = node.AddComponent<engine::TextRenderer>();
    label->text = text;
    label->size = size;
    label->effect = engine::TextEffect::Outline;
    label->effectColor = engine::Color::FromBytes(0x3A, 0x2A, 0x1A);
    return label;
}

void Press(Node& node, std::function<void()> action) {
    node.GetComponent<engine::UiRect>()->raycastTarget = true;
    node.AddComponent<engine::Button>()->onClick = std::move(action);
    node.AddComponent<ScalingButton>();
}

void Cover(Node& node, float alpha) {
    Image(node, nullptr, engine::Color(0, 0, 0, alpha));
    node.GetComponent<engine::UiRect>()->raycastTarget = true;
}

engine::SkeletonPlayer* Rig(Node& node, const char* rig, const char* atlas, float canvasScale) {
    std::error_code ec;
    // The error_code overload keeps a failed lookup from throwing; it counts as a missing rig.
    // Callers must therefore accept nullptr.
    if (!std::filesystem::exists(engine::Content::Path(std::string("rigs/") + rig + ".json"), ec)) return nullptr;
    auto* skeleton = node.AddComponent<engine::SkeletonPlayer>();
    skeleton->rig = rig;
    skeleton->atlas = atlas;
    skeleton->canvasScale = canvasScale;
    skeleton->unscaledTime = true;
    return skeleton;
}

SoundRef Sound(Node& owner, const char* clip) {
    auto* source = engine::World::Current().CreateNode(clip, &owner)->AddComponent<engine::SoundSource>();
    source->clip = clip;
    return source;
}
} // namespace menu

} // namespace game
