#include "engine/core/task/FramePool.h"

#include <array>
#include <new>

namespace engine {
namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif
#else
constexpr bool pooled = true;
#endif

constexpr std::size_t granule = 64;
constexpr std::size_t classes = 32; // frames up to 2 KB are kept
constexpr int keptPerClass = 256;   // what one burst of sequences may leave behind

struct FreeFrameNode {
    FreeFrameNode* next;
};

struct SizeClass {
    FreeFrameNode* head = nullptr;
    int count = 0;
};

// One set of lists a thread: frames are made and ended on the thread that runs the world.
thread_local std::array<SizeClass, classes> lists;

std::size_t ClassOf(std::size_t size) { return (size + granule - 1) / granule - 1; }
} // namespace

void* AllocateFrame(std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!pooled || c >= classes) return ::operator new(size);
    SizeClass& list = lists[c];
    if (FreeFrameNode* node = list.head) {
        list.head = node->next;
        --list.count;
        return node;
    }
    return ::operator new((c + 1) * granule);
}

void FreeFrame(void* frame, std::size_t size) {
    const std::size_t c = ClassOf(size);
    if (!pooled || c >= classes) {
        ::operator delete(frame);
        return;
    }
    SizeClass& list = lists[c];
    if (list.count >= keptPerClass) {
        ::operator delete(frame);
        return;
    }
    list.head = new (frame) FreeFrameNode{list.head};
    ++list.count;
}

} // namespace engine
