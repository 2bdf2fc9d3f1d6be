#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"

namespace engine {
class World;
}

namespace game {

// A short note at the bottom of the screen, where no share sheet said what became of a photo.
class ShareNotice : public engine::Behaviour<ShareNotice> {
public:
    static constexpr float kSeconds = 4;
    engine::Ref<engine::TextRenderer> label;
    engine::Ref<engine::Node> box;

    void Show(const std::string& text);
    void Update() override;
    bool IsShown() const { return box && box->IsActiveSelf(); }

    static ShareNotice* Build(engine::World& world);

private:
    float left = 0;
};

} // namespace game
