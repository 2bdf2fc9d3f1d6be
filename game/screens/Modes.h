#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/TextRenderer.h"
#include "game/level/Sound.h"

namespace game {

class Gameplay;

// The endless modes: their best scores with a rank title each, and the way in.
class Modes : public engine::Behaviour<Modes> {
public:
    SoundRef click;
    engine::Ref<engine::TextRenderer> feedingScoreText, feedingLevelText;
    std::vector<int32_t> feedingLevelValues;
    engine::Ref<engine::TextRenderer> footballScoreText, footballLevelText;
    std::vector<int32_t> footballLevelValues;
    std::vector<std::string> levelNames;

    void OnEnable() override;
    void Update() override;

    void CloseModes();
    void StartFeeding();
    void StartFootball();

    // The title of the last threshold (in list order) at most `score`; empty when none is.
    std::string RankTitle(const std::vector<int32_t>& thresholds, int32_t score) const;
};

void BuildModes(Gameplay& gameplay);

} // namespace game
