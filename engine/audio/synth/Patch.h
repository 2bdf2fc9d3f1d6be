#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine::synth {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

// How a breakpoint curve moves between two points.
enum class Glide { Smooth, Linear, Step };

// A value over time in seconds: one point is a constant; more points are breakpoints.
struct Curve {
    std::vector<std::pair<float, float>> points{{0.0f, 0.0f}};
    Glide glide = Glide::Smooth;

    static Curve Constant(float value) { return Curve{{{0.0f, value}}, Glide::Smooth}; }
    float First() const { return points.front().second; }
    bool IsConstant() const { return points.size() == 1; }
};

struct Envelope {
    float attack = 0.002f;
    float decay = 0.1f;
    float sustain = 0.0f;
    float release = 0.03f;
    int curve = 2; // 1 linear; higher falls faster at first, like a struck thing
};

enum class FilterType { None, LowPass, HighPass, BandPass };

struct Filter {
    FilterType type = FilterType::None;
    Curve cutoff = Curve::Constant(1000.0f);
    float q = 0.0f; // 0: gentle one-pole; above 0: resonant state-variable filter
};

struct Vibrato {
    float rate = 0.0f;  // Hz
    float depth = 0.0f; // semitones
};

struct Voice {
    Wave wave = Wave::Sine;
    Curve freq = Curve::Constant(440.0f); // Hz; for noise, the sample-and-hold rate (0: white)
    float duty = 0.5f;
    Vibrato vibrato;
    Envelope env;
    float start = 0.0f;  // seconds after the sound begins
    float length = -1.0f; // gate in seconds before the release; below 0: until the sound ends
    float gain = 1.0f;
    float drive = 0.0f;  // per-voice saturation
    Filter filter;
    int repeat = 1;      // copies of the voice, `every` seconds apart
    float every = 0.1f;
    float pitchStep = 0.0f; // semitones added per copy
    float gainStep = 1.0f;  // gain multiplied per copy
    uint32_t seed = 1;
};

struct Echo {
    float delay = 0.0f; // seconds; 0 disables
    float feedback = 0.0f;
    float mix = 0.0f;
};

struct Crush {
    int bits = 0; // 0 disables
    int hold = 1; // keep each sample this many times
};

// A sound described by data: layered voices, then master effects.
struct Patch {
    std::string name;
    float duration = 0.0f; // seconds; the rendered length
    int sampleRate = 44100;
    bool loop = false;
    float loopFade = 0.03f; // crossfade of a loop's seam, seconds
    float volume = 1.0f;
    bool normalize = true; // scale the peak to `peak` before `volume`
    float peak = 0.9f;
    float root = 440.0f; // the pitch the voices are written at, for instruments
    std::vector<Voice> voices;
    Filter filter;
    float distortion = 0.0f;
    Crush crush;
    Echo echo;
};

} // namespace engine::synth
