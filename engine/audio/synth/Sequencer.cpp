#include <algorithm>
#include <cmath>

#include "engine/audio/synth/Renderer.h"
#include "engine/audio/synth/Song.h"

namespace engine::synth {
namespace {

int64_t ToSamples(double seconds, int sampleRate) { return std::llround(seconds * sampleRate); }

// Every note of one track through its instrument, then the instrument's own effects.
std::vector<float> RenderTrack(const Song& song, const Track& track, const Patch& instrument, size_t size) {
    std::vector<float> buffer(size, 0.0f);
    const double secondsPerBeat = 60.0 / song.tempo;
    uint32_t noteIndex = 0;
    for (const NoteEvent& note : track.notes) {
        const int64_t offset = ToSamples(note.beat * secondsPerBeat, song.sampleRate);
        for (int pitch : note.pitches) {
            VoiceJob job;
            job.ratio = pitch < 0 ? 1.0f : MidiToHz(pitch) / instrument.root;
            job.gate = static_cast<float>(note.beats * secondsPerBeat * track.gate);
            job.gain = note.velocity;
            job.seedOffset = noteIndex++;
            for (const Voice& voice : instrument.voices) AddVoice(voice, song.sampleRate, job, buffer, offset);
        }
    }
    Patch effects = instrument;
    effects.sampleRate = song.sampleRate;
    ApplyEffects(effects, buffer);
    return buffer;
}

// Longest ring-out of any note past its written end, so the buffer can hold it.
double LongestTail(const Song& song) {
    double tail = 0.0;
    const double secondsPerBeat = 60.0 / song.tempo;
    for (const Track& track : song.tracks) {
        auto found = song.instruments.find(track.instrument);
        if (found == song.instruments.end()) continue;
        for (const NoteEvent& note : track.notes) {
            VoiceJob job;
            job.gate = static_cast<float>(note.beats * secondsPerBeat * track.gate);
            for (const Voice& voice : found->second.voices) {
                const double end = (note.beat * secondsPerBeat) + VoiceSpan(voice, job);
                tail = std::max(tail, end - song.Seconds());
            }
        }
        const Echo& echo = found->second.echo;
        if (echo.delay > 0.0f && echo.mix > 0.0f) tail = std::max(tail, echo.delay * 6.0);
    }
    return std::max(0.0, tail);
}

} // namespace

float MidiToHz(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

std::vector<float> RenderSong(const Song& song) {
    const size_t length = static_cast<size_t>(std::max<int64_t>(1, ToSamples(song.Seconds(), song.sampleRate)));
    const size_t size = length + static_cast<size_t>(ToSamples(LongestTail(song), song.sampleRate));
    std::vector<float> mix(size, 0.0f);
    for (const Track& track : song.tracks) {
        auto found = song.instruments.find(track.instrument);
        if (found == song.instruments.end()) continue;
        const std::vector<float> part = RenderTrack(song, track, found->second, size);
        for (size_t i = 0; i < size; ++i) mix[i] += part[i] * track.gain;
    }
    if (song.loop) {
        for (size_t i = length; i < size; ++i) mix[i % length] += mix[i];
        mix.resize(length);
    }
    Normalize(mix, song.peak);
    for (float& x : mix) x = std::clamp(x * song.volume, -1.0f, 1.0f);
    return mix;
}

} // namespace engine::synth
