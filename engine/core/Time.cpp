/*
 * Advances one set of frame clocks by a clamped real step.
 */
#include "engine/core/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime = unscaledDeltaTime = 0;
    time = realTime = 0;
    timeScale = 1;
    frameCount = 0;
    targetFrameRate = 60;
}

void Time::Advance(float realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    // At time scale 0.5, a 2 second stall adds about 0.333 to realTime and 0.167 to time.
    if (realSeconds > kMaximumDeltaTime) realSeconds = kMaximumDeltaTime;
    ++frameCount;
    unscaledDeltaTime = realSeconds;
    deltaTime = realSeconds * timeScale;
    time += deltaTime;
    realTime += realSeconds;
}

} // namespace engine
