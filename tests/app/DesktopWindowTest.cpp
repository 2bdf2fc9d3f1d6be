#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../engine/render/ImageCompare.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

// The drawing check scene in a real desktop window on a virtual X display, against the same
// reference as the headless frame. Real frame times move the particles, so a little more differs.
TEST(DesktopWindow, DrawsTheCheckSceneLikeTheHeadlessFrame) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    const fs::path dir = fs::temp_directory_path() / ("gribblet-desktop-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "window.png";
    const std::string command = "LSAN_OPTIONS=suppressions=" + std::string(GRIBBLET_SOURCE_DIR) +
                                "/tests/lsan.supp LP_NUM_THREADS=0 SDL_VIDEO_X11_FORCE_EGL=1 SDL_AUDIODRIVER=dummy "
                                "ALSOFT_DRIVERS=null "
                                "xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                std::string(GRIBBLET_BINARY) + " --scene RenderCheck --frames 20 --size 540x960 --data-dir " +
                                (dir / "data").string() + " --screenshot " + shot.string() + " >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto actual = engine::Image::LoadPng(shot.string());
    const auto expected =
        engine::Image::LoadPng(std::string(GRIBBLET_SOURCE_DIR) + "/tests/app/reference/render-check.png");
    ASSERT_TRUE(actual && expected);
    const auto diff = engine::test::CompareImages(*actual, *expected, 24);
    ASSERT_TRUE(diff.sameSize) << actual->Width() << "x" << actual->Height();
    EXPECT_LT(diff.Share(), 0.03) << "differing pixels: " << diff.differing;
    fs::remove_all(dir);
}
