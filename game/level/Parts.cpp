/*
 * Plays, queues and resets skeleton animations on parts that may be missing. The overloads taking
 * a node first look up its skeleton, and playing and queuing then go through the overloads taking
 * a player, so both share the check in Playable. When nothing can be played, the caller gets a
 * default track entry.
 */
#include "game/level/Parts.h"

#include <set>
#include <string>
#include <utility>

#include "engine/core/Log.h"

namespace game {
namespace {
bool Playable(engine::SkeletonPlayer* player, std::string_view name) {
    // A player whose skeleton is not there is skipped silently; only a present skeleton that lacks
    // the animation is reported.
    if (player == nullptr || player->GetSkeleton() == nullptr) return false;
    if (player->HasAnimation(name)) return true;
    static std::set<std::pair<std::string, std::string>, std::less<>> reported;
    // emplace returns true only for a new pair, so the set both remembers and filters the
    // warnings. It is static and lasts for the whole run.
    if (reported.emplace(player->rig, std::string(name)).second) {
        engine::Log::Warning("rig '" + player->rig + "' has no animation '" + std::string(name) + "'");
    }
    return false;
}
} // namespace

engine::TrackEntry PlayAnimation(const engine::Ref<engine::SkeletonPlayer>& part, int track, std::string_view name,
                                 bool loop) {
    engine::SkeletonPlayer* player = part.Get();
    if (!Playable(player, name)) return {};
    engine::TrackEntry entry = player->SetAnimation(track, name, loop);
    // Brings the pose up to date now instead of at the player's next update.
    player->UpdateNow();
    return entry;
}

engine::TrackEntry QueueAnimation(const engine::Ref<engine::SkeletonPlayer>& part, int track, std::string_view name,
                                  bool loop) {
    engine::SkeletonPlayer* player = part.Get();
    if (!Playable(player, name)) return {};
    engine::TrackEntry entry = player->AddAnimation(track, name, loop);
    player->UpdateNow();
    return entry;
}

void RestartSkeleton(const engine::Ref<engine::SkeletonPlayer>& part) {
    if (engine::SkeletonPlayer* player = part.Get()) player->Reinitialise();
}

engine::SkeletonPlayer* SkeletonOf(const engine::Ref<engine::Node>& part) {
    engine::Node* node = part.Get();
    return node != nullptr ? node->GetComponentInChildren<engine::SkeletonPlayer>(true) : nullptr;
}

engine::TrackEntry PlayAnimation(const engine::Ref<engine::Node>& part, int track, std::string_view name, bool loop) {
    engine::SkeletonPlayer* player = SkeletonOf(part);
    // Wrapping the player in a Ref selects the other overload; passing the node again would
    // recurse.
    return player != nullptr ? PlayAnimation(engine::Ref<engine::SkeletonPlayer>(player), track, name, loop)
                             : engine::TrackEntry{};
}

engine::TrackEntry QueueAnimation(const engine::Ref<engine::Node>& part, int track, std::string_view name, bool loop) {
    engine::SkeletonPlayer* player = SkeletonOf(part);
    return player != nullptr ? QueueAnimation(engine::Ref<engine::SkeletonPlayer>(player), track, name, loop)
                             : engine::TrackEntry{};
}

void RestartSkeleton(const engine::Ref<engine::Node>& part) {
    if (engine::SkeletonPlayer* player = SkeletonOf(part)) player->Reinitialise();
}

} // namespace game
