#pragma once
#include <optional>

#include "engine/platform/Platform.h"

struct EmscriptenKeyboardEvent;
struct EmscriptenMouseEvent;
struct EmscriptenTouchEvent;
struct EmscriptenVisibilityChangeEvent;

namespace engine {

// The browser: a WebGL 1 canvas filling the page, touch and mouse as the pointer, the keys,
// a hidden page as a pause (the page's audio is suspended meanwhile), and the phone's back
// gesture as Escape. The saved game is in localStorage.
class WebPlatform final : public Platform {
public:
    static constexpr const char* kCanvas = "#canvas";

    WebPlatform();
    ~WebPlatform() override;

    // The size comes from the page: the canvas's CSS size times the device pixel ratio.
    bool CreateSurface(int width, int height) override;
    // Events arrive through the browser's callbacks; this follows the canvas size.
    void PumpEvents() override;
    // The first one tells the page (and tests) the game is up: window.gribbletReady.
    void Present() override;
    // Runs from requestAnimationFrame and never returns.
    void RunLoop(FrameFunction frame) override;
    std::unique_ptr<PrefsStore> OpenStore() override;
    // Stops the frame loop; the page stays as it is.
    void RequestQuit() override;

    // The back gesture, from the page.
    void OnBack();

private:
    // EM_BOOL callbacks: true keeps the browser from its default action.
    static int OnTouch(int type, const EmscriptenTouchEvent* e, void* self);
    static int OnMouse(int type, const EmscriptenMouseEvent* e, void* self);
    static int OnKey(int type, const EmscriptenKeyboardEvent* e, void* self);
    static int OnVisibility(int type, const EmscriptenVisibilityChangeEvent* e, void* self);
    static void Tick(void* self);
    void FollowCanvasSize();
    Vec2 CssToDrawable(long x, long y) const;
    void SetHiddenPage(bool hidden);

    int context = 0;
    double cssWidth = 0, cssHeight = 0;
    std::optional<long> primaryTouch;
    FrameFunction frame;
    double lastFrameMs = 0;
    bool presented = false;
};

} // namespace engine
