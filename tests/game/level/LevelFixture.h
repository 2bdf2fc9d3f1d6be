#pragma once
#include <string>

#include "GameFixture.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/scene/Content.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Hen.h"
#include "game/level/Hud.h"
#include "game/level/LayoutClock.h"
#include "game/level/Level.h"

// The level scene with a level of our own: arrive from the start screen, press play, wait until
// the bird has landed, with the shipped content (rigs, level table).
struct LevelFixture : GameFixture {
    void SetUp() override {
        engine::Content::SetRoot(std::string(GRIBBLET_SOURCE_DIR) + "/content");
        game::FixLayoutClockSecond(7);
        engine::Time::SetTimeScale(1);
        GameFixture::SetUp();
    }
    void TearDown() override {
        GameFixture::TearDown();
        game::FixLayoutClockSecond(std::nullopt);
        engine::Time::SetTimeScale(1);
        engine::Content::SetRoot("content");
    }

    // A still cob (neither the seeds nor the bird turn) unless the test sets speeds.
    static game::LevelSettings Cob(int seeds, int bad = 0) {
        game::LevelSettings s;
        s.seedsAmount = seeds;
        s.badSeedsAmount = bad;
        s.speed = 0;
        s.henSpeed = 0;
        return s;
    }

    game::Gameplay* Arrive() {
        Launch();
        Frames(2);
        while (game::Gameplay::Instance()->IsFading()) Frames(1); // the start screen's fade in
        return game::Gameplay::Instance();
    }

    // Plays `settings` as level `number` from the start screen's play button.
    game::Level* Start(const game::LevelSettings& settings, int number = 5) {
        game::Gameplay* gameplay = game::Gameplay::Instance();
        if (gameplay == nullptr || !gameplay->HasStarted()) gameplay = Arrive();
        while (gameplay->IsFading()) Frames(1);
        gameplay->levels[size_t(number)] = settings;
        gameplay->currentLevelNumber = number;
        gameplay->Play();
        for (int i = 0; i < 2000 && !gameplay->HasLanded(); ++i) Frames(1);
        EXPECT_TRUE(gameplay->HasLanded());
        return gameplay->GetCurrentLevel();
    }

    game::Gameplay& Play() { return *game::Gameplay::Instance(); }
    game::Level& Fruit() { return *Play().GetCurrentLevel(); }
    game::Hen& Bird() { return *game::Hen::Instance(); }
    game::Hud& HudOf() { return *Play().hud->GetComponent<game::Hud>(); }
    game::Seed& SeedAt(size_t i) { return *Fruit().seeds.at(i); }

    // Puts a seed `distance` (in its own reach) to the right of the beak, and every other seed
    // that is not listed far away, so only the listed seeds can be pecked.
    void Arrange(std::initializer_list<std::pair<game::Seed*, float>> placed) {
        for (const auto& ref : Fruit().seeds) {
            bool listed = false;
            for (const auto& [seed, d] : placed) listed = listed || seed == ref.Get();
            if (!listed) ref->Owner().SetPosition({100, 100, 0});
        }
        for (const auto& [seed, d] : placed) {
            const float reach = seed->Owner().GetLossyScale().x * seed->GetRadius();
            seed->Owner().SetPosition(Bird().BeakPoint() + engine::Vec3{d * reach, 0, 0});
        }
    }

    // Turns the cob so that the seed sits at the beak, the rest of the cob as laid out.
    void TurnToBeak(game::Seed& seed) {
        engine::Node* holder = Fruit().GetSeedHolder();
        const engine::Vec3 centre = holder->GetPosition();
        const engine::Vec3 at = seed.Owner().GetPosition() - centre;
        const engine::Vec3 beak = Bird().BeakPoint() - centre;
        holder->localRotation += (std::atan2(beak.y, beak.x) - std::atan2(at.y, at.x)) * engine::kRadToDeg;
    }

    void PressSpace() {
        world->GetInput().PushKeyDown(engine::KeyCode::Space);
        Frames(1);
        world->GetInput().PushKeyUp(engine::KeyCode::Space);
    }

    void Tap(engine::Vec2 pixels) {
        world->GetInput().PushPointerDown(pixels);
        Frames(1);
        world->GetInput().PushPointerUp(pixels);
        Frames(1);
    }

    engine::Vec2 PauseButtonOnScreen() {
        const auto* rect = Play().pauseButton->GetComponent<engine::UiRect>();
        const auto c = rect->GetCanvasCorners();
        return engine::Canvas::Of(*Play().pauseButton)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
    }

    // Steps until the results screen is up (true) or `seconds` of frames have passed.
    bool UntilResults(float seconds = 10) {
        for (int i = 0; i < int(seconds * 60) && !Play().result.shown; ++i) Frames(1);
        return Play().result.shown;
    }

    int Coins() { return game::MainManager::GetInstance()->GetCoins(); }
};
