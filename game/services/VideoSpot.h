#pragma once
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "engine/ui/UiRect.h"

namespace game {

// What a house spot advertises: one of the game's modes or a bird skin.
struct SpotCard {
    std::string title;
    std::string line;
    std::string skin;      // the bird's skin on the card
    std::string animation; // what the bird does there
    uint32_t colour = 0xFF9A3C; // the backdrop, 0xRRGGBB
};

// Our own full-screen video: an animated card with a countdown and a close button. Played to
// the end it calls `onWatched`; closed early it calls nothing.
class VideoSpot : public engine::Behaviour<VideoSpot> {
public:
    static constexpr float kLength = 5;

    engine::Ref<engine::Node> card, closeButton, ribbon, glow;
    engine::Ref<engine::UiImage> backdrop, progress;
    engine::Ref<engine::TextRenderer> title, line, countdown;
    engine::Ref<engine::SkeletonPlayer> bird;

    void Play(const SpotCard& spot, std::function<void()> onWatched);
    void Close();
    bool IsPlaying() const { return playing; }
    float Elapsed() const { return elapsed; }

    void Update() override;

    // A hidden spot on a canvas of its own over everything, under `host`.
    static VideoSpot* Build(engine::Node& host);

private:
    void Animate();
    std::function<void()> watched;
    float elapsed = 0;
    bool playing = false;
};

} // namespace game
