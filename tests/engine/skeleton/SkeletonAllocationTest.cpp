// Counts heap allocations to show a warmed-up frame (update, apply, world transform, draw parts) makes none.
#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include <gtest/gtest.h>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "tests/engine/skeleton/BirdRig.h"

namespace {
std::atomic<long> allocations{0};
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
    throw std::bad_alloc();
}
// GCC pairs delete with new and takes the free() inside this very replacement for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* memory) noexcept { std::free(memory); }
void operator delete(void* memory, std::size_t) noexcept { std::free(memory); }
#pragma GCC diagnostic pop

namespace engine {
namespace {

TEST(SkeletonAllocation, WarmFramesAllocateNothing) {
    Skeleton skeleton(test::LoadBird());
    AnimationState state(skeleton.DataPtr());
    int events = 0;
    state.SetEventListener([&events](const SkeletonEvent&, int) { ++events; });
    state.SetAnimation(1, "run", true);
    state.SetAnimation(0, "peck", false).OnComplete([&events](TrackEntry) { ++events; });
    state.AddAnimation(0, "idle", true, 0, 0.1f);
    std::vector<SkeletonDrawPart> parts;
    const auto frame = [&] {
        state.Update(1 / 60.0f);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        skeleton.CollectDrawParts(parts);
    };
    for (int i = 0; i < 60; ++i) frame(); // past the peck and the crossfade to idle
    const long before = allocations.load();
    const int eventsBefore = events;
    for (int i = 0; i < 240; ++i) frame(); // four seconds: loops, events, a draw order change
    EXPECT_EQ(allocations.load() - before, 0);
    EXPECT_GT(events, eventsBefore); // the frames did fire events and completions
    EXPECT_EQ(parts.size(), 3u);
}

} // namespace
} // namespace engine
