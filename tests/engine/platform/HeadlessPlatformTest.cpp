/*
 * Checks the platform that runs without a window: its fixed time step, its offscreen GL picture
 * and its saved data. Options choose the behaviour: without gl there is a surface size but no
 * context. Without a data folder the store lives in memory.
 */
#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/headless/HeadlessPlatform.h"

using namespace engine;

TEST(HeadlessPlatform, StepsAFixedSixtiethUntilTheFrameStops) {
    HeadlessPlatform platform;
    ASSERT_TRUE(platform.CreateSurface(1080, 1920));
    EXPECT_FALSE(platform.HasGl());
    World world;
    platform.Connect(world);
    EXPECT_EQ(Input::ScreenWidth(), 1080);
    EXPECT_EQ(Input::ScreenHeight(), 1920);
    std::vector<float> steps;
    platform.RunLoop([&](float seconds) {
        steps.push_back(seconds);
        world.Step(seconds);
        // True for four steps and false on the fifth, so that last step is still recorded.
        return steps.size() < 5;
    });
    EXPECT_EQ(steps, std::vector<float>(5, 1.0f / 60.0f));
}

TEST(HeadlessPlatform, DrawsOffscreenAndReadsThePictureTopRowFirst) {
    HeadlessPlatform platform({.gl = true, .dataDir = {}});
    ASSERT_TRUE(platform.CreateSurface(90, 160));
    ASSERT_TRUE(platform.HasGl());
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 80, 90, 80); // GL counts from the bottom: this is the top half
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    const std::vector<uint8_t> pixels = platform.ReadPixels();
    ASSERT_EQ(pixels.size(), size_t(90 * 160 * 4));
    // Four bytes a pixel, rows of 90: pixel (45, 10) starts at (10 * 90 + 45) * 4 = 3780. Row 10
    // is red because ReadPixels puts the top row first; GL's own order would give blue.
    auto at = [&](int x, int y) { return std::vector<uint8_t>(&pixels[(y * 90 + x) * 4], &pixels[(y * 90 + x) * 4 + 4]); };
    EXPECT_EQ(at(45, 10), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(at(45, 150), (std::vector<uint8_t>{0, 0, 255, 255}));
    platform.Present();
}

TEST(HeadlessPlatform, StoreIsAFileWithADataFolderAndMemoryWithout) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "gribblet-headless-store";
    std::filesystem::remove_all(dir);
    HeadlessPlatform withFolder({.dataDir = dir.string()});
    auto store = withFolder.OpenStore();
    store->SetString("name", "bird");
    ASSERT_TRUE(store->Save());
    // A second platform on the same folder shows that the value came from disk.
    EXPECT_EQ(HeadlessPlatform({.dataDir = dir.string()}).OpenStore()->GetString("name"), "bird");

    HeadlessPlatform inMemory;
    auto first = inMemory.OpenStore();
    first->SetInt("coins", 3);
    ASSERT_TRUE(first->Save());
    // Save succeeds in memory too, yet a store opened afterwards starts empty.
    EXPECT_FALSE(inMemory.OpenStore()->HasKey("coins"));
    std::filesystem::remove_all(dir);
}
