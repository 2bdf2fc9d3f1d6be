#pragma once
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Patch.h"
#include "engine/audio/synth/Song.h"

namespace engine {

// Every synthesised sound and song of the game, read from JSON and rendered on demand.
// Problems are logged as they are found, naming the file, the entry and the field.
class SoundBank {
public:
    // Every *.json in the folder; returns how many were read. Bad files are skipped.
    int LoadSounds(const std::string& folder);
    int LoadMusic(const std::string& folder);
    bool AddSound(std::string_view fileName, std::string_view text);
    bool AddSong(std::string_view fileName, std::string_view text);

    const synth::Patch* FindPatch(std::string_view name) const;
    const synth::Song* FindSong(std::string_view name) const;
    std::vector<std::string> SoundNames() const;
    std::vector<std::string> SongNames() const;

    // Rendered on first use and kept. An unknown name logs an error and gives silence.
    AudioClip Sound(std::string_view name);
    AudioClip Music(std::string_view name);
    // Renders everything not yet rendered (for start-up, so no frame pays for it later).
    void RenderAll();

    const std::vector<std::string>& Errors() const { return errors; }
    const std::vector<std::string>& Warnings() const { return warnings; }

private:
    int LoadFolder(const std::string& folder, bool music);
    void Report(const std::vector<std::string>& newErrors, const std::vector<std::string>& newWarnings);

    std::map<std::string, synth::Patch, std::less<>> patches;
    std::map<std::string, synth::Song, std::less<>> songs;
    std::map<std::string, AudioClip, std::less<>> soundClips;
    std::map<std::string, AudioClip, std::less<>> musicClips;
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

} // namespace engine
