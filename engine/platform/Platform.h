#pragma once
#include <array>
#include <functional>
#include <memory>

#include "engine/core/Input.h"
#include "engine/platform/GameViewport.h"
#include "engine/store/PrefsStore.h"

namespace engine {

class World;

// Where the game runs: a desktop window, a browser canvas, or nothing (headless).
// What every backend owes the game:
//  - CreateSurface: a drawing surface with a current GLES 2 / WebGL 1 context. The size is a
//    wish: the desktop opens a window of that many logical pixels, the browser takes the
//    canvas size from the page, headless makes exactly that.
//  - Events into the connected Input, in game pixels from the top-left of the game area:
//    the primary pointer (the mouse, or the first finger down until it lifts) and the keys of
//    KeyCode; the game's screen size is the game area. Losing focus, being minimised or a
//    hidden page pause the application, coming back resumes it.
//  - DrawableSize and Viewport: the surface in pixels and the game area inside it.
//  - Present: shows what was drawn since the last one.
//  - RunLoop(frame): pumps events, calls frame(realSeconds), presents, until the frame
//    returns false or a quit is requested. The desktop paces it to 60 fps; the browser runs
//    it from requestAnimationFrame and RunLoop never returns there, so nothing the frame uses
//    may live on the caller's stack. No frames run while the game is hidden.
//  - OpenStore: the saved game of this platform (a file in the data folder, localStorage).
//  - RequestQuit: RunLoop ends after the current frame.
class Platform {
public:
    using FrameFunction = std::function<bool(float realSeconds)>;
    using PauseHandler = std::function<void(bool paused)>;

    Platform() = default;
    Platform(const Platform&) = delete;
    Platform& operator=(const Platform&) = delete;
    virtual ~Platform() = default;

    // False (with a log line) when no surface or context could be made.
    virtual bool CreateSurface(int width, int height) = 0;
    virtual void PumpEvents() = 0;
    virtual void Present() = 0;
    virtual void RunLoop(FrameFunction frame) = 0;
    virtual std::unique_ptr<PrefsStore> OpenStore() = 0;
    virtual void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    int DrawableWidth() const { return drawableWidth; }
    int DrawableHeight() const { return drawableHeight; }
    const PixelRect& Viewport() const { return viewport; }
    bool IsPaused() const { return paused; }
    bool IsHidden() const { return hidden; }

    // Where events go. Connecting reports the current screen size and pause state at once.
    void Connect(Input* input, PauseHandler onPause);
    void Connect(World& world);
    void Disconnect() { Connect(nullptr, nullptr); }

protected:
    // Backends report in drawable pixels; the game area and its mapping are done here.
    void SetDrawableSize(int width, int height);
    void PointerDown(Vec2 drawablePixels);
    void PointerMove(Vec2 drawablePixels);
    void PointerUp(Vec2 drawablePixels);
    void Key(KeyCode key, bool down);
    // Hidden implies paused. Pausing lets go of the pointer and the keys: their release
    // happens where the game cannot see it.
    void SetPauseState(bool paused, bool hidden);

private:
    void ReleaseHeld();

    Input* input = nullptr;
    PauseHandler onPause;
    int drawableWidth = 0, drawableHeight = 0;
    PixelRect viewport;
    bool pointerHeld = false;
    Vec2 lastPointer;
    std::array<bool, size_t(KeyCode::Count)> keysHeld{};
    bool paused = false, hidden = false;
    bool quitRequested = false;
};

} // namespace engine
