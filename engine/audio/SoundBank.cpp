/*
 * Reads patches and songs from JSON text, keeps them by name and renders them to clips when first
 * asked for. Parsed definitions and rendered clips sit in separate maps, so adding a definition
 * again must also drop its old clip. LoadFolder feeds files to AddSound or AddSong, and both send
 * the parser's problems through Report. Sound and Music look in the clip cache first, then render
 * the definition and store the result.
 */
#include "engine/audio/SoundBank.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/audio/synth/PatchReader.h"
#include "engine/audio/synth/Renderer.h"
#include "engine/audio/synth/SongReader.h"
#include "engine/core/Log.h"

namespace engine {

// Lines are logged at once and also kept for Errors() and Warnings(), where they add up over all
// loads.
void SoundBank::Report(const std::vector<std::string>& newErrors, const std::vector<std::string>& newWarnings) {
    for (const std::string& line : newErrors) {
        Log::Error("Audio: " + line);
        errors.push_back(line);
    }
    for (const std::string& line : newWarnings) {
        Log::Warning("Audio: " + line);
        warnings.push_back(line);
    }
}

bool SoundBank::AddSound(std::string_view fileName, std::string_view text) {
    synth::Problems problems;
    auto patch = synth::ParsePatch(text, fileName, problems);
    Report(problems.errors, problems.warnings);
    // Problems are reported before this test, so warnings about an accepted patch are not lost.
    if (!patch) return false;
    // The new patch replaces an earlier one of the same name. Without this erase, Sound would go
    // on returning the old rendering.
    soundClips.erase(patch->name);
    const std::string name = patch->name;
    patches[name] = std::move(*patch);
    return true;
}

bool SoundBank::AddSong(std::string_view fileName, std::string_view text) {
    synth::Problems problems;
    auto song = synth::ParseSong(text, fileName, problems);
    Report(problems.errors, problems.warnings);
    if (!song) return false;
    musicClips.erase(song->name);
    const std::string name = song->name;
    songs[name] = std::move(*song);
    return true;
}

int SoundBank::LoadFolder(const std::string& folder, bool music) {
    std::error_code failure;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, failure)) {
        // Only the folder's own entries are looked at, and the extension must match exactly, so
        // ".JSON" is passed over.
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    }
    if (failure) {
        Report({folder + ": cannot read the folder (" + failure.message() + ")"}, {});
        return 0;
    }
    // Directory order is unspecified, and with duplicate names the last file read wins. Sorting
    // settles it: if a.json and b.json both define "jump", the one in b.json is kept.
    std::sort(files.begin(), files.end());
    int loaded = 0;
    for (const auto& path : files) {
        std::ifstream file(path, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        if (!file) {
            Report({path.string() + ": cannot read the file"}, {});
            // One unreadable file does not stop the others from loading.
            continue;
        }
        if (music ? AddSong(path.string(), text.str()) : AddSound(path.string(), text.str())) ++loaded;
    }
    return loaded;
}

int SoundBank::LoadSounds(const std::string& folder) { return LoadFolder(folder, false); }
int SoundBank::LoadMusic(const std::string& folder) { return LoadFolder(folder, true); }

const synth::Patch* SoundBank::FindPatch(std::string_view name) const {
    auto found = patches.find(name);
    // The pointer leads into the map. Adding other patches leaves it valid, but adding one of the
    // same name changes what it points to.
    return found == patches.end() ? nullptr : &found->second;
}

const synth::Song* SoundBank::FindSong(std::string_view name) const {
    auto found = songs.find(name);
    return found == songs.end() ? nullptr : &found->second;
}

std::vector<std::string> SoundBank::SoundNames() const {
    std::vector<std::string> names;
    // Map order, so the names come out sorted.
    for (const auto& item : patches) names.push_back(item.first);
    return names;
}

std::vector<std::string> SoundBank::SongNames() const {
    std::vector<std::string> names;
    for (const auto& item : songs) names.push_back(item.first);
    return names;
}

AudioClip SoundBank::Sound(std::string_view name) {
    if (auto cached = soundClips.find(name); cached != soundClips.end()) return cached->second;
    const synth::Patch* patch = FindPatch(name);
    if (patch == nullptr) {
        Log::Error("Audio: no sound named '" + std::string(name) + "'; using silence");
        // The silent clip is not cached, so each request for an unknown name logs again, and a
        // sound added later under that name will be found.
        return AudioClip::Silent(std::string(name));
    }
    const std::vector<float> samples = synth::RenderPatch(*patch);
    // Renderings are treated as mono. If FromSamples refuses one, its placeholder is cached like
    // any other clip.
    AudioClip clip = AudioClip::FromSamples(patch->name, samples, 1, patch->sampleRate);
    soundClips.emplace(patch->name, clip);
    return clip;
}

AudioClip SoundBank::Music(std::string_view name) {
    if (auto cached = musicClips.find(name); cached != musicClips.end()) return cached->second;
    const synth::Song* song = FindSong(name);
    if (song == nullptr) {
        Log::Error("Audio: no song named '" + std::string(name) + "'; using silence");
        return AudioClip::Silent(std::string(name));
    }
    // Songs follow the same path as sounds but have their own cache, so a song and a sound may
    // share a name.
    const std::vector<float> samples = synth::RenderSong(*song);
    AudioClip clip = AudioClip::FromSamples(song->name, samples, 1, song->sampleRate);
    musicClips.emplace(song->name, clip);
    return clip;
}

void SoundBank::RenderAll() {
    // The returned clips are dropped on purpose, since the cache keeps the samples. Sound leaves
    // the patch map alone, so looping over it here is fine.
    for (const auto& item : patches) Sound(item.first);
    for (const auto& item : songs) Music(item.first);
}

} // namespace engine
