/*
 * Renders a song to a mono mix. RenderSong sizes the buffer for the song plus its longest
 * ring-out, then AddTrack renders notes through their instrument and adds them at their beats. A
 * track whose instrument has effects is first collected in a buffer of its own; a track with an
 * unknown instrument is skipped. Finally a looping song folds its ring-out back over its start,
 * and the mix is brought to its final level.
 */
#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/synth/Renderer.h"
#include "engine/audio/synth/Song.h"

namespace engine::synth {
namespace {

int64_t ToSamples(double seconds, int sampleRate) { return std::llround(seconds * sampleRate); }

// One note through every voice of the instrument, from the note's start until it falls silent.
std::vector<float> RenderNote(const Patch& instrument, int sampleRate, const VoiceJob& job) {
    float span = 0.0f;
    for (const Voice& voice : instrument.voices) span = std::max(span, VoiceSpan(voice, job, sampleRate));
    // The extra sample leaves room for rounding and keeps the buffer from being empty when the
    // span is zero.
    std::vector<float> note(static_cast<size_t>(ToSamples(span, sampleRate)) + 1, 0.0f);
    for (const Voice& voice : instrument.voices) AddVoice(voice, sampleRate, job, note, 0);
    return note;
}

// These conditions mirror the ones in ApplyEffects. An effect added there must be added here too,
// or a track using just that effect would be mixed dry.
bool HasEffects(const Patch& patch) {
    return patch.filter.type != FilterType::None || patch.distortion > 0.0f || patch.crush.bits > 0 || patch.crush.hold > 1 ||
           (patch.echo.delay > 0.0f && patch.echo.mix > 0.0f);
}

// Adds every note of one track, through its instrument, into `buffer` at `gain`.
// A track repeats the same few notes, so each distinct pitch and length is rendered once.
void AddTrack(const Song& song, const Track& track, const Patch& instrument, float gain, std::vector<float>& buffer) {
    const size_t size = buffer.size();
    const double secondsPerBeat = 60.0 / song.tempo;
    std::map<std::pair<int, int64_t>, std::vector<float>> rendered;
    for (const NoteEvent& note : track.notes) {
        const int64_t offset = ToSamples(note.beat * secondsPerBeat, song.sampleRate);
        const double gate = note.beats * secondsPerBeat * track.gate;
        for (int pitch : note.pitches) {
            // Gates are compared in whole samples: one beat at 120 bpm with a track gate of 0.9 is
            // 0.45 s, or 19845 samples at 44100 Hz. Velocity is not part of the key because it is
            // applied while mixing, so loud and soft notes share one rendering.
            auto key = std::make_pair(pitch, ToSamples(gate, song.sampleRate));
            auto found = rendered.find(key);
            if (found == rendered.end()) {
                VoiceJob job;
                // A negative pitch plays the voices as written. Otherwise pitch 81 with a root of
                // 440 gives 880 / 440, a ratio of 2.
                job.ratio = pitch < 0 ? 1.0f : MidiToHz(pitch) / instrument.root;
                job.gate = static_cast<float>(gate);
                found = rendered.emplace(key, RenderNote(instrument, song.sampleRate, job)).first;
            }
            const std::vector<float>& samples = found->second;
            // The inner min stops the unsigned subtraction from wrapping when a note starts past
            // the end; the count is then 0.
            const size_t count = std::min(samples.size(), size - std::min(size, static_cast<size_t>(offset)));
            float* into = buffer.data() + offset;
            const float level = note.velocity * gain;
            for (size_t i = 0; i < count; ++i) into[i] += samples[i] * level;
        }
    }
}

// Longest ring-out of any note past its written end, so the buffer can hold it.
double LongestTail(const Song& song) {
    double tail = 0.0;
    const double secondsPerBeat = 60.0 / song.tempo;
    for (const Track& track : song.tracks) {
        auto found = song.instruments.find(track.instrument);
        if (found == song.instruments.end()) continue;
        for (const NoteEvent& note : track.notes) {
            // The pitch ratio stays at its default because it does not affect how long a voice
            // lasts.
            VoiceJob job;
            job.gate = static_cast<float>(note.beats * secondsPerBeat * track.gate);
            for (const Voice& voice : found->second.voices) {
                const double end = (note.beat * secondsPerBeat) + VoiceSpan(voice, job, song.sampleRate);
                tail = std::max(tail, end - song.Seconds());
            }
        }
        const Echo& echo = found->second.echo;
        if (echo.delay > 0.0f && echo.mix > 0.0f) tail = std::max(tail, echo.delay * 6.0);
    }
    return std::max(0.0, tail);
}

} // namespace

// Equal temperament around 69 = 440 Hz: 81 gives 880 and 60 about 261.6.
float MidiToHz(int midi) { return 440.0f * std::exp2(static_cast<float>(midi - 69) / 12.0f); }

std::vector<float> RenderSong(const Song& song) {
    // At least one sample, so the modulo in the loop fold has no zero divisor.
    const size_t length = static_cast<size_t>(std::max<int64_t>(1, ToSamples(song.Seconds(), song.sampleRate)));
    const size_t size = length + static_cast<size_t>(ToSamples(LongestTail(song), song.sampleRate));
    std::vector<float> mix(size, 0.0f);
    for (const Track& track : song.tracks) {
        auto found = song.instruments.find(track.instrument);
        if (found == song.instruments.end()) continue;
        const Patch& instrument = found->second;
        if (!HasEffects(instrument)) {
            AddTrack(song, track, instrument, track.gain, mix);
            continue;
        }
        // The instrument's effects run over its whole part, so the part needs its own buffer.
        std::vector<float> part(size, 0.0f);
        // The track's gain waits until after the effects, so turning a track down does not change
        // how hard it distorts.
        AddTrack(song, track, instrument, 1.0f, part);
        Patch effects = instrument;
        // ReadPatch reads no sample rate for an instrument, so the song's rate is set on a copy;
        // otherwise filter and echo could be mistimed.
        effects.sampleRate = song.sampleRate;
        ApplyEffects(effects, part);
        for (size_t i = 0; i < size; ++i) mix[i] += part[i] * track.gain;
    }
    if (song.loop) {
        // The modulo lets a ring-out longer than the song wrap more than once: with length 1000,
        // sample 2300 lands on 300. Reads stay at or above length and writes below it, so nothing
        // is folded twice.
        for (size_t i = length; i < size; ++i) mix[i % length] += mix[i];
        mix.resize(length);
    }
    // Levels are set after the fold, since the added ring-out can raise the peak.
    Normalize(mix, song.peak);
    for (float& x : mix) x = std::clamp(x * song.volume, -1.0f, 1.0f);
    return mix;
}

} // namespace engine::synth
