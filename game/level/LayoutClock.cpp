/*
 * Supplies the local clock's second, or a fixed one that holds for the whole process until an
 * empty value clears it.
 */
#include "game/level/LayoutClock.h"

#include <ctime>

namespace game {
namespace {
std::optional<int>& Fixed() {
    static std::optional<int> fixed;
    return fixed;
}
} // namespace

int LayoutClockSecond() {
    if (Fixed()) return *Fixed();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return 0;
    return local.tm_sec % 60; // a leap second reads as 0
}

void FixLayoutClockSecond(std::optional<int> second) {
    // The double remainder brings negatives into range: -5 becomes 55, and 125 becomes 5.
    if (second) second = ((*second % 60) + 60) % 60;
    Fixed() = second;
}

} // namespace game
