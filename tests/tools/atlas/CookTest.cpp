// Runs the real gribblet-atlas on fixture folders and reads back what it wrote.
#include "tools/atlas/Image.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace atlas {
namespace {
namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(GRIBBLET_SOURCE_DIR) / "tests/tools/atlas/fixtures";

struct CookRun {
    // Stays -1 unless the command exited normally, so a run that was cut short can't pass for a
    // success.
    int exitCode = -1;
    std::string output;
};

class CookTest : public ::testing::Test {
protected:
    // Clears what an aborted run may have left but doesn't create the folder, so the tool has to
    // make it.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        out = fs::temp_directory_path() / ("gribblet-atlas-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(out);
    }
    void TearDown() override { fs::remove_all(out); }

    // Runs the tool through the shell and waits for it. The arguments are pasted in unquoted, so a
    // path with a space would be split in two.
    CookRun Cook(const std::string& arguments) {
        // The log lies beside the output folder, not in it: the shell opens it before the tool
        // starts, when that folder may not exist yet.
        const fs::path log = out.string() + ".log";
        // The order matters: standard output goes to the file first, then errors are sent to the
        // same place, so messages from both end up in the text.
        std::string command = std::string(GRIBBLET_ATLAS_EXE) + " " + arguments + " > " + log.string() + " 2>&1";
        int status = std::system(command.c_str());
        CookRun run;
        // The value from std::system is a wait status, not an exit code; the code can be taken out
        // of it once WIFEXITED holds.
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        run.output = text.str();
        fs::remove(log);
        return run;
    }

    fs::path out;
};

// Takes four bytes per pixel in the order red, green, blue, alpha, and expects full opacity as
// well as the colour.
void ExpectPixel(const Image& image, int x, int y, uint8_t r, uint8_t g, uint8_t b) {
    const uint8_t* p = image.At(x, y);
    EXPECT_EQ(p[0], r) << "at " << x << "," << y;
    EXPECT_EQ(p[1], g) << "at " << x << "," << y;
    EXPECT_EQ(p[2], b) << "at " << x << "," << y;
    EXPECT_EQ(p[3], 255) << "at " << x << "," << y;
}

TEST_F(CookTest, CooksAFolderIntoAPageAndAnIndex) {
    CookRun run = Cook("--scale 2 " + (kFixtures / "tiny").string() + " " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;

    std::ifstream in(out / "tiny.json");
    ASSERT_TRUE(in) << "no tiny.json";
    // With exceptions turned off, broken JSON gives a discarded value, which the next check turns
    // into a plain test failure.
    nlohmann::json index = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(index.is_discarded());
    EXPECT_EQ(index["format"], 1);
    EXPECT_EQ(index["image"], "tiny.png");
    EXPECT_EQ(index["pixelsPerUnit"], 200);

    Image page;
    std::string error;
    ASSERT_TRUE(LoadPng((out / "tiny.png").string(), page, error)) << error;
    EXPECT_EQ(index["width"], page.width);
    EXPECT_EQ(index["height"], page.height);

    struct Expected {
        const char* name;
        int w, h;
        double pivotX, pivotY;
        uint8_t r, g, b;
    };
    // Sizes are in page pixels after scaling, and a drawing in a subfolder keeps the folder in its
    // name. The plain colours let the pixel checks tell which drawing landed where.
    const Expected expected[] = {
        {"red", 40, 20, 0.25, 0.75, 255, 0, 0},
        {"shapes/blue", 32, 32, 0.5, 0.5, 0, 0, 255},
        {"shapes/green", 60, 24, 1, 0, 0, 255, 0},
    };
    ASSERT_EQ(index["regions"].size(), std::size(expected));
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(index["regions"].contains(e.name));
        const nlohmann::json& region = index["regions"][e.name];
        const int x = region["x"];
        const int y = region["y"];
        EXPECT_EQ(region["w"], e.w);
        EXPECT_EQ(region["h"], e.h);
        EXPECT_DOUBLE_EQ(region["pivotX"].get<double>(), e.pivotX);
        EXPECT_DOUBLE_EQ(region["pivotY"].get<double>(), e.pivotY);
        // The checks below read as far as x + w + 1, so for the 40 pixel wide region that is x +
        // 41, and the page must be at least x + 42 wide. Asserting it first keeps those reads
        // inside the image.
        ASSERT_LE(x + e.w + 2, page.width);
        ASSERT_LE(y + e.h + 2, page.height);
        // The corners of the region, then the extruded padding just outside them.
        for (auto [px, py] : {std::pair{x, y}, std::pair{x + e.w - 1, y + e.h - 1}, std::pair{x - 2, y - 2},
                              std::pair{x + e.w + 1, y + e.h + 1}}) {
            ExpectPixel(page, px, py, e.r, e.g, e.b);
        }
    }
}

TEST_F(CookTest, ASmallerAtlasLeavesNoStalePages) {
    // Forced onto 64 px pages, the three regions need several; cooked again normally, one.
    CookRun split = Cook("--scale 2 --max-page 64 " + (kFixtures / "tiny").string() + " " + out.string());
    ASSERT_EQ(split.exitCode, 0) << split.output;
    // With 2 pixels of padding all round, green takes 64 x 28 and blue 36 x 36, which together use
    // the full height of 64. Red needs 44 x 24 and doesn't fit beside blue, so a second page
    // follows.
    EXPECT_TRUE(fs::exists(out / "tiny_1.json"));
    EXPECT_TRUE(fs::exists(out / "tiny_2.png"));
    EXPECT_FALSE(fs::exists(out / "tiny.json"));

    CookRun whole = Cook((kFixtures / "tiny").string() + " " + out.string());
    ASSERT_EQ(whole.exitCode, 0) << whole.output;
    EXPECT_TRUE(fs::exists(out / "tiny.json"));
    // Both runs write to the same folder, so the numbered pages of the first would still be here
    // if the tool didn't remove them.
    EXPECT_FALSE(fs::exists(out / "tiny_1.json"));
    EXPECT_FALSE(fs::exists(out / "tiny_2.png"));
}

TEST_F(CookTest, IdenticalDrawingsShareOneRectangle) {
    CookRun run = Cook((kFixtures / "twins").string() + " " + out.string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::ifstream in(out / "twins.json");
    nlohmann::json regions = nlohmann::json::parse(in, nullptr, false)["regions"];
    // Sharing a rectangle doesn't drop a name: left and right both stay in the index and point to
    // the same place.
    ASSERT_EQ(regions.size(), 3u);
    EXPECT_EQ(regions["left"]["x"], regions["right"]["x"]);
    EXPECT_EQ(regions["left"]["y"], regions["right"]["y"]);
    // Same picture, other pivot: a region of its own.
    EXPECT_FALSE(regions["pinned"]["x"] == regions["left"]["x"] && regions["pinned"]["y"] == regions["left"]["y"]);
    EXPECT_EQ(regions["pinned"]["pivotX"], 0.0);
}

// One fixture folder, with the file and the cause that the tool's output has to mention.
struct BrokenCase {
    const char* folder;
    const char* file;
    const char* problem;
};

TEST_F(CookTest, BrokenArtFailsNamingTheFile) {
    const BrokenCase cases[] = {
        {"broken_xml", "torn.svg", "rsvg-convert"},
        {"bad_pivot", "tilted.svg", "data-pivot"},
    };
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.folder);
        CookRun run = Cook((kFixtures / c.folder).string() + " " + out.string());
        EXPECT_NE(run.exitCode, 0);
        EXPECT_NE(run.output.find(c.file), std::string::npos) << run.output;
        EXPECT_NE(run.output.find(c.problem), std::string::npos) << run.output;
        // A failed run must not leave a page behind that a later build step could take for a
        // finished one.
        EXPECT_FALSE(fs::exists(out / (std::string(c.folder) + ".png")));
    }
}

} // namespace
} // namespace atlas
