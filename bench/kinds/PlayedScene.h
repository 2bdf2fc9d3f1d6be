#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/Bot.h"
#include "engine/core/World.h"
#include "engine/store/MemoryStore.h"

namespace bench {

// What a benchmark plays: a level of the table (0-based) or one of the endless modes by scene name.
struct Scenario {
    std::string name;  // as the benchmark reports it
    int level = -1;    // a level of the table, or -1 for a mode
    std::string scene; // "Feeding" or "Football" when level is -1
};

// A world in the real scene of a scenario, played by the game's own bot. A level is reached as
// the results screen's replay does and pecked for a second before the first measured frame; it is
// measured for two seconds of play, while the fruit is still full and the first pecks' effects
// are under way, then started again off the clock (Restart), as is a level the bot ended sooner.
// A mode is played long enough for its waves to fill up; a lost feeding run starts again.
class PlayedScene {
public:
    static constexpr float step = 1.0f / 60.0f;

    using Draw = std::function<void(engine::World&)>;
    // With `draw`, every frame is drawn, the warm-up's too: the art is loaded before the clock runs.
    explicit PlayedScene(Scenario scenario, Draw draw = nullptr);
    ~PlayedScene();
    PlayedScene(const PlayedScene&) = delete;
    PlayedScene& operator=(const PlayedScene&) = delete;

    bool Ready() const { return ready; } // false when the scene could not be reached
    // True when the scene has left play and wants Restart before the next measured frame.
    bool NeedsRestart() const;
    void Restart();
    // The bot's input for the coming frame; call before Step, off the clock.
    void Decide();
    void Step() {
        world->Step(step);
        ++measured;
    }
    engine::World& World() { return *world; }
    int Restarts() const { return restarts; }
    int OnScreen() const; // seeds on the fruit, or chicks and seeds in flight in feeding

private:
    bool Enter();
    void Play(int frames);

    Scenario scenario;
    Draw draw;
    engine::MemoryStore store;
    std::unique_ptr<engine::World> world;
    std::optional<app::Bot> bot;
    bool ready = false;
    int restarts = 0;
    int measured = 0; // frames stepped since the warm-up
};

} // namespace bench
