/*
 * Draws the art sheet for three skins by running the program headless, then checks its log and
 * compares the saved pictures pair by pair. Both checks are needed: a log without errors doesn't
 * show that the skins differ, and different pictures don't show that no art is missing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "../engine/render/ImageCompare.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {
// Runs the art sheet for one skin; returns what the program logged.
std::string RenderGallery(const std::string& skin, const fs::path& shot, const fs::path& dir) {
    const std::string command = std::string(GRIBBLET_BINARY) + " --headless --gallery " + skin +
                                " --frames 3 --size 540x960 --data-dir " + (dir / "data").string() + " --screenshot " +
                                shot.string() + " 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    std::string log;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) log.append(buffer, n);
    // pclose waits for the program to exit, so the picture is finished when the caller loads it.
    EXPECT_EQ(pclose(pipe), 0) << log;
    return log;
}
} // namespace

// Every picture the sheet names exists, and three skins are told apart at a glance.
TEST(Gallery, ThreeSkinsDrawWithoutMissingArtAndLookDifferent) {
    const fs::path dir = fs::temp_directory_path() / ("gribblet-gallery-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    std::vector<engine::Image> shots;
    for (const char* skin : {"chick", "army_chick", "punk"}) {
        const fs::path shot = dir / (std::string(skin) + ".png");
        const std::string log = RenderGallery(skin, shot, dir);
        // Standard error is merged into the log, so errors written to either stream are caught
        // here.
        EXPECT_EQ(log.find("[error]"), std::string::npos) << skin << ": " << log;
        EXPECT_EQ(log.find("missing"), std::string::npos) << skin << ": " << log;
        auto image = engine::Image::LoadPng(shot.string());
        ASSERT_TRUE(image) << skin;
        shots.push_back(std::move(*image));
    }
    // Each pair is compared once: 0 with 1, 0 with 2, 1 with 2.
    for (size_t a = 0; a < shots.size(); ++a) {
        for (size_t b = a + 1; b < shots.size(); ++b) {
            const auto diff = engine::test::CompareImages(shots[a], shots[b], 40);
            EXPECT_GT(diff.Share(), 0.04) << "skins " << a << " and " << b << " look alike";
        }
    }
    fs::remove_all(dir);
}
