/*
 * Runs sign-in, achievement and score reports, and a daily bonus timed by a server's clock. Awake
 * loads the saved values, asks for the time and signs in; Update then delivers answers, moves the
 * clock on by frame time and asks the server again at intervals. The bonus methods share
 * currentTimeDB, where 0 means the time isn't known yet and nothing can be claimed. Callbacks that
 * touch the component hold a Ref to it, so an answer that comes after it is gone is dropped.
 */
#include "game/services/OnlineManager.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/net/TextFetcher.h"
#include "game/frame/GameStore.h"
#include "game/screens/SkinManager.h"
#include "game/services/LocalGameServices.h"
#include "game/services/ServiceSettings.h"

namespace game {

namespace {
constexpr const char* kLastRewardedKey = "lastTimeRewardedDB";
constexpr const char* kSeriesKey = "seriesLengthDB";
constexpr const char* kPlayedKey = "userTimePlayed";
} // namespace

void OnlineManager::SetTimeServer(std::string baseUrl) {
    if (!baseUrl.empty() && baseUrl.back() != '/') baseUrl += '/';
    timeServer = std::move(baseUrl);
}

const std::string& OnlineManager::TimeServer() { return timeServer; }

std::string OnlineManager::TimeUrl() { return timeServer + "time.php"; }

std::optional<int32_t> OnlineManager::ParseServerTime(std::string_view text) {
    // from_chars takes a leading '-' and nothing else: no '+', no spaces, no fraction.
    int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, value);
    // Text with anything after the digits, even a newline, leaves stop short of end and is turned
    // down; ec catches numbers beyond 32 bits, such as 3000000000.
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

// Floats of this size lie 128 apart: 1700000050 comes out as 1700000000 and 1700000100 as
// 1700000128.
int32_t OnlineManager::RoundThroughFloat(double seconds) {
    const float narrow = static_cast<float>(seconds);
    const float rounded = std::nearbyint(narrow); // the default mode rounds halves to even
    // Converting a float outside the int32_t range is undefined, so both ends are cut off first.
    // The negated test also sends NaN to the maximum.
    if (!(rounded < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

void OnlineManager::Awake() {
    InitDailyBonus();
    totalTimePlayed = Store().GetFloat(kPlayedKey, 0);
    // Services set beforehand are kept. This has to come before Authenticate, which gives up
    // without services.
    if (!services) services = std::make_shared<LocalGameServices>(OpenServiceStore("game_services"), Owner());
    Authenticate();
}

void OnlineManager::Authenticate() {
    if (Authenticated() || mAuthenticating) {
        engine::Log::Warning("Ignoring repeated call to Authenticate().");
        return;
    }
    if (!services) return;
    // Set before the call: if the answer came within it, setting the flag afterwards would leave
    // it stuck on true.
    mAuthenticating = true;
    engine::Ref<OnlineManager> self(this);
    services->Authenticate([self](bool ok) {
        OnlineManager* manager = self.Get();
        if (manager == nullptr) return;
        manager->mAuthenticating = false;
        if (ok) {
            engine::Log::Info("Login successful!");
        } else {
            engine::Log::Warning("Failed to sign in with Google Play Games.");
        }
    });
}

double OnlineManager::Percent(int n, int threshold) {
    if (threshold <= 0) return 100;
    // 3 of 5 gives 60, 12 of 5 is held at 100, and a negative count gives 0.
    return std::min(std::max(double(n) / threshold, 0.0), 1.0) * 100;
}

void OnlineManager::ReportAchievement(const AchievementInfo& achievement, double percent) {
    if (!services) return;
    services->ReportProgress(achievement.id, percent, [](bool ok) {
        if (ok) {
            engine::Log::Info("Successfully reported achievement progress");
        } else {
            engine::Log::Warning("Failed to report achievement");
        }
    });
}

void OnlineManager::ReportScore(const AchievementInfo& board, int score) {
    engine::Log::Info("Reporting score " + std::to_string(score) + " on leaderboard " + board.id);
    if (!services) return;
    services->ReportScore(board.id, score, [](bool ok) {
        if (ok) {
            engine::Log::Info("Reported score successfully");
        } else {
            engine::Log::Warning("Failed to report score");
        }
    });
}

// Every threshold is reported each time. Level 4 counts as five levels passed: 100 percent of the
// first goal, 50 of the second and 10 of the last.
void OnlineManager::LevelPassedAchievement(int level) {
    for (size_t i = 0; i < std::size(kLevelsPassed); ++i)
        ReportAchievement(kLevelsPassed[i], Percent(level + 1, kLevelsPassedThresholds[i]));
}

void OnlineManager::BirdUnlockedAchievement() {
    const SkinManager* skins = SkinManager::GetInstance();
    // One is taken off the amount, so 6 unlocked skins count as 5: birds_1 and birds_5 are
    // complete and birds_10 is at 50 percent.
    const int unlocked = skins != nullptr ? skins->GetUnlockedSkinsAmount() - 1 : 0;
    for (size_t i = 0; i < std::size(kBirdsUnlocked); ++i)
        ReportAchievement(kBirdsUnlocked[i], Percent(unlocked, kBirdsUnlockedThresholds[i]));
}

void OnlineManager::GameStartedAchievement() {
    const int32_t games = Store().GetInt("gamesStarted", 0) + 1;
    Store().SetInt("gamesStarted", games);
    ReportAchievement(kGamesStarted, Percent(games, 100));
}

void OnlineManager::ReportStars(int stars) {
    ReportScore(kStarsBoard, stars);
    ReportAchievement(kStars150, Percent(stars, 150));
}

void OnlineManager::ReportFeedingScore(int score) { ReportScore(kFeedingBoard, score); }

void OnlineManager::ShowAchievements() {
    if (services) services->ShowAchievements();
}

void OnlineManager::ShowLeaderboards() {
    if (services) services->ShowLeaderboards();
}

void OnlineManager::SaveToGP() { SaveToCloud(); }

void OnlineManager::SaveToCloud() {
    // Progress stays on this device: the line is all there is.
    if (Authenticated()) engine::Log::Info("Saving progress to the cloud...");
}

void OnlineManager::InitDailyBonus() {
    lastTimeRewardedDB = static_cast<float>(Store().GetInt(kLastRewardedKey, 0));
    seriesLengthDB = Store().GetInt(kSeriesKey, 0);
    SendTimeRequest();
}

void OnlineManager::Update() {
    if (engine::TextFetcher* fetcher = engine::Fetcher()) fetcher->Poll();
    if (services) services->Tick();
    const float frame = engine::Time::UnscaledDeltaTime();
    AdvanceClock(frame);
    CountPlayTime(frame);
}

void OnlineManager::AdvanceClock(float frameSeconds) {
    // A clock still at 0 must stay there, or an unknown time would pass for a real one.
    if (currentTimeDB != 0) currentTimeDB += frameSeconds;
    if (waiting) return;
    const double pause = lastFailed ? kRetrySeconds : kRefreshSeconds;
    if (engine::Time::RealTimeSinceStart() - lastTimeConnectedServer > pause) SendTimeRequest();
}

void OnlineManager::SendTimeRequest() {
    // The time and the flag are set before the fetch, because TimeArrived can run within this
    // call, as it does below without a fetcher, and has to be the one that clears waiting.
    lastTimeConnectedServer = engine::Time::RealTimeSinceStart();
    waiting = true;
    ++requestsSent;
    engine::TextFetcher* fetcher = engine::Fetcher();
    if (fetcher == nullptr) {
        TimeArrived(false, 0, TimeUrl() + ": no network in this build");
        return;
    }
    engine::Ref<OnlineManager> self(this);
    // The address is copied into the callback, so the log names the one that was asked even if
    // SetTimeServer changes it meanwhile.
    fetcher->Fetch(TimeUrl(), [self, url = TimeUrl()](const engine::FetchResult& result) {
        OnlineManager* manager = self.Get();
        if (manager == nullptr) return; // gone with its world
        if (!result.ok) {
            manager->TimeArrived(false, 0, url + ": " + result.error);
            return;
        }
        const std::optional<int32_t> time = ParseServerTime(result.body);
        if (!time) {
            manager->TimeArrived(false, 0, url + (result.body.empty() ? ": empty reply" : ": reply is not a whole number"));
            return;
        }
        manager->TimeArrived(true, *time, "");
    });
}

// A failure leaves currentTimeDB alone, so a time once known keeps running on frame time. Success
// clears the logged reasons, so a later outage is reported again.
void OnlineManager::TimeArrived(bool ok, int32_t serverTime, const std::string& why) {
    waiting = false;
    lastFailed = !ok;
    if (ok) {
        currentTimeDB = serverTime;
        failuresLogged.clear();
        engine::Log::Info("Current time: " + std::to_string(serverTime));
        return;
    }
    // Retries come every 5 s: say each kind of failure once, not every time.
    if (failuresLogged.insert(why).second)
        engine::Log::Warning("No connection to time server! (" + why + ")");
}

// Gives -1 while the time is unknown, 0 when the bonus can be claimed, and otherwise the seconds
// left.
int32_t OnlineManager::GetTimeTillBonus() const {
    if (currentTimeDB == 0) return -1;
    const double elapsed = currentTimeDB - lastTimeRewardedDB;
    if (elapsed >= kDay) return 0;
    return RoundThroughFloat(kDay - elapsed);
}

// A 0 covers both an unknown time and a bonus not yet due; GetTimeTillBonus tells them apart.
int32_t OnlineManager::GetRewardSize() const {
    if (currentTimeDB == 0) return 0;
    return currentTimeDB - lastTimeRewardedDB >= kDay ? kReward : 0;
}

void OnlineManager::ClaimBonus() {
    if (currentTimeDB == 0) return;
    const double elapsed = currentTimeDB - lastTimeRewardedDB;
    if (elapsed < kDay) return;
    // A claim made before kSeriesGap has passed lengthens the series by one; a later one puts it
    // back to 0.
    seriesLengthDB = elapsed < kSeriesGap ? seriesLengthDB + 1 : 0;
    lastTimeRewardedDB = currentTimeDB;
    Store().SetInt(kSeriesKey, seriesLengthDB);
    Store().SetInt(kLastRewardedKey, RoundThroughFloat(currentTimeDB));
    Store().Save();
}

void OnlineManager::CountPlayTime(float frameSeconds) {
    // Writes only when the total crosses a whole second: 12.99 plus 0.02 does, 12.50 plus 0.02
    // does not. This keeps the store from being written on every frame at usual frame rates.
    if (std::floor(totalTimePlayed + frameSeconds) > std::floor(totalTimePlayed))
        Store().SetFloat(kPlayedKey, totalTimePlayed);
    totalTimePlayed += frameSeconds;
}

} // namespace game
