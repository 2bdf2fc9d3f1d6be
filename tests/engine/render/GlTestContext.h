#pragma once
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

// A real headless GLES context (SDL offscreen driver, EGL, Mesa) and a renderer, shared by a test suite.
class GlTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // llvmpipe draws on the calling thread: no worker threads racing LeakSanitizer's scan at exit,
        // and eight test processes at once do not each start a thread per core.
        setenv("LP_NUM_THREADS", "0", 0);
        SdlGlContext::Options options;
        options.visible = false;
        options.vsync = false;
        context = SdlGlContext::Create(options).release();
        if (context != nullptr) {
            renderer = new Renderer();
            if (!renderer->Init()) {
                delete renderer;
                renderer = nullptr;
            }
        }
    }
    static void TearDownTestSuite() {
        delete renderer;
        renderer = nullptr;
        delete context;
        context = nullptr;
    }

protected:
    void SetUp() override {
        ASSERT_NE(context, nullptr) << "no GLES 2 context (SDL offscreen driver)";
        ASSERT_NE(renderer, nullptr) << "renderer shaders did not build";
    }

    static inline SdlGlContext* context = nullptr;
    static inline Renderer* renderer = nullptr;
};

inline std::string OutputPath(const std::string& file) { return std::string(GRIBBLET_RENDER_OUT_DIR) + "/" + file; }
inline std::string SourcePath(const std::string& file) {
    return std::string(GRIBBLET_SOURCE_DIR) + "/tests/engine/render/" + file;
}

} // namespace engine::test
