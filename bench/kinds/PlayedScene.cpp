/*
 * Plays one scenario in a world of its own with the bot giving the input, so that a caller can
 * measure single frames. Enter builds the world, loads the scene and warms it up through Play; the
 * constructor and Restart both go through it. After that the caller repeats NeedsRestart, Decide
 * and Step. The store outlives each world, so it carries over from one restart to the next.
 */
#include "bench/kinds/PlayedScene.h"

#include "game/frame/GameScenes.h"
#include "game/frame/GameStore.h"
#include "game/level/Gameplay.h"
#include "game/level/LayoutClock.h"
#include "game/level/Level.h"
#include "game/modes/Feeding.h"

namespace bench {
namespace {
constexpr int kLevelWarmUp = 60;    // a second of pecking: the first effects under way
constexpr int kLevelMeasured = 120; // then two seconds measured, before the fruit thins out
constexpr int kFeedingWarmUp = 1800; // thirty seconds: later waves, more chicks up at once
constexpr int kFootballWarmUp = 600;
// The most frames a level may take to come up: 3000 / 60 is 50 seconds of play.
constexpr int kArrivalFrames = 3000;
} // namespace

PlayedScene::PlayedScene(Scenario s, Draw d) : scenario(std::move(s)), draw(std::move(d)) {
    game::InstallStore(&store);
    game::FixLayoutClockSecond(0); // the same layout on every run
    ready = Enter();
}

PlayedScene::~PlayedScene() {
    // The store is uninstalled last, so it is still in place while the world is torn down.
    bot.reset();
    world.reset();
    game::InstallStore(nullptr);
}

bool PlayedScene::Enter() {
    bot.reset();
    // The old world goes first; assigning over it would construct the new one while the old still
    // lived.
    world.reset();
    world = std::make_unique<engine::World>();
    world->GetInput().SetScreenSize(540, 960);
    if (draw) world->onRender = [this] { draw(*world); };
    game::RegisterGameContent(*world);
    const bool level = scenario.level >= 0;
    if (!world->LoadSceneImmediate(level ? game::launchScene : scenario.scene)) return false;
    bot.emplace(level ? scenario.level : 0, true);
    if (!level) {
        Play(scenario.scene == "Feeding" ? kFeedingWarmUp : kFootballWarmUp);
        return !NeedsRestart();
    }
    // Once the bot is done, Play(1) steps nothing, so the remaining passes run out and Enter
    // fails.
    for (int i = 0; i < kArrivalFrames; ++i) {
        const game::Gameplay* gameplay = game::Gameplay::Instance();
        if (gameplay != nullptr && gameplay->currentLevelNumber == scenario.level && gameplay->HasLanded() &&
            gameplay->GetCurrentLevel() != nullptr) {
            Play(kLevelWarmUp);
            return !NeedsRestart();
        }
        Play(1);
    }
    return false;
}

void PlayedScene::Play(int frames) {
    for (int i = 0; i < frames && !bot->Done(); ++i) {
        Decide();
        world->Step(step);
    }
    // Warm-up steps must not count towards the kLevelMeasured frames after which NeedsRestart asks
    // for a new run.
    measured = 0;
}

void PlayedScene::Decide() {
    if (!bot->Done()) bot->BeforeFrame(*world);
}

bool PlayedScene::NeedsRestart() const {
    if (bot->Done()) return true;
    if (scenario.level < 0) return false; // football starts again by itself
    if (measured >= kLevelMeasured) return true;
    const game::Gameplay* gameplay = game::Gameplay::Instance();
    return gameplay == nullptr || gameplay->currentLevelNumber != scenario.level || gameplay->GetCurrentLevel() == nullptr;
}

void PlayedScene::Restart() {
    ++restarts;
    ready = Enter();
}

int PlayedScene::OnScreen() const {
    if (scenario.level >= 0) {
        const game::Gameplay* gameplay = game::Gameplay::Instance();
        const game::Level* fruit = gameplay != nullptr ? gameplay->GetCurrentLevel() : nullptr;
        return fruit != nullptr ? int(fruit->seeds.size()) : 0;
    }
    if (const game::Feeding* feeding = game::Feeding::Instance()) {
        return int(feeding->chicks.size() + feeding->bullets.size());
    }
    return 1; // the ball
}

} // namespace bench
