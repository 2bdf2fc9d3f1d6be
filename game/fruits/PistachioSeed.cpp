#include "game/fruits/PistachioSeed.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/task/Wait.h"
#include "game/level/Parts.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;

std::string_view Playing(const engine::Ref<engine::Node>& body) {
    engine::SkeletonPlayer* player = SkeletonOf(body);
    return player != nullptr ? player->Current(0).AnimationName() : std::string_view();
}
} // namespace

const char* PistachioSeed::SkinFor(SeedType type) {
    switch (type) {
    case Type::Bad: return "bad";
    case Type::Bomb: return "tnt";
    case Type::Color: return "color";
    case Type::UFO: return "space";
    case Type::Freeze: return "ice";
    case Type::Fire: return "aim";
    default: return "normal";
    }
}

bool PistachioSeed::IsCracking() const { return Playing(body).find("disappear") != std::string_view::npos; }

void PistachioSeed::Start() {
    // A seed laid out while its fruit wakes gets its body's skeleton only now: show the first pose.
    if (engine::SkeletonPlayer* player = SkeletonOf(body)) player->SetSkin(SkinFor(seedType));
    if (seedState == State::Default && Playing(body).empty()) {
        PlayAnimation(body, 0, isOpened ? "open_idle" : "close_idle", true);
    }
}

void PistachioSeed::UpdateVisual() {
    Show(worm, false);
    // The skin follows the type, so a nut the colour switch turned good also looks good.
    if (engine::SkeletonPlayer* player = SkeletonOf(body)) player->SetSkin(SkinFor(seedType));
    if (seedState == State::Eaten && !IsCracking()) PlayAnimation(body, 0, "open_empty", false);
}

void PistachioSeed::StopWorm() {
    Show(worm, false);
    StopSequence(wormSequence);
}

engine::Node* PistachioSeed::TakeSeed() {
    StopWorm();
    return body.Get();
}

void PistachioSeed::WormGetOut() {
    // A shell on its way shut would close on the worm: it waits for the next opening.
    if (!isOpened || closing) return;
    Seed::WormGetOut();
}

void PistachioSeed::Explode() {
    if (IsCracking()) return;
    seedState = State::Eaten;
    PlayAnimation(body, 0, "disappear" + std::to_string(engine::Random::Range(1, 6)), false);
    StopWorm();
}

engine::Task PistachioSeed::OpenCloseSequence(engine::Ref<PistachioSeed> seed, bool openedOnStart,
                                              float smallestPeriod, float largestPeriod) {
    if (!seed) co_return;
    seed->isOpened = openedOnStart;
    RestartSkeleton(seed->body);
    if (engine::SkeletonPlayer* player = SkeletonOf(seed->body)) player->SetSkin(SkinFor(seed->seedType));
    // While a worm is out the shell holds its pose: it neither ends its cycle nor shuts on it.
    engine::WaitUntil wormGone{[seed] { return !seed || seed->seedState != State::Worm; }};
    for (;;) {
        if (seed && seed->seedState == State::Worm) co_await wormGone;
        if (!seed || seed->seedState != State::Default) co_return;
        PlayAnimation(seed->body, 0, seed->isOpened ? "open_idle" : "close_idle", true);
        const float pose = seed->seedType == Type::Bad ? badPoseTime
                                                       : engine::Random::Range(smallestPeriod, largestPeriod);
        co_await engine::WaitSeconds{pose};
        if (seed && seed->seedState == State::Worm) co_await wormGone;
        if (!seed || seed->seedState != State::Default) co_return;
        PlaySound(seed->pistachioOpenSound);
        seed->closing = seed->isOpened;
        engine::WaitUntil moved = engine::WaitForAnimation(
            PlayAnimation(seed->body, 0, seed->isOpened ? "close" : "open", false)); // named: see Wait.h
        co_await moved;
        if (!seed) co_return;
        seed->closing = false;
        seed->isOpened = !seed->isOpened;
    }
}

} // namespace game
