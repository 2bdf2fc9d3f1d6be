#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec.h"
#include "engine/render/Color.h"
#include "game/level/Sound.h"

namespace game {

class Gameplay;
class LevelIcon;

// The level select: one long list of every level in blocks of 20 under headers that stick to
// the top while their block scrolls past; dragged with inertia.
class LevelScreen : public engine::Behaviour<LevelScreen> {
public:
    static constexpr int32_t blockSize = 20;
    static constexpr float blockHeight = 1400; // a header and five rows of four icons
    static constexpr float headerHeight = 200;
    static constexpr float rowHeight = 240;
    static constexpr float columnWidth = 170;
    static constexpr float deceleration = 1000; // units per second squared

    engine::Ref<engine::Node> levelHolder;
    std::vector<engine::Ref<engine::Node>> iconHolders;
    std::vector<engine::Ref<LevelIcon>> icons;
    std::vector<engine::Ref<engine::Node>> tops;
    float minScroll = 0, maxScroll = 0;
    engine::Color colorTopLocked = engine::Color(0.45f, 0.45f, 0.5f, 1);
    SoundRef click;
    engine::Ref<Gameplay> gameplay;

    bool isPointerDown = false;
    bool isPointerMoved = false;
    engine::Vec2 previousPointerPosition;
    float currentSkinsSpeed = 0;
    engine::Vec2 currentSkinsPosition;
    int32_t currentLevelSelected = 0;
    int32_t blocksAmount = 0;

    // Makes the list, headers and back button on the level screen panel.
    static LevelScreen* Build(engine::Node& panel, Gameplay& gameplay);
    // Where the list stands when level `n`'s row is in view.
    float ScrollFor(int32_t n) const;

    void OnEnable() override;
    void Update() override;
    void OnPointerDown();
    void OnPointerUp();
    void OnLevelClicked(int32_t n);
    void VideoCallback(bool success);
    void CloseLevels();

private:
    void BuildIcons();
    void Scroll(float dt);
    void StickHeaders();
    engine::Vec2 PointerOnCanvas() const;
    bool built = false;
};

} // namespace game
