#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "../engine/render/ImageCompare.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

// The headless frame of the drawing check scene, against the picture we looked at and kept.
TEST(RenderCheck, HeadlessFrameMatchesTheReference) {
    const fs::path dir = fs::temp_directory_path() / ("gribblet-rc-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path shot = dir / "render-check.png";
    // One llvmpipe thread: its workers race the leak checker at exit in sanitizer builds.
    const std::string command = "LP_NUM_THREADS=0 " + std::string(GRIBBLET_BINARY) +
                                " --headless --scene RenderCheck --frames 20 --size 540x960 --data-dir " +
                                (dir / "data").string() + " --screenshot " + shot.string() + " 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto actual = engine::Image::LoadPng(shot.string());
    const auto expected =
        engine::Image::LoadPng(std::string(GRIBBLET_SOURCE_DIR) + "/tests/app/reference/render-check.png");
    ASSERT_TRUE(actual && expected);
    const auto diff = engine::test::CompareImages(*actual, *expected, 24);
    ASSERT_TRUE(diff.sameSize);
    EXPECT_LT(diff.Share(), 0.005) << "differing pixels: " << diff.differing;
    if (diff.Share() >= 0.005) diff.marked.WritePng((dir / "diff.png").string());
    fs::remove_all(dir);
}
