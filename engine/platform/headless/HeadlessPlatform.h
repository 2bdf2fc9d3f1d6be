#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/sdl/SdlGlContext.h"

namespace engine {

struct HeadlessOptions {
    // A real GLES context on SDL's offscreen driver (EGL, no display), for pictures.
    bool gl = false;
    // Where the saved game lives; empty keeps it in memory only.
    std::string dataDir;
};

// No window and no events: the frame loop steps a fixed 1/60 s as fast as it can, so the
// same input makes the same run. Input comes from whoever drives the run, not from here.
class HeadlessPlatform final : public Platform {
public:
    static constexpr float kStep = 1.0f / 60.0f;

    explicit HeadlessPlatform(HeadlessOptions options = {});

    bool CreateSurface(int width, int height) override;
    void PumpEvents() override;
    void Present() override;
    void RunLoop(FrameFunction frame) override;
    std::unique_ptr<PrefsStore> OpenStore() override;

    bool HasGl() const { return gl != nullptr; }
    // What was drawn since the last Present, as RGBA rows from the top; empty without GL.
    std::vector<uint8_t> ReadPixels() const;

private:
    HeadlessOptions options;
    std::unique_ptr<SdlGlContext> gl;
};

} // namespace engine
