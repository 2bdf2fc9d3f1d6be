/*
 * Sets the contract between the game and a sign-in, achievement and leaderboard service, and holds
 * the ids, titles and thresholds the game reports against. A caller makes a request with a
 * callback and keeps calling Tick, from which the answers come. The tables tie an achievement to
 * its threshold by position, so both arrays of a pair must keep the same order and length.
 */
#pragma once
#include <cstdint>
#include <functional>
#include <string>

namespace game {

// The platform's game services: sign-in, achievement progress, leaderboard scores and their
// screens. Answers arrive later, on the main thread, from Tick.
class GameServices {
public:
    using Done = std::function<void(bool ok)>;
    virtual ~GameServices() = default;

    virtual void Authenticate(Done done) = 0;
    virtual bool IsAuthenticated() const = 0;
    // percent 0 to 100
    virtual void ReportProgress(const std::string& achievement, double percent, Done done) = 0;
    virtual void ReportScore(const std::string& leaderboard, int64_t score, Done done) = 0;
    virtual void ShowAchievements() = 0;
    virtual void ShowLeaderboards() = 0;
    virtual void Tick() = 0;
};

// The game's achievements and leaderboards, by role.
struct AchievementInfo {
    // Progress and scores are stored under this id; changing it cuts off what was kept before.
    const char* id;
    const char* title;
};
inline constexpr AchievementInfo kLevelsPassed[] = {{"levels_5", "Pass 5 levels"},   {"levels_10", "Pass 10 levels"},
                                                    {"levels_20", "Pass 20 levels"}, {"levels_30", "Pass 30 levels"},
                                                    {"levels_40", "Pass 40 levels"}, {"levels_50", "Pass 50 levels"}};
inline constexpr int kLevelsPassedThresholds[] = {5, 10, 20, 30, 40, 50};
inline constexpr AchievementInfo kBirdsUnlocked[] = {
    {"birds_1", "Unlock a new bird"}, {"birds_5", "Unlock 5 birds"}, {"birds_10", "Unlock 10 birds"}};
inline constexpr int kBirdsUnlockedThresholds[] = {1, 5, 10};
// The threshold of 100 is given where the progress is reported, not here; the same goes for the
// 150 stars.
inline constexpr AchievementInfo kGamesStarted{"games_100", "Start 100 games"};
inline constexpr AchievementInfo kStars150{"stars_150", "Collect 150 stars"};
inline constexpr AchievementInfo kStarsBoard{"board_stars", "Stars"};
inline constexpr AchievementInfo kFeedingBoard{"board_feeding", "Feeding"};

} // namespace game
