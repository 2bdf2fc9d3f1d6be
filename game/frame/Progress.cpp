/*
 * Converts star counts to and from text with one character per level, so a level's index is its
 * position.
 */
#include "game/frame/Progress.h"

#include "engine/core/Log.h"

namespace game {

// Short text leaves the remaining levels at 0 and extra text is ignored: "3x2" gives 3, 0, 2, then
// zeros, with one warning however many characters are bad.
std::vector<int32_t> DecodeStars(const std::string& text) {
    std::vector<int32_t> stars(levelsCount, 0);
    bool complained = false;
    for (int32_t i = 0; i < levelsCount && size_t(i) < text.size(); ++i) {
        const char c = text[size_t(i)];
        if (c >= '0' && c <= '3') {
            stars[size_t(i)] = c - '0';
        } else if (!complained) {
            // Only digits 0-3 are ever written; anything else is damage, read as no stars.
            engine::Log::Warning("Stored \"stars\" has a bad character at level " + std::to_string(i) +
                                 ": read as 0");
            complained = true;
        }
    }
    return stars;
}

std::string EncodeStars(const std::vector<int32_t>& stars) {
    std::string text(levelsCount, '0');
    for (int32_t i = 0; i < levelsCount && size_t(i) < stars.size(); ++i) {
        const int32_t s = stars[size_t(i)];
        // Clamping keeps each level to one character; -1 becomes '0'.
        text[size_t(i)] = char('0' + (s < 0 ? 0 : s > 9 ? 9 : s));
    }
    return text;
}

} // namespace game
