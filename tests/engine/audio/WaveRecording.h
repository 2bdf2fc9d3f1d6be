#pragma once
#include <string>
#include <vector>

namespace engine::test {

struct Recording {
    std::vector<float> samples; // channels averaged
    int sampleRate = 0;
};

// OpenAL Soft's wave-file driver, set up for this process before OpenAL first starts:
// every device opened records what it plays into one WAV file, rewritten per device.
class WaveRecording {
public:
    static const std::string& Path();
    // The last closed device's output.
    static Recording Read();
};

// Stretches of sound: each a start, an end (seconds) and its RMS level.
struct Stretch {
    float start = 0.0f;
    float end = 0.0f;
    float rms = 0.0f;
};

// Finds the loud stretches (10 ms windows above `threshold` RMS), splitting at gaps of 40 ms or more.
std::vector<Stretch> LoudStretches(const Recording& recording, float threshold = 0.01f);

float Rms(const Recording& recording, float from, float to);
float ZeroCrossingsPerSecond(const Recording& recording, float from, float to);

void SleepSeconds(double seconds);

} // namespace engine::test
