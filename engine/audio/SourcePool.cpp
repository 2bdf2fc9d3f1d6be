/*
 * Shares a limited number of OpenAL sources among the sounds being played. Start finds or creates
 * the clip's buffer, takes a slot from Acquire, sets it up and returns a ticket by which later
 * calls find it. A slot with ticket 0 is free but keeps its OpenAL source for reuse. Slots hold
 * their clip while in use, and buffers are deleted once nobody holds the clip. Pausing by the
 * owner and by the application are tracked apart, and a sound runs only when neither holds it.
 */
#include "engine/audio/SourcePool.h"

#include <AL/al.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

// An inactive pool starts nothing, so it has no slots or buffers and its other methods find
// nothing to act on.
SourcePool::SourcePool(bool active, int maxSources) : active(active), maxSources(std::max(1, maxSources)) {}

void SourcePool::Shutdown() {
    if (!active) return;
    // Sources go before buffers, because OpenAL refuses to delete a buffer that is still attached
    // to a source.
    for (Slot& slot : slots) {
        alSourceStop(slot.source);
        alSourcei(slot.source, AL_BUFFER, 0);
        alDeleteSources(1, &slot.source);
    }
    slots.clear();
    for (auto& entry : buffers) alDeleteBuffers(1, &entry.second.id);
    buffers.clear();
    active = false;
}

SourcePool::Slot* SourcePool::Find(uint64_t ticket) {
    // Free slots carry ticket 0, so without this test a ticket of 0 would match one of them.
    if (ticket == 0) return nullptr;
    for (Slot& slot : slots) {
        if (slot.ticket == ticket) return &slot;
    }
    return nullptr;
}

int SourcePool::State(const Slot& slot) const {
    // If the query fails, the slot counts as finished and Update can reclaim it.
    ALint state = AL_STOPPED;
    alGetSourcei(slot.source, AL_SOURCE_STATE, &state);
    return state;
}

void SourcePool::Release(Slot& slot) {
    alSourceStop(slot.source);
    // Detaching the buffer and dropping the clip below let DropUnusedBuffers delete the buffer
    // once no one else holds the clip.
    alSourcei(slot.source, AL_BUFFER, 0);
    slot.ticket = 0;
    slot.ownerPaused = false;
    slot.clip.reset();
}

void SourcePool::ApplyGain(const Slot& slot) const {
    const Group& group = groups[Index(slot.group)];
    // A sound at 0.5 in a group at 0.4 plays at 0.2. Muting leaves both volumes stored, so
    // unmuting restores them.
    alSourcef(slot.source, AL_GAIN, group.muted ? 0.0f : slot.volume * group.volume);
}

// A free source, a new one while under the cap, or the oldest one-shot's.
SourcePool::Slot* SourcePool::Acquire() {
    // The first pass ends with an Update, which releases finished sounds, and the second looks
    // again. Only then is a running sound cut off.
    for (int pass = 0; pass < 2; ++pass) {
        for (Slot& slot : slots) {
            if (slot.ticket == 0) return &slot;
        }
        if (static_cast<int>(slots.size()) < maxSources) {
            // Clears any earlier error, so the check below concerns this request alone.
            alGetError();
            ALuint source = 0;
            alGenSources(1, &source);
            if (alGetError() == AL_NO_ERROR) {
                Slot fresh;
                fresh.source = source;
                slots.push_back(std::move(fresh));
                return &slots.back();
            }
            maxSources = static_cast<int>(slots.size()); // the implementation has no more to give
        }
        if (pass == 0) Update();
    }
    return Steal();
}

SourcePool::Slot* SourcePool::Steal() {
    Slot* oldest = nullptr;
    for (Slot& slot : slots) {
        // Tickets rise with each start, so the lowest is the oldest. With tickets 4 (looping), 7
        // and 9, the sound with 7 is cut. If every slot loops, the result is null.
        if (!slot.loop && (oldest == nullptr || slot.ticket < oldest->ticket)) oldest = &slot;
    }
    if (oldest != nullptr) Release(*oldest);
    return oldest;
}

uint64_t SourcePool::Start(const AudioClip& clip, const PlayRequest& request) {
    if (!active || clip.Empty()) return 0;
    // The caller's clip keeps its data alive, so the Update inside Acquire cannot drop this
    // buffer.
    const unsigned buffer = BufferFor(clip.Data());
    if (buffer == 0) return 0;
    Slot* slot = Acquire();
    if (slot == nullptr) {
        // Warns once for each full spell; the next successful start arms the warning again.
        if (!warnedFull) Log::Warning("Audio: every source is busy with a loop; '" + clip.Name() + "' not played");
        warnedFull = true;
        return 0;
    }
    warnedFull = false;
    slot->ticket = nextTicket++;
    slot->group = request.group;
    slot->volume = std::max(0.0f, request.volume);
    slot->loop = request.loop;
    slot->clip = clip.Data();
    alSourcei(slot->source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(slot->source, AL_LOOPING, request.loop ? AL_TRUE : AL_FALSE);
    // OpenAL needs a pitch above zero, so a request of 0 plays at 0.05.
    alSourcef(slot->source, AL_PITCH, std::clamp(request.pitch, 0.05f, 8.0f));
    // Placing the source at the listener's own position keeps distance and direction out of the
    // sound.
    alSourcei(slot->source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(slot->source, AL_POSITION, 0.0f, 0.0f, 0.0f);
    ApplyGain(*slot);
    // While the application is paused the sound waits, unstarted, for ResumeAll.
    if (!appPaused) alSourcePlay(slot->source);
    return slot->ticket;
}

void SourcePool::Stop(uint64_t ticket) {
    if (Slot* slot = Find(ticket)) Release(*slot);
}

void SourcePool::Pause(uint64_t ticket) {
    Slot* slot = Find(ticket);
    if (slot == nullptr) return;
    // Set even when the source is not running, so a sound already held by PauseAll stays paused
    // after ResumeAll.
    slot->ownerPaused = true;
    if (State(*slot) == AL_PLAYING) alSourcePause(slot->source);
}

void SourcePool::Resume(uint64_t ticket) {
    Slot* slot = Find(ticket);
    if (slot == nullptr || !slot->ownerPaused) return;
    slot->ownerPaused = false;
    // During an application pause only the flag is cleared, and ResumeAll starts the sound.
    if (!appPaused) alSourcePlay(slot->source);
}

bool SourcePool::IsPlaying(uint64_t ticket) {
    Slot* slot = Find(ticket);
    if (slot == nullptr || slot->ownerPaused) return false;
    const int state = State(*slot);
    // Held by the application pause still counts as playing: it carries on at ResumeAll.
    return state == AL_PLAYING || (appPaused && (state == AL_PAUSED || state == AL_INITIAL));
}

bool SourcePool::IsPaused(uint64_t ticket) {
    Slot* slot = Find(ticket);
    return slot != nullptr && slot->ownerPaused;
}

void SourcePool::SetVolume(uint64_t ticket, float volume) {
    if (Slot* slot = Find(ticket)) {
        slot->volume = std::max(0.0f, volume);
        ApplyGain(*slot);
    }
}

void SourcePool::SetPitch(uint64_t ticket, float pitch) {
    if (Slot* slot = Find(ticket)) alSourcef(slot->source, AL_PITCH, std::clamp(pitch, 0.05f, 8.0f));
}

void SourcePool::SetLoop(uint64_t ticket, bool loop) {
    if (Slot* slot = Find(ticket)) {
        // The slot's flag matters beyond OpenAL: Steal passes over looping slots.
        slot->loop = loop;
        alSourcei(slot->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
}

void SourcePool::SetGroup(uint64_t ticket, AudioGroup group) {
    if (Slot* slot = Find(ticket)) {
        slot->group = group;
        ApplyGain(*slot);
    }
}

void SourcePool::SetGroupVolume(AudioGroup group, float volume) {
    groups[Index(group)].volume = std::max(0.0f, volume);
    for (const Slot& slot : slots) {
        // Free slots are skipped, as Start sets their gain when they are next used.
        if (slot.ticket != 0 && slot.group == group) ApplyGain(slot);
    }
}

void SourcePool::SetGroupMuted(AudioGroup group, bool muted) {
    groups[Index(group)].muted = muted;
    for (const Slot& slot : slots) {
        if (slot.ticket != 0 && slot.group == group) ApplyGain(slot);
    }
}

void SourcePool::PauseAll() {
    if (appPaused) return;
    appPaused = true;
    for (const Slot& slot : slots) {
        if (slot.ticket != 0 && State(slot) == AL_PLAYING) alSourcePause(slot.source);
    }
}

void SourcePool::ResumeAll() {
    if (!appPaused) return;
    appPaused = false;
    for (const Slot& slot : slots) {
        if (slot.ticket == 0 || slot.ownerPaused) continue;
        const int state = State(slot);
        // The initial state belongs to sounds started during the pause. Stopped ones are left out,
        // because playing them would start them again from the beginning.
        if (state == AL_PAUSED || state == AL_INITIAL) alSourcePlay(slot.source);
    }
}

void SourcePool::Update() {
    for (Slot& slot : slots) {
        // Paused and not yet started sources are in other states, so they keep their slots.
        if (slot.ticket != 0 && State(slot) == AL_STOPPED) Release(slot);
    }
    // Comes after the releases, which may have dropped the last hold on a clip.
    DropUnusedBuffers();
}

int SourcePool::PlayingCount() {
    int count = 0;
    for (const Slot& slot : slots) {
        // Sounds held by PauseAll are not counted here, though IsPlaying still reports them as
        // playing.
        if (slot.ticket != 0 && State(slot) == AL_PLAYING) ++count;
    }
    return count;
}

unsigned SourcePool::BufferFor(const std::shared_ptr<const ClipData>& clip) {
    auto found = buffers.find(clip.get());
    // Buffers are keyed by address, and a new clip may land where a freed one was. An expired
    // entry belongs to the old clip and must not be reused.
    if (found != buffers.end() && !found->second.clip.expired()) return found->second.id;
    // Deletes a stale entry at this address first; overwriting it below would lose its buffer id.
    DropUnusedBuffers();
    const Pcm& pcm = clip->pcm;
    alGetError();
    ALuint id = 0;
    alGenBuffers(1, &id);
    const ALenum format = pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(id, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * sizeof(int16_t)), pcm.sampleRate);
    // Covers both creating and filling the buffer. The 0 returned here makes Start give up before
    // it takes a slot.
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &id);
        Log::Error("Audio: clip '" + clip->name + "': OpenAL refused its samples");
        return 0;
    }
    buffers[clip.get()] = Buffer{clip, id};
    return id;
}

// A clip nobody holds any more cannot be playing, so its buffer is free to go.
void SourcePool::DropUnusedBuffers() {
    for (auto it = buffers.begin(); it != buffers.end();) {
        if (it->second.clip.expired()) {
            alDeleteBuffers(1, &it->second.id);
            // Erasing invalidates the iterator, so the loop goes on from the one that erase
            // returns.
            it = buffers.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
