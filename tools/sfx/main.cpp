// gribblet-sfx: renders every synthesised sound and song to WAV files for review,
// with the numbers that stand in for listening and the time each render took.
//   gribblet-sfx --out DIR [--sounds content/sounds] [--music content/music] [--only NAME] [--repeat N]
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Pcm.h"
#include "engine/audio/SoundBank.h"
#include "engine/audio/WavCodec.h"
#include "engine/audio/synth/Renderer.h"
#include "engine/audio/synth/SoundStats.h"

namespace {

struct Options {
    std::string out;
    std::string sounds = "content/sounds";
    std::string music = "content/music";
    std::string only;
    int repeat = 1; // render each this many times and keep the fastest, to see past a busy machine
};

// Each flag takes the next argument as its value. A flag in last place has none, so it falls
// through to the final else and fails like an unknown one.
bool ParseArguments(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--out" && hasValue) options.out = argv[++i];
        else if (arg == "--sounds" && hasValue) options.sounds = argv[++i];
        else if (arg == "--music" && hasValue) options.music = argv[++i];
        else if (arg == "--only" && hasValue) options.only = argv[++i];
        else if (arg == "--repeat" && hasValue) options.repeat = std::max(1, std::atoi(argv[++i]));
        else return false;
    }
    // The output directory is the one option without a default.
    return !options.out.empty();
}

// The steady clock never goes backwards, so a change to the system time can't distort a
// measurement.
double Milliseconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Renders `repeat` times; returns the samples and the fastest time.
template <typename Render>
std::vector<float> Timed(int repeat, double& fastest, Render render) {
    std::vector<float> samples;
    // Larger than any real render time, so the first pass always replaces it.
    fastest = 1e300;
    for (int i = 0; i < repeat; ++i) {
        const auto start = std::chrono::steady_clock::now();
        // Each pass overwrites the last, so the samples come from the final pass while the time
        // may belong to an earlier one. With passes of 12, 9 and 10 ms, the third pass's samples
        // are returned with 9 ms.
        samples = render();
        fastest = std::min(fastest, Milliseconds(start));
    }
    return samples;
}

// Full scale 1.0 gives 0 dB and 0.5 gives about -6 dB. Zero has no finite logarithm, so silence is
// shown as -120.
float Decibels(float level) { return level > 0.0f ? 20.0f * std::log10(level) : -120.0f; }

bool WriteWav(const std::string& path, const std::vector<float>& samples, int sampleRate) {
    engine::Pcm pcm;
    pcm.sampleRate = sampleRate;
    pcm.samples.resize(samples.size());
    // Scales floats to 16-bit integers, rounding to nearest: 1.0 becomes 32767, -1.0 becomes
    // -32767 and 0.25 becomes 8192.
    for (size_t i = 0; i < samples.size(); ++i) pcm.samples[i] = static_cast<int16_t>(std::lrint(samples[i] * 32767.0f));
    const std::vector<uint8_t> bytes = engine::EncodeWav(pcm);
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(file);
}

// Measures the samples and prints one table row. Peak, RMS and end level are converted to
// decibels; the other figures are printed as Measure gives them.
void PrintRow(const std::string& name, const std::vector<float>& samples, int rate, double ms, bool loop) {
    const engine::synth::SoundStats s = engine::synth::Measure(samples, rate);
    std::printf("%-18s %6.3f %6.1f %6.1f %6.3f %6.3f %7.1f %6.3f %5.3f %7.0f %7.2f%s\n", name.c_str(), s.seconds,
                Decibels(s.peak), Decibels(s.rms), s.attack, s.audible, Decibels(s.endLevel), s.seamJump, s.clipped,
                s.crossings, ms, loop ? "  loop" : "");
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseArguments(argc, argv, options)) {
        std::fprintf(stderr, "usage: gribblet-sfx --out DIR [--sounds DIR] [--music DIR] [--only NAME] [--repeat N]\n");
        return 2;
    }
    // With an error code the call reports failure without throwing. If the directory can't be
    // made, the run goes on and the WAV writes fail instead.
    std::error_code failure;
    std::filesystem::create_directories(options.out, failure);
    engine::SoundBank bank;
    const auto loadStart = std::chrono::steady_clock::now();
    bank.LoadSounds(options.sounds);
    bank.LoadMusic(options.music);
    const double loadMs = Milliseconds(loadStart);

    // These column widths match the format in PrintRow, so change both together.
    std::printf("%-18s %6s %6s %6s %6s %6s %7s %6s %5s %7s %7s\n", "name", "secs", "peakdB", "rmsdB", "attack", "audibl",
                "enddB", "seam", "clip", "zc/s", "ms");
    bool written = true;
    double effectsMs = 0.0, musicMs = 0.0;
    for (const std::string& name : bank.SoundNames()) {
        if (!options.only.empty() && name != options.only) continue;
        // The name comes from the bank's own list, which is why the lookup result is dereferenced
        // without a check.
        const engine::synth::Patch& patch = *bank.FindPatch(name);
        double ms = 0.0;
        const std::vector<float> samples = Timed(options.repeat, ms, [&] { return engine::synth::RenderPatch(patch); });
        // Adds only the fastest pass, so the total doesn't grow with the repeat count.
        effectsMs += ms;
        PrintRow(name, samples, patch.sampleRate, ms, patch.loop);
        // WriteWav runs whatever the earlier results were, so one failed file doesn't stop the
        // rest, yet written stays false once any write fails.
        written &= WriteWav(options.out + "/" + name + ".wav", samples, patch.sampleRate);
    }
    // Songs go through the same steps as sounds, but their time is totalled separately.
    for (const std::string& name : bank.SongNames()) {
        if (!options.only.empty() && name != options.only) continue;
        const engine::synth::Song& song = *bank.FindSong(name);
        double ms = 0.0;
        const std::vector<float> samples = Timed(options.repeat, ms, [&] { return engine::synth::RenderSong(song); });
        musicMs += ms;
        PrintRow(name, samples, song.sampleRate, ms, song.loop);
        written &= WriteWav(options.out + "/" + name + ".wav", samples, song.sampleRate);
    }
    std::printf("read %.1f ms, effects %.1f ms, music %.1f ms, total %.1f ms\n", loadMs, effectsMs, musicMs,
                loadMs + effectsMs + musicMs);
    // Rendering the whole bank would defeat the point of picking one name, so this timing is
    // skipped with --only.
    if (options.only.empty()) {
        // What the game does at start-up: every clip rendered and converted, ready to play.
        const auto start = std::chrono::steady_clock::now();
        bank.RenderAll();
        std::printf("start-up RenderAll (clips ready to play): %.1f ms\n", Milliseconds(start));
    }
    if (!written) std::fprintf(stderr, "some WAV files could not be written to %s\n", options.out.c_str());
    // Read after RenderAll, so success needs an empty error list at the end of the run as well as
    // every WAV written.
    const bool clean = bank.Errors().empty() && written;
    return clean ? 0 : 1;
}
