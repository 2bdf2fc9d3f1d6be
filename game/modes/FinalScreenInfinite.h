#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Sound.h"

namespace game {

// The result panel of the feeding mode: the score, the record or the best, the chicks of the
// last wave dancing or sulking, and the ways on (again, home, skins, share).
class FinalScreenInfinite : public engine::Behaviour<FinalScreenInfinite> {
public:
    engine::Ref<engine::Node> backLoser, backWinner, restartLoser, restartWinner;
    engine::Ref<engine::TextRenderer> header, scoreText;
    engine::Ref<engine::Node> shine; // its skeleton plays "appear" for a record
    SoundRef shineSound;
    std::vector<engine::Ref<engine::Node>> birdHolders; // entry k holds k + 1 birds
    engine::Ref<engine::Node> birdButton;
    SoundRef click;
    int32_t score = 0;
    std::vector<std::string> skinNames;
    bool isRecord = false;

    void Init(bool isRecord, int32_t scoreBefore, int32_t currentScore, std::vector<std::string> currentSkinNames);
    void Update() override;

    void Restart();
    void Home();
    void Skins();
    void SharePhoto();
};

} // namespace game
