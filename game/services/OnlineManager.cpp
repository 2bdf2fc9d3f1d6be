#include "game/services/OnlineManager.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/net/TextFetcher.h"
#include "game/frame/GameStore.h"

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
    if (text.empty() || ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

int32_t OnlineManager::RoundThroughFloat(double seconds) {
    const float narrow = static_cast<float>(seconds);
    const float rounded = std::nearbyint(narrow); // the default mode rounds halves to even
    if (!(rounded < 2147483648.0f)) return std::numeric_limits<int32_t>::max();
    if (rounded < -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(rounded);
}

void OnlineManager::Awake() {
    InitDailyBonus();
    totalTimePlayed = Store().GetFloat(kPlayedKey, 0);
}

void OnlineManager::InitDailyBonus() {
    lastTimeRewardedDB = static_cast<float>(Store().GetInt(kLastRewardedKey, 0));
    seriesLengthDB = Store().GetInt(kSeriesKey, 0);
    SendTimeRequest();
}

void OnlineManager::Update() {
    if (engine::TextFetcher* fetcher = engine::Fetcher()) fetcher->Poll();
    const float frame = engine::Time::UnscaledDeltaTime();
    AdvanceClock(frame);
    CountPlayTime(frame);
}

void OnlineManager::AdvanceClock(float frameSeconds) {
    if (currentTimeDB != 0) currentTimeDB += frameSeconds;
    if (waiting) return;
    const double pause = lastFailed ? kRetrySeconds : kRefreshSeconds;
    if (engine::Time::RealTimeSinceStart() - lastTimeConnectedServer > pause) SendTimeRequest();
}

void OnlineManager::SendTimeRequest() {
    lastTimeConnectedServer = engine::Time::RealTimeSinceStart();
    waiting = true;
    ++requestsSent;
    engine::TextFetcher* fetcher = engine::Fetcher();
    if (fetcher == nullptr) {
        TimeArrived(false, 0, TimeUrl() + ": no network in this build");
        return;
    }
    engine::Ref<OnlineManager> self(this);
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

int32_t OnlineManager::GetTimeTillBonus() const {
    if (currentTimeDB == 0) return -1;
    const double elapsed = currentTimeDB - lastTimeRewardedDB;
    if (elapsed >= kDay) return 0;
    return RoundThroughFloat(kDay - elapsed);
}

int32_t OnlineManager::GetRewardSize() const {
    if (currentTimeDB == 0) return 0;
    return currentTimeDB - lastTimeRewardedDB >= kDay ? kReward : 0;
}

void OnlineManager::ClaimBonus() {
    if (currentTimeDB == 0) return;
    const double elapsed = currentTimeDB - lastTimeRewardedDB;
    if (elapsed < kDay) return;
    seriesLengthDB = elapsed < kSeriesGap ? seriesLengthDB + 1 : 0;
    lastTimeRewardedDB = currentTimeDB;
    Store().SetInt(kSeriesKey, seriesLengthDB);
    Store().SetInt(kLastRewardedKey, RoundThroughFloat(currentTimeDB));
    Store().Save();
}

void OnlineManager::CountPlayTime(float frameSeconds) {
    if (std::floor(totalTimePlayed + frameSeconds) > std::floor(totalTimePlayed))
        Store().SetFloat(kPlayedKey, totalTimePlayed);
    totalTimePlayed += frameSeconds;
}

} // namespace game
