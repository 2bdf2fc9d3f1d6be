#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioGroup.h"

namespace engine {

struct PlayRequest {
    AudioGroup group = AudioGroup::Effects;
    float volume = 1.0f;
    float pitch = 1.0f;
    bool loop = false;
};

// The OpenAL sources shared by every AudioSource. A play gets a ticket; the ticket stays valid
// until the sound ends, is stopped, or its source is taken for a newer one-shot.
// After Shutdown (or when there is no device) every call does nothing.
class SourcePool {
public:
    SourcePool(bool active, int maxSources);
    SourcePool(const SourcePool&) = delete;
    SourcePool& operator=(const SourcePool&) = delete;

    // Must run while the OpenAL context is still current.
    void Shutdown();
    bool Active() const { return active; }

    uint64_t Start(const AudioClip& clip, const PlayRequest& request); // 0: nothing started
    void Stop(uint64_t ticket);
    void Pause(uint64_t ticket);
    void Resume(uint64_t ticket);
    bool IsPlaying(uint64_t ticket);
    bool IsPaused(uint64_t ticket);
    void SetVolume(uint64_t ticket, float volume);
    void SetPitch(uint64_t ticket, float pitch);
    void SetLoop(uint64_t ticket, bool loop);
    void SetGroup(uint64_t ticket, AudioGroup group);

    void SetGroupVolume(AudioGroup group, float volume);
    float GroupVolume(AudioGroup group) const { return groups[Index(group)].volume; }
    void SetGroupMuted(AudioGroup group, bool muted);
    bool IsGroupMuted(AudioGroup group) const { return groups[Index(group)].muted; }

    void PauseAll();
    void ResumeAll();
    bool IsPausedAll() const { return appPaused; }

    // Frees the sources of finished sounds and the buffers of clips nobody holds.
    void Update();
    int PlayingCount();
    int SourceCount() const { return static_cast<int>(slots.size()); }

private:
    struct Slot {
        unsigned source = 0;
        uint64_t ticket = 0;
        AudioGroup group = AudioGroup::Effects;
        float volume = 1.0f;
        bool loop = false;
        bool ownerPaused = false;
        std::shared_ptr<const ClipData> clip;
    };
    struct Group {
        float volume = 1.0f;
        bool muted = false;
    };
    struct Buffer {
        std::weak_ptr<const ClipData> clip;
        unsigned id = 0;
    };

    static int Index(AudioGroup group) { return group == AudioGroup::Music ? 0 : 1; }
    Slot* Find(uint64_t ticket);
    Slot* Acquire();
    Slot* Steal();
    void Release(Slot& slot);
    void ApplyGain(const Slot& slot) const;
    int State(const Slot& slot) const;
    unsigned BufferFor(const std::shared_ptr<const ClipData>& clip);
    void DropUnusedBuffers();

    bool active;
    int maxSources;
    uint64_t nextTicket = 1;
    bool appPaused = false;
    bool warnedFull = false;
    std::vector<Slot> slots;
    std::array<Group, AudioGroupCount> groups{};
    std::unordered_map<const ClipData*, Buffer> buffers;
};

} // namespace engine
