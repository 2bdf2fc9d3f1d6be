#pragma once
#include <string>
#include <vector>

#include "tools/levels/SweepReport.h"

namespace tools {

struct StarTimes {
    float timeFor3Stars = 0;
    float timeFor2Stars = 0;
};

// The sure bot reacts on the frame and taps as fast as the seeds come; a good player does
// neither. Three stars sit at half again its median plus a second, never under 0.4 s a tap plus
// a second and a half, and never under the human-paced bot's median plus a second, so a player
// of its hand gets them in about half the games won; two stars at twice that (at least five
// seconds more); both rounded up to half seconds.
StarTimes CalibrateStars(float medianTime, float medianPecks = 0, float humanMedianTime = 0);

// Writes the calibrated star times of every won level into the block files the table lists,
// keeping each entry on its own line and its fields in order. Returns the files rewritten; on a
// problem returns false with `error`.
bool WriteStarTimes(const std::string& levelsPath, const std::vector<LevelSummary>& summaries,
                    std::vector<std::string>& written, std::string& error);

} // namespace tools
