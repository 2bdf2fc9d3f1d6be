#pragma once
#include "engine/core/task/Task.h"
#include "game/level/Level.h"
#include "game/level/Seed.h"

namespace game {

// A nut in a shell that opens and closes by itself; it can be pecked only while open. Every look
// is a skin or an animation of its one skeleton, `body`.
class PistachioSeed : public Cloneable<PistachioSeed, Seed> {
public:
    engine::Ref<engine::Node> body;
    SoundRef pistachioOpenSound;
    bool isOpened = false;

    static constexpr float badPoseTime = 4.66f; // a worm's whole visit fits in one pose

    void Start() override;
    void UpdateVisual() override;
    engine::Node* TakeSeed() override;
    float GetRadius() const override { return 0.5f; }
    void WormGetOut() override;
    bool IsOpened() const override { return isOpened; }
    void Explode() override;

    void StopWorm();
    // The shell's cycle; started on the fruit, so it is given the seed rather than run by it.
    static engine::Task OpenCloseSequence(engine::Ref<PistachioSeed> seed, bool openedOnStart, float smallestPeriod,
                                          float largestPeriod);
    // The skin that shows the seed's type.
    static const char* SkinFor(SeedType type);
    bool IsCracking() const;
    bool IsClosing() const { return closing; }

private:
    bool closing = false; // the shell is shutting: still open, but no worm may start out of it
};

} // namespace game
