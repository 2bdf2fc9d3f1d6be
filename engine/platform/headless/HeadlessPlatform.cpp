/*
 * Runs the game without a visible window, with an offscreen GL context or with no drawing at all.
 * The loop passes a constant time step and never sleeps, so the game's time does not depend on the
 * clock. ReadPixels copies the rendered picture out, and the store is kept in memory unless a data
 * folder is given.
 */
#include "engine/platform/headless/HeadlessPlatform.h"

#include <SDL.h>

#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/FileStore.h"
#include "engine/store/MemoryStore.h"

namespace engine {

HeadlessPlatform::HeadlessPlatform(HeadlessOptions opts) : options(std::move(opts)) {}

bool HeadlessPlatform::CreateSurface(int width, int height) {
    if (options.gl) {
        // Whatever display the environment names, a headless run must not open a window on it.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        SdlGlContext::Options glOptions;
        glOptions.width = width;
        glOptions.height = height;
        glOptions.visible = false;
        glOptions.vsync = false; // as fast as it can
        gl = SdlGlContext::Create(glOptions);
        // The driver choice matters just while the context is made; the reset comes before the
        // check so that a failure does not leave the override behind.
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        if (!gl) return false;
    }
    // Without GL this size is all there is of a surface, yet the viewport and input mapping work
    // as usual.
    SetDrawableSize(width, height);
    return true;
}

void HeadlessPlatform::PumpEvents() {
    if (!gl) return;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Other events are drained and dropped, so a real mouse or keyboard cannot disturb a run.
        if (event.type == SDL_QUIT) RequestQuit();
    }
}

void HeadlessPlatform::Present() {
    if (gl) gl->Swap();
}

void HeadlessPlatform::RunLoop(FrameFunction frame) {
    while (!QuitRequested()) {
        PumpEvents();
        // A quit found while pumping stops the loop before another frame, and a frame returning
        // false is not presented.
        if (QuitRequested() || !frame(kStep)) break;
        Present();
    }
}

std::unique_ptr<PrefsStore> HeadlessPlatform::OpenStore() {
    if (options.dataDir.empty()) return std::make_unique<MemoryStore>();
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) Log::Warning("cannot make the data folder " + options.dataDir + ": " + ec.message());
    return std::make_unique<FileStore>(std::filesystem::path(options.dataDir) / "save.dat");
}

std::vector<uint8_t> HeadlessPlatform::ReadPixels() const {
    // An empty result means there is no GL context or a GL function could not be found.
    if (!gl) return {};
    using ReadPixelsFn = void (*)(int, int, int, int, unsigned, unsigned, void*);
    using PixelStoreiFn = void (*)(unsigned, int);
    auto readPixels = reinterpret_cast<ReadPixelsFn>(SDL_GL_GetProcAddress("glReadPixels"));
    auto pixelStorei = reinterpret_cast<PixelStoreiFn>(SDL_GL_GetProcAddress("glPixelStorei"));
    if (readPixels == nullptr || pixelStorei == nullptr) return {};
    constexpr unsigned kPackAlignment = 0x0D05, kRgba = 0x1908, kUnsignedByte = 0x1401;
    const int w = DrawableWidth(), h = DrawableHeight();
    const size_t row = size_t(w) * 4;
    std::vector<uint8_t> bottomUp(row * size_t(h));
    // Alignment 1 packs rows without padding, matching the row size of width * 4 bytes used for
    // the buffer and the copy.
    pixelStorei(kPackAlignment, 1);
    readPixels(0, 0, w, h, kRgba, kUnsignedByte, bottomUp.data());
    std::vector<uint8_t> topDown(bottomUp.size());
    for (int y = 0; y < h; ++y) {
        // GL delivers the bottom row first, so the rows are reversed: with h = 3, output row 0
        // comes from row 2.
        std::memcpy(&topDown[size_t(y) * row], &bottomUp[size_t(h - 1 - y) * row], row);
    }
    return topDown;
}

} // namespace engine
