#pragma once
#include "engine/platform/sdl/SdlGlContext.h"
#include "engine/render/Renderer.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace engine::test {

inline std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != 0) {
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

// EGL unloads the Mesa driver when the context goes; its caches then look leaked to LeakSanitizer, whose
// roots lived in the unmapped library. Keeping what context creation loaded mapped until exit avoids that.
inline void KeepLibrariesLoadedSince(const std::vector<std::string>& before) {
    for (const std::string& name : LoadedLibraries()) {
        if (std::find(before.begin(), before.end(), name) == before.end()) {
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

// A real headless GLES context (SDL offscreen driver, EGL, Mesa) and a renderer, shared by a test suite.
class GlTest : public ::testing::Test {
public:
    static void SetUpTestSuite() {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // llvmpipe draws on the calling thread: no worker threads racing LeakSanitizer's scan at exit,
        // and eight test processes at once do not each start a thread per core.
        setenv("LP_NUM_THREADS", "0", 0);
        const std::vector<std::string> before = LoadedLibraries();
        SdlGlContext::Options options;
        options.visible = false;
        options.vsync = false;
        context = SdlGlContext::Create(options).release();
        KeepLibrariesLoadedSince(before);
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
