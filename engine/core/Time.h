#pragma once
#include <cstdint>

namespace engine {

// Frame time as the game sees it. The world advances it once a frame.
class Time {
public:
    static float DeltaTime() { return deltaTime; }           // scaled seconds of this frame
    static float UnscaledDeltaTime() { return unscaledDeltaTime; }
    static double TimeSinceStart() { return time; }          // scaled
    static double RealTimeSinceStart() { return realTime; }  // unscaled
    static float GetTimeScale() { return timeScale; }
    static void SetTimeScale(float scale) { timeScale = scale < 0 ? 0 : scale; }
    static uint64_t FrameCount() { return frameCount; }
    static int TargetFrameRate() { return targetFrameRate; }
    static void SetTargetFrameRate(int fps) { targetFrameRate = fps; }

    // A long stall (a debugger, a hidden tab) never turns into one giant step.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    static void Reset();
    static void Advance(float realSeconds);

private:
    static inline float deltaTime = 0;
    static inline float unscaledDeltaTime = 0;
    static inline double time = 0;
    static inline double realTime = 0;
    static inline float timeScale = 1;
    static inline uint64_t frameCount = 0;
    static inline int targetFrameRate = 60;
};

} // namespace engine
