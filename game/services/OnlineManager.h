#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"
#include "game/services/GameServices.h"

namespace game {

// Sign-in, play time and the daily-bonus clock. Made at launch; the services arrive later.
// The clock is the time server's: device time only paces the requests.
class OnlineManager : public engine::Behaviour<OnlineManager>, public BaseGameManager<OnlineManager> {
public:
    static constexpr const char* className = "OnlineManager";
    static constexpr double kDay = 86400;
    static constexpr double kSeriesGap = 172800;
    static constexpr double kRefreshSeconds = 900;
    static constexpr double kRetrySeconds = 5;
    static constexpr int32_t kReward = 10;

    double currentTimeDB = 0;            // server time, seconds; 0 until the first reply
    double lastTimeConnectedServer = -1; // device clock when the last request began
    double lastTimeRewardedDB = 0;
    int32_t seriesLengthDB = 0;
    bool mAuthenticating = false;
    float totalTimePlayed = 0;

    void Awake() override;
    void Update() override;

    // Game services: sign-in at creation; the reports only log their outcome.
    bool Authenticated() const { return services && services->IsAuthenticated(); }
    bool Authenticating() const { return mAuthenticating; }
    void Authenticate();
    void LevelPassedAchievement(int level);
    void BirdUnlockedAchievement();
    void GameStartedAchievement();
    void ReportStars(int stars);
    void ReportFeedingScore(int score);
    void ShowAchievements();
    void ShowLeaderboards();
    void SaveToGP();
    GameServices* Services() const { return services.get(); }
    void UseServices(std::shared_ptr<GameServices> next) { services = std::move(next); }
    // min(max(n / threshold, 0), 1) as a percentage.
    static double Percent(int n, int threshold);

    int32_t GetTimeTillBonus() const; // -1 while the server time is unknown
    int32_t GetRewardSize() const;
    void ClaimBonus();

    int RequestsSent() const { return requestsSent; }

    // Where "time.php" lives; the runner sets it from --time-server before launch.
    static void SetTimeServer(std::string baseUrl);
    static const std::string& TimeServer();
    static std::string TimeUrl();

    // The whole text as a 32-bit signed decimal, or nothing.
    static std::optional<int32_t> ParseServerTime(std::string_view text);
    // The time as it survives the store: through a 32-bit float, halves to even.
    static int32_t RoundThroughFloat(double seconds);

private:
    void InitDailyBonus();
    void AdvanceClock(float frameSeconds);
    void SendTimeRequest();
    void TimeArrived(bool ok, int32_t serverTime, const std::string& why);
    void CountPlayTime(float frameSeconds);
    void SaveToCloud();
    void ReportAchievement(const AchievementInfo& achievement, double percent);
    void ReportScore(const AchievementInfo& board, int score);

    std::shared_ptr<GameServices> services; // a template's copy shares none: made at Awake

    bool waiting = false;     // a request is under way
    bool lastFailed = false;  // paces the next request: 5 s after a failure, 900 s after a success
    int requestsSent = 0;
    std::set<std::string> failuresLogged;
    static inline std::string timeServer = "http://127.0.0.1:8080/";
};

} // namespace game
