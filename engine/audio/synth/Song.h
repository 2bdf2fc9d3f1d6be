#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/audio/synth/Patch.h"

namespace engine::synth {

// One note or chord of a track; times in beats.
struct NoteEvent {
    float beat = 0.0f;
    float beats = 1.0f;
    std::vector<int> pitches; // MIDI numbers; -1 plays the instrument at its root
    float velocity = 1.0f;
};

struct Track {
    std::string name;
    std::string instrument;
    float gain = 1.0f;
    float gate = 0.9f; // share of a note's length that the key is held
    std::vector<NoteEvent> notes;
};

// A looping piece: instruments are patches, tracks play them on a beat grid.
struct Song {
    std::string name;
    float tempo = 120.0f;
    int beatsPerBar = 4;
    int bars = 16;
    int sampleRate = 22050;
    float volume = 1.0f;
    float peak = 0.9f;
    bool loop = true;
    std::map<std::string, Patch> instruments;
    std::vector<Track> tracks;

    float Beats() const { return static_cast<float>(bars * beatsPerBar); }
    float Seconds() const { return Beats() * 60.0f / tempo; }
};

// Renders the song; a looping song is folded so its last tails ring into its start.
std::vector<float> RenderSong(const Song& song);

float MidiToHz(int midi);

} // namespace engine::synth
