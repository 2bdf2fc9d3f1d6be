/*
 * Implements what fruits share: settings, worm coins, the colour switch, the clearing away of the
 * fruit and the shake after a failed peck. The last three run as sequences over many frames, so
 * they hold nodes and seeds through Refs and check them after each wait. The colour switch changes
 * goodSeedCounter through the virtual counter methods and has to undo its own changes at the end,
 * since the win depends on that count.
 */
#include "game/level/Level.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Hen.h"
#include "game/level/Insect.h"

namespace game {
namespace {
// Unit direction in the plane from the first point to the second. Points that coincide give zero
// instead of a division by nothing, so a piece lying exactly on the centre doesn't move.
engine::Vec3 Away(engine::Vec3 from, engine::Vec3 to) {
    const engine::Vec2 d = (to - from).XY();
    const float length = d.Length();
    return length < 0.00001f ? engine::Vec3{} : engine::Vec3(d / length);
}
} // namespace

// Copies numbers only; the seed lists and counters are left as they are.
void Level::ApplySettings(const LevelSettings& s) {
    seedsAmount = s.seedsAmount;
    badSeedsAmount = s.badSeedsAmount;
    bombsAmount = s.bombsAmount;
    radius = s.radius;
    speed = s.speed;
    henSpeed = s.henSpeed;
    insectPresent = s.insectPresent;
    seedsWidth = s.seedsWidth;
    tutorialType = s.tutorialType;
    timeFor2Stars = s.timeFor2Stars;
    timeFor3Stars = s.timeFor3Stars;
    turnsToRespawn = s.turnsToRespawn;
    hasFog = s.hasFog;
    gameplayChangingSeedType = s.gameplayChangingSeedType;
}

Insect* Level::GetInsect() const { return insect.Get(); }

void Level::WormEaten(int32_t wormSize) {
    // Only sizes 1, 3 and 5 pay. The worm still leaves the count when it pays nothing.
    const int32_t coins = wormSize == 5 ? 5 : wormSize == 3 ? 3 : wormSize == 1 ? 1 : 0;
    if (coins > 0) {
        if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(coins);
    }
    --wormCounter;
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->RefreshWorm();
}

void Level::ColorSwitch() {
    // A second colour seed during a switch prolongs it. Two switches at once would turn the same
    // seeds good twice and back twice, count them twice and leave a level that cannot be won.
    if (colorSwitchSequence.IsRunning()) {
        // Refills the time rather than adding to it: with 1 second left it goes back to 3, not to
        // 4.
        colorSwitchTimer = colorSwitchLength;
        if (Gameplay* gameplay = Gameplay::Instance()) gameplay->StartColorSwitch();
        return;
    }
    colorSwitchSequence = StartSequence(ColorSwitchSequence());
}

engine::Task Level::ColorSwitchSequence() {
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->StartColorSwitch();
    for (const engine::Ref<Seed>& ref : badSeeds) {
        Seed* seed = ref.Get();
        if (seed == nullptr || seed->seedState == Seed::SeedState::Eaten) continue;
        seed->ConvertIn();
        IncreaseSeedCounter(seed);
    }
    colorSwitchTimer = colorSwitchLength;
    while (true) {
        while (colorSwitchTimer > 0.4f) {
            // Stopping at 0.4 keeps a long frame from skipping the wind-down: with 0.5 left, a
            // frame of 0.3 still ends at 0.4.
            colorSwitchTimer = std::max(0.4f, colorSwitchTimer - engine::Time::DeltaTime());
            co_await engine::NextFrame{};
        }
        if (Gameplay* gameplay = Gameplay::Instance()) gameplay->EndColorSwitch();
        // Ends at zero, or as soon as ColorSwitch puts the timer back above 0.4; then the outer
        // loop starts the full phase again.
        while (colorSwitchTimer > 0 && colorSwitchTimer <= 0.4f) {
            colorSwitchTimer = std::max(0.0f, colorSwitchTimer - engine::Time::DeltaTime());
            co_await engine::NextFrame{};
        }
        if (colorSwitchTimer <= 0) break; // otherwise prolonged by another colour seed
    }
    if (Gameplay* gameplay = Gameplay::Instance()) gameplay->DisableColorSwitch();
    for (const engine::Ref<Seed>& ref : badSeeds) {
        Seed* seed = ref.Get();
        // Seeds eaten during the switch are passed over, so only those turning bad again are taken
        // off the count.
        if (seed == nullptr || seed->seedState == Seed::SeedState::Eaten) continue;
        seed->ConvertOut();
        DecreaseSeedCounter(seed);
    }
    // Must come after the loop above. While converted seeds are counted, the total can stay above
    // zero though the last true good seed is gone, so the win may only show here.
    if (goodSeedCounter <= 0) {
        if (Gameplay* gameplay = Gameplay::Instance()) gameplay->Finish(false);
    }
}

void Level::Clean() { StartSequence(CleanSequence()); }

// Sends the uneaten seeds and the insect flying outwards for one second, hides the fruit, then
// destroys what flew. The level's own node is not destroyed here.
engine::Task Level::CleanSequence() {
    engine::Ref<engine::Node> insectNode;
    if (Insect* visitor = insect.Get()) insectNode = visitor->GetNode();
    // Cleared at once, so GetInsect no longer offers a visitor that is flying away.
    insect.Reset();

    struct Piece {
        engine::Ref<engine::Node> node;
        float speed, spin;
    };
    std::vector<Piece> pieces;
    for (const engine::Ref<Seed>& ref : seeds) {
        Seed* seed = ref.Get();
        if (seed == nullptr || seed->seedState == Seed::SeedState::Eaten) continue;
        // Seeds are taken before the sprites are gathered below: whatever still hangs under this
        // node then gets hidden, so a piece stays visible only if it has left.
        engine::Node* piece = seed->TakeSeed();
        const float pieceSpeed = engine::Random::Range(9.0f, 12.0f);
        const float spin = engine::Random::Range(-20.0f, 20.0f);
        pieces.push_back({piece, pieceSpeed, spin});
    }
    std::vector<engine::SpriteRenderer*> sprites;
    GetNode()->GetComponentsInChildren(sprites);
    for (engine::SpriteRenderer* sprite : sprites) sprite->SetEnabled(false);

    const engine::Ref<engine::Node> center = GetCenterOfTheWorld();
    float elapsed = 0;
    while (elapsed < 1) {
        co_await engine::NextFrame{};
        // The last frame is cut so the flight totals exactly one second: at 0.95, a frame of 0.1
        // counts as 0.05. A piece of speed 9 thus travels 9 units at any frame rate.
        const float dt = std::min(engine::Time::DeltaTime(), 1 - elapsed);
        elapsed += dt;
        const engine::Vec3 c = center ? center->GetPosition() : engine::Vec3{};
        for (Piece& piece : pieces) {
            engine::Node* node = piece.node.Get();
            if (node == nullptr) continue;
            node->SetPosition(node->GetPosition() + Away(c, node->GetPosition()) * (piece.speed * dt));
            node->localRotation += piece.spin * dt;
        }
        if (engine::Node* node = insectNode.Get()) {
            node->SetPosition(node->GetPosition() + Away(c, node->GetPosition()) * (5 * dt));
        }
    }
    engine::World& world = engine::World::Current();
    for (Piece& piece : pieces) {
        if (engine::Node* node = piece.node.Get()) world.Destroy(node);
    }
    if (engine::Node* node = insectNode.Get()) world.Destroy(node);
}

void Level::FailAttack() { StartSequence(Shake()); }

// Pushes the fruit away from the bird and back along half a sine wave: 0.05 seconds in, the offset
// is at its full 0.1. The direction is fixed at the start, so the bird moving meanwhile doesn't
// bend it.
engine::Task Level::Shake() {
    constexpr float period = 0.1f;
    constexpr float amplitude = 0.1f;
    float elapsed = 0;
    const engine::Ref<engine::Node> holder = GetSeedHolder();
    engine::Vec3 direction;
    if (holder) {
        const Hen* hen = Hen::Instance();
        const engine::Vec3 bird = hen != nullptr ? hen->GetNode()->GetPosition() : engine::Vec3{};
        direction = Away(bird, holder->GetPosition());
    }
    // For a raspberry the offset goes into shift and the holder stays put, serving only to find
    // the direction.
    const bool shifted = GetFruitType() == FruitType::Raspberry;
    while (true) {
        // Tested before the next step, so a frame that overshoots the period is followed by an
        // exact return to zero.
        if (elapsed >= period) {
            if (shifted) {
                shift = {};
            } else if (holder) {
                holder->localPosition = {};
            }
            co_return;
        }
        elapsed += engine::Time::DeltaTime();
        const engine::Vec3 offset = direction * (std::sin(elapsed / period * engine::kPi) * amplitude);
        if (shifted) {
            shift = offset;
        } else if (holder) {
            holder->localPosition = offset;
        }
        co_await engine::NextFrame{};
    }
}

} // namespace game
