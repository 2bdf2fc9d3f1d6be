#pragma once
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/store/PrefsStore.h"
#include "game/services/GameServices.h"
#include "game/services/ServiceBoard.h"

namespace game {

// Game services of our own, offline: the local player is signed in at once, achievement
// progress (never going down) and leaderboard bests live in a store in the data folder, and
// the lists are our own panel under `host`.
class LocalGameServices final : public GameServices {
public:
    LocalGameServices(std::unique_ptr<engine::PrefsStore> store, engine::Node& host);

    void Authenticate(Done done) override;
    bool IsAuthenticated() const override { return signedIn; }
    void ReportProgress(const std::string& achievement, double percent, Done done) override;
    void ReportScore(const std::string& leaderboard, int64_t score, Done done) override;
    void ShowAchievements() override;
    void ShowLeaderboards() override;
    void Tick() override;

    double Progress(const std::string& achievement) const;
    int64_t Best(const std::string& leaderboard) const;
    ServiceBoard* Board() const;

private:
    void Later(std::function<void()> step);
    ServiceBoard& EnsureBoard();

    std::unique_ptr<engine::PrefsStore> store;
    engine::Ref<engine::Node> host;
    engine::Ref<ServiceBoard> board;
    std::vector<std::function<void()>> pending;
    bool signedIn = false;
};

} // namespace game
