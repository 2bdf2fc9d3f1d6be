#include "game/modes/FeedingShare.h"

#include "engine/core/Log.h"

namespace game {

std::string FeedingShareText(int32_t score) {
    return "Hey! I earned " + std::to_string(score) + " in feeding mode in Gribblet!";
}

void ShareFeedingResult(int32_t score, const std::string& text, const std::vector<std::string>& skinNames) {
    std::string birds;
    for (const std::string& name : skinNames) birds += (birds.empty() ? "" : ", ") + name;
    engine::Log::Info("share feeding photo: score " + std::to_string(score) + ", birds [" + birds + "]: " + text);
}

} // namespace game
