/*
 * Turns the drawable-pixel events of a backend into game-pixel events for the connected Input, and
 * keeps what is held so that it can be let go. The held pointer and keys are tracked even with no
 * Input connected. A pause first releases what is held, then tells the handler.
 */
#include "engine/platform/Platform.h"

#include "engine/core/World.h"

namespace engine {

void Platform::Connect(Input* target, PauseHandler handler) {
    input = target;
    onPause = std::move(handler);
    if (input != nullptr) input->SetScreenSize(viewport.width, viewport.height);
    // A handler starts out assuming it is not paused, so the running state is not reported here.
    if (onPause && paused) onPause(true);
}

void Platform::Connect(World& world) {
    Connect(&world.GetInput(), [&world](bool p) { world.SetApplicationPaused(p); });
}

void Platform::SetDrawableSize(int width, int height) {
    drawableWidth = width;
    drawableHeight = height;
    viewport = GameViewport::Fit(width, height);
    if (input != nullptr) input->SetScreenSize(viewport.width, viewport.height);
}

void Platform::PointerDown(Vec2 p) {
    if (pointerHeld || paused) return;
    const std::optional<Vec2> game = GameViewport::ToGame(viewport, p);
    if (!game) return; // a press on a bar is not a press on the game
    pointerHeld = true;
    lastPointer = *game;
    if (input != nullptr) input->PushPointerDown(*game);
}

void Platform::PointerMove(Vec2 p) {
    if (pointerHeld) {
        lastPointer = GameViewport::ToGameClamped(viewport, p);
        if (input != nullptr) input->PushPointerMove(lastPointer);
    } else if (const std::optional<Vec2> game = GameViewport::ToGame(viewport, p)) {
        // Hovering over a bar is dropped, while a drag above is clamped.
        lastPointer = *game;
        if (input != nullptr) input->PushPointerMove(*game);
    }
}

void Platform::PointerUp(Vec2 p) {
    if (!pointerHeld) return;
    pointerHeld = false;
    lastPointer = GameViewport::ToGameClamped(viewport, p);
    if (input != nullptr) input->PushPointerUp(lastPointer);
}

void Platform::Key(KeyCode key, bool down) {
    bool& held = keysHeld[size_t(key)];
    // Releases pass even while paused: ReleaseHeld sends them after paused is already true.
    if (held == down || (down && paused)) return; // auto-repeat and presses while away
    held = down;
    if (input == nullptr) return;
    if (down) {
        input->PushKeyDown(key);
    } else {
        input->PushKeyUp(key);
    }
}

void Platform::ReleaseHeld() {
    if (pointerHeld) {
        pointerHeld = false;
        if (input != nullptr) input->PushPointerUp(lastPointer);
    }
    for (size_t i = 0; i < keysHeld.size(); ++i) {
        if (keysHeld[i]) Key(KeyCode(i), false);
    }
}

void Platform::SetPauseState(bool nowPaused, bool nowHidden) {
    // Stored before the early return, because a window that is already paused can still become
    // hidden without a second pause call.
    hidden = nowHidden;
    nowPaused = nowPaused || nowHidden;
    if (nowPaused == paused) return;
    paused = nowPaused;
    // Releases go out before the handler runs, so they are queued ahead of the pause.
    if (paused) ReleaseHeld();
    if (onPause) onPause(paused);
}

} // namespace engine
