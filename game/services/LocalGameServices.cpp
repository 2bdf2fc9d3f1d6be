/*
 * Answers the game's service requests from a local store, on a later tick. A request puts a step
 * on the pending list; Tick runs the steps in order, and each does its work and calls the caller's
 * callback. Reports fail until a sign-in step has run, though a report queued right behind a
 * sign-in succeeds in the same tick. The two Show methods skip the queue and read the store at
 * once.
 */
#include "game/services/LocalGameServices.h"

#include <algorithm>

#include "game/services/ServiceBoard.h"

namespace game {
namespace {
// The prefixes keep an achievement and a leaderboard with the same id apart in one store.
std::string ProgressKey(const std::string& id) { return "achievement." + id; }
std::string ScoreKey(const std::string& id) { return "leaderboard." + id; }
} // namespace

LocalGameServices::LocalGameServices(std::unique_ptr<engine::PrefsStore> store, engine::Node& host)
    : store(std::move(store)), host(&host) {}

void LocalGameServices::Later(std::function<void()> step) { pending.push_back(std::move(step)); }

void LocalGameServices::Tick() {
    // Answers that ask for more run on the next tick, as a real service's would.
    std::vector<std::function<void()>> now;
    // Swapped out first: a callback may call Later, and a push onto the list being walked could
    // invalidate the loop.
    now.swap(pending);
    for (auto& step : now) step();
}

void LocalGameServices::Authenticate(Done done) {
    Later([this, done = std::move(done)] {
        signedIn = true;
        if (done) done(true);
    });
}

void LocalGameServices::ReportProgress(const std::string& achievement, double percent, Done done) {
    Later([this, achievement, percent, done = std::move(done)] {
        const bool ok = signedIn && store != nullptr;
        if (ok) {
            // With 40 stored, a report of 25 keeps 40, and one of 130 is cut to 100.
            const float kept = std::max(store->GetFloat(ProgressKey(achievement), 0), float(std::clamp(percent, 0.0, 100.0)));
            store->SetFloat(ProgressKey(achievement), kept);
            store->Save();
        }
        if (done) done(ok);
    });
}

void LocalGameServices::ReportScore(const std::string& leaderboard, int64_t score, Done done) {
    Later([this, leaderboard, score, done = std::move(done)] {
        const bool ok = signedIn && store != nullptr;
        if (ok) {
            const int64_t best = std::max<int64_t>(store->GetInt(ScoreKey(leaderboard), 0), score);
            // The store is given a 32-bit integer, so a larger score is kept as INT32_MAX instead
            // of wrapping.
            store->SetInt(ScoreKey(leaderboard), int32_t(std::clamp<int64_t>(best, INT32_MIN, INT32_MAX)));
            store->Save();
        }
        if (done) done(ok);
    });
}

double LocalGameServices::Progress(const std::string& achievement) const {
    return store ? store->GetFloat(ProgressKey(achievement), 0) : 0;
}

int64_t LocalGameServices::Best(const std::string& leaderboard) const {
    return store ? store->GetInt(ScoreKey(leaderboard), 0) : 0;
}

ServiceBoard* LocalGameServices::Board() const { return board.Get(); }

// Dereferences host when it has to build, so callers check host first, as both Show methods do.
ServiceBoard& LocalGameServices::EnsureBoard() {
    if (!board) board = ServiceBoard::Build(*host.Get());
    return *board.Get();
}

void LocalGameServices::ShowAchievements() {
    if (!host) return;
    std::vector<ServiceBoard::Row> rows;
    auto add = [&](const AchievementInfo& a) {
        const double p = Progress(a.id);
        // Adding 0.5 rounds to the nearest whole percent: 49.6 shows as 50%. The last value is the
        // same progress as a fraction from 0 to 1.
        rows.push_back({a.title, std::to_string(int(p + 0.5)) + "%", float(p / 100)});
    };
    for (const auto& a : kLevelsPassed) add(a);
    for (const auto& a : kBirdsUnlocked) add(a);
    add(kGamesStarted);
    add(kStars150);
    EnsureBoard().Open("ACHIEVEMENTS", rows);
}

void LocalGameServices::ShowLeaderboards() {
    if (!host) return;
    std::vector<ServiceBoard::Row> rows;
    for (const auto& b : {kStarsBoard, kFeedingBoard})
        rows.push_back({std::string(b.title) + ": your best", std::to_string(Best(b.id)), -1});
    EnsureBoard().Open("LEADERBOARDS", rows);
}

} // namespace game
