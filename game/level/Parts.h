#pragma once
#include <string_view>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/SkeletonPlayer.h"

namespace game {

// Optional parts of a scene object: every helper skips a part that is absent.

inline void Show(const engine::Ref<engine::Node>& part, bool visible) {
    if (engine::Node* node = part.Get()) node->SetActive(visible);
}

template <class C>
void Show(const engine::Ref<C>& part, bool visible) {
    if (C* c = part.Get()) c->GetNode()->SetActive(visible);
}

inline bool IsShown(const engine::Ref<engine::Node>& part) {
    engine::Node* node = part.Get();
    return node != nullptr && node->IsActiveSelf();
}

template <class C>
bool IsShown(const engine::Ref<C>& part) {
    C* c = part.Get();
    return c != nullptr && c->GetNode()->IsActiveSelf();
}

inline void PlayParticles(const engine::Ref<engine::ParticlePlayer>& part) {
    if (engine::ParticlePlayer* p = part.Get()) p->Play();
}

// Plays a named animation and shows it in the same frame. A rig without that animation is
// reported once (per rig and name) and left alone, so missing art never floods the log.
engine::TrackEntry PlayAnimation(const engine::Ref<engine::SkeletonPlayer>& part, int track, std::string_view name,
                                 bool loop);
engine::TrackEntry QueueAnimation(const engine::Ref<engine::SkeletonPlayer>& part, int track, std::string_view name,
                                  bool loop);
// Back to the setup pose with its tracks cleared ("restart the skeleton").
void RestartSkeleton(const engine::Ref<engine::SkeletonPlayer>& part);

// The same for a part whose look is a skeleton when its rig is in, a plain picture until then:
// a part without a skeleton simply has nothing to play.
engine::TrackEntry PlayAnimation(const engine::Ref<engine::Node>& part, int track, std::string_view name, bool loop);
engine::TrackEntry QueueAnimation(const engine::Ref<engine::Node>& part, int track, std::string_view name, bool loop);
void RestartSkeleton(const engine::Ref<engine::Node>& part);
// The part's skeleton: on its object, or failing that the first below it.
engine::SkeletonPlayer* SkeletonOf(const engine::Ref<engine::Node>& part);

} // namespace game
