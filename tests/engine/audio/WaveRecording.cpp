/*
 * Makes OpenAL Soft write its output to a WAV file and turns that file into numbers tests can
 * check. A static object prepares the folder, configuration and environment before main. After a
 * device has played and closed, Read decodes the file to mono, and the free functions measure
 * level, pitch and stretches of sound in it.
 */
#include "WaveRecording.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "engine/audio/WavCodec.h"

namespace engine::test {
namespace {

// A folder of its own per test process (CTest runs many at once), removed at exit.
class RecordingSetup {
public:
    // An exception here ends the process, since it is thrown during static initialization, before
    // any test could run with the wrong driver.
    RecordingSetup() {
        char name[] = "/tmp/gribblet-audio-XXXXXX";
        if (mkdtemp(name) == nullptr) throw std::runtime_error("mkdtemp failed");
        folder = name;
        wav = folder + "/out.wav";
        const std::string conf = folder + "/alsoft.conf";
        // The stream is a temporary, so the file is written and closed before the environment
        // points to it. Dither is off because it would add noise to the recording.
        std::ofstream(conf) << "[general]\ndrivers=wave\nsample-type=int16\nchannels=stereo\nfrequency=44100\ndither=false\n"
                            << "[wave]\nfile=" << wav << "\n";
        setenv("ALSOFT_CONF", conf.c_str(), 1);
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }
    // Uses the error_code overload because an exception leaving a destructor would end the
    // process.
    ~RecordingSetup() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    std::string wav;
};

// Runs before main, so OpenAL reads this configuration whichever test touches it first.
const RecordingSetup setup;

} // namespace

const std::string& WaveRecording::Path() { return setup.wav; }

Recording WaveRecording::Read() {
    std::ifstream file(setup.wav, std::ios::binary);
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    Pcm pcm;
    std::string error;
    if (!DecodeWav(bytes, pcm, error)) throw std::runtime_error("recording unreadable: " + error);
    Recording recording;
    recording.sampleRate = pcm.sampleRate;
    std::vector<float>& mono = recording.samples;
    mono.resize(pcm.Frames());
    for (size_t frame = 0; frame < mono.size(); ++frame) {
        float sum = 0.0f;
        // Samples are interleaved by channel, and dividing by 32768 maps -32768 to -1. Averaging
        // means a sound at 0.5 in just one of two channels reads as 0.25.
        for (int c = 0; c < pcm.channels; ++c) sum += pcm.samples[frame * pcm.channels + c] / 32768.0f;
        mono[frame] = sum / static_cast<float>(pcm.channels);
    }
    return recording;
}

float Rms(const Recording& recording, float from, float to) {
    const std::vector<float>& samples = recording.samples;
    const int sampleRate = recording.sampleRate;
    // Both ends are clamped, so a window past the end of the recording is empty and gives 0.
    const size_t begin = std::min(samples.size(), static_cast<size_t>(from * sampleRate));
    const size_t end = std::min(samples.size(), static_cast<size_t>(to * sampleRate));
    if (end <= begin) return 0.0f;
    double sum = 0.0;
    for (size_t i = begin; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    return static_cast<float>(std::sqrt(sum / static_cast<double>(end - begin)));
}

float ZeroCrossingsPerSecond(const Recording& recording, float from, float to) {
    const std::vector<float>& samples = recording.samples;
    const int sampleRate = recording.sampleRate;
    const size_t begin = std::min(samples.size(), static_cast<size_t>(from * sampleRate));
    const size_t end = std::min(samples.size(), static_cast<size_t>(to * sampleRate));
    // A crossing needs two neighbouring samples.
    if (end <= begin + 1) return 0.0f;
    int crossings = 0;
    for (size_t i = begin + 1; i < end; ++i) crossings += (samples[i - 1] < 0.0f) != (samples[i] < 0.0f);
    return static_cast<float>(crossings) * static_cast<float>(sampleRate) / static_cast<float>(end - begin);
}

std::vector<Stretch> LoudStretches(const Recording& recording, float threshold) {
    std::vector<Stretch> stretches;
    // A default Recording has rate 0, which would be a divisor below.
    if (recording.sampleRate <= 0) return stretches;
    const float window = 0.01f;
    const float total = static_cast<float>(recording.samples.size()) / static_cast<float>(recording.sampleRate);
    // Start of the current quiet run, or -1 while there is none.
    float quietSince = -1.0f;
    for (float t = 0.0f; t + window <= total; t += window) {
        const bool loud = Rms(recording, t, t + window) > threshold;
        if (loud) {
            // Say sound stops at 0.10 s. If it returns at 0.12 s, the 0.02 s gap is bridged and
            // the stretch goes on; if it returns at 0.15 s, the 0.05 s gap starts a new one.
            if (stretches.empty() || (quietSince >= 0.0f && t - quietSince >= 0.04f)) stretches.push_back({t, t, 0.0f});
            stretches.back().end = t + window;
            quietSince = -1.0f;
        } else if (quietSince < 0.0f) {
            quietSince = t;
        }
    }
    // Measured over the whole stretch, bridged gaps included, so it can be lower than the level of
    // its loud windows.
    for (Stretch& s : stretches) s.rms = Rms(recording, s.start, s.end);
    return stretches;
}

void SleepSeconds(double seconds) { std::this_thread::sleep_for(std::chrono::duration<double>(seconds)); }

} // namespace engine::test
