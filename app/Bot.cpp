#include "app/Bot.h"

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Physics2D.h"
#include "game/frame/GameStore.h"
#include "game/frame/MainManager.h"
#include "game/fruits/Durian.h"
#include "game/level/Gameplay.h"
#include "game/level/Hen.h"
#include "game/level/Hud.h"
#include "game/level/Insect.h"
#include "game/level/Level.h"
#include "game/level/Parts.h"
#include "game/modes/Border.h"
#include "game/modes/Chick.h"
#include "game/modes/Feeding.h"

namespace app {
namespace {
// Well inside the target, so one more frame of turning cannot bring another seed closer.
constexpr float sureReach = 0.4f;

bool Harmless(const game::Seed& seed) {
    if (!seed.IsOpened()) return false; // a shut shell is waited out
    if (seed.seedState == game::Seed::SeedState::Hull) return true; // the first peck only cracks it
    return seed.seedType != game::Seed::SeedType::Bad || seed.seedState == game::Seed::SeedState::Worm;
}
} // namespace

void Bot::BeforeFrame(engine::World& world) {
    engine::Input& input = world.GetInput();
    if (keyHeld) {
        input.PushKeyUp(engine::KeyCode::Space);
        keyHeld = false;
    }
    const engine::Scene* scene = world.GetActiveScene();
    if (scene != nullptr && scene->GetName() == "Football") {
        if (play) football.BeforeFrame(world);
        return;
    }
    if (scene != nullptr && scene->GetName() == "Feeding") {
        const game::Feeding* feeding = game::Feeding::Instance();
        if (feeding != nullptr && feeding->resultShown) done = true;
        else if (play) Feed(world);
        return;
    }
    game::Gameplay* gameplay = game::Gameplay::Instance();
    if (scene == nullptr || scene->GetName() != "Scene1" || gameplay == nullptr || !gameplay->HasStarted()) return;
    if (!requested) {
        // The replay path: the level is stored as the current one and the scene comes back to play it.
        if (game::MainManager* main = game::MainManager::GetInstance()) {
            game::Store().SetInt("currentLevelNumber", level);
            game::Store().Save();
            main->Restart(game::RestartType::RT_Gameplay);
            requested = true;
        }
        return;
    }
    if (gameplay->result.shown && gameplay->finalScreen && gameplay->finalScreen->IsActiveInHierarchy()) {
        done = true;
        return;
    }
    if (play) Peck(world);
}

void Bot::Peck(engine::World& world) {
    engine::Input& input = world.GetInput();
    game::Gameplay* gameplay = game::Gameplay::Instance();
    const game::Hud* hud = gameplay->hud ? gameplay->hud->GetComponent<game::Hud>() : nullptr;
    if (hud != nullptr && game::IsShown(hud->tapToContinue)) {
        if (!tapped) {
            const engine::Vec2 centre{float(engine::Input::ScreenWidth()) / 2, float(engine::Input::ScreenHeight()) / 2};
            input.PushPointerDown(centre);
            input.PushPointerUp(centre);
            tapped = true;
        }
        return;
    }
    tapped = false;
    const game::Level* level = gameplay->GetCurrentLevel();
    const game::Hen* hen = game::Hen::Instance();
    if (!gameplay->CanPause() || gameplay->trimphSecond || gameplay->fireCounter > 0 || level == nullptr ||
        hen == nullptr) {
        if (human) human->LookAway();
        return;
    }
    const engine::Vec3 beak = hen->BeakPoint();
    const bool humanTap = human && human->Update(*level, beak.x, beak.y, engine::Time::UnscaledDeltaTime());
    bool peck = false;
    const game::Insect* visitor = level->GetInsect();
    const float insectDistance = visitor != nullptr ? visitor->HowIsPointIn(hen->GetNode()->GetPosition()) : 1e9f;
    if (insectDistance < 2.5f && !visitor->IsGood()) {
        peck = false; // a bad insect nearby is waited out
    } else if (insectDistance < 0.7f) {
        peck = true; // a good one in reach takes the peck
    } else if (level->HullPresent()) {
        // A hull takes only pecks on its detonators: wait until one is well in front.
        const auto* durian = dynamic_cast<const game::Durian*>(level);
        peck = durian != nullptr && durian->NearestDetonator(hen->GetNode()->GetPosition()) < 3.5f;
    } else if (human) {
        peck = humanTap;
    } else if (const game::Seed* target = gameplay->SeedInReach()) {
        peck = Harmless(*target) && target->HowIsPointIn(hen->BeakPoint()) < sureReach;
    }
    if (peck && human && !humanTap) human->TappedElsewhere();
    if (peck) {
        input.PushKeyDown(engine::KeyCode::Space);
        keyHeld = true;
        ++pecks;
    }
}

void Bot::Feed(engine::World& world) {
    const game::Feeding* feeding = game::Feeding::Instance();
    const engine::Physics2D* physics = engine::Physics2D::Current();
    if (feeding == nullptr || physics == nullptr || feeding->IsPaused() || !feeding->startPoint) return;
    if (feeding->bullets.size() > 1) return; // one seed in the air at a time
    const float angle = feeding->CannonAngle() * engine::kDegToRad;
    const engine::Vec2 from = feeding->startPoint->GetPosition().XY();
    // Platforms and the border only: seeds and the chicks' wide zones do not stop a seed.
    const auto hit = physics->Raycast(from, {std::cos(angle), std::sin(angle)}, 20, [](const engine::Collider& c) {
        return c.GetComponent<game::Chick>() != nullptr || c.GetComponent<game::Border>() != nullptr;
    });
    const game::Chick* chick = hit ? hit->collider->GetComponent<game::Chick>() : nullptr;
    if (chick == nullptr || !chick->IsActive()) return;
    world.GetInput().PushKeyDown(engine::KeyCode::Space);
    keyHeld = true;
}

} // namespace app
