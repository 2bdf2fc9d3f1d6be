/*
 * Decides whether a screen may act on Escape this frame, refusing when an overlay is open or has
 * already used the key.
 */
#include "game/screens/BackKey.h"

#include <cstdint>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/screens/DialogLayer.h"
#include "game/services/ServiceBoard.h"
#include "game/services/VideoSpot.h"

namespace game {
namespace {
// Starts at a value no real frame reaches, so nothing counts as taken at first. The mark needs no
// clearing: it lapses when the frame count moves on.
uint64_t takenFrame = UINT64_MAX;
} // namespace

void BackKeyTaken() { takenFrame = engine::Time::FrameCount(); }

bool BackPressed() {
    if (!engine::Input::GetKeyDown(engine::KeyCode::Escape) || takenFrame == engine::Time::FrameCount()) return false;
    const engine::World& world = engine::World::Current();
    if (const DialogLayer* dialogs = DialogLayer::Instance(); dialogs != nullptr && dialogs->OwnsBackKey()) return false;
    if (const auto* board = world.FindFirstComponent<ServiceBoard>(); board != nullptr && board->IsOpen()) return false;
    if (const auto* spot = world.FindFirstComponent<VideoSpot>(); spot != nullptr && spot->IsPlaying()) return false;
    return true;
}

} // namespace game
