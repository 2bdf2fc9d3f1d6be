/*
 * Checks that DesktopSystem hands addresses and files to xdg-open. The fixture puts a script of
 * that name first on PATH; the script writes its arguments to a file, which Called waits for and
 * returns for comparison. The last test points PATH at a folder without an opener and expects
 * failure.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "engine/platform/desktop/DesktopSystem.h"

namespace fs = std::filesystem;

namespace {
// A stand-in xdg-open first on PATH that writes down how it was called, one argument a line.
struct FakeOpener : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("gribblet-opener-" + std::to_string(getpid()));
    // Read when the fixture is constructed, before SetUp changes PATH, so TearDown can put it
    // back.
    std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";

    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
        std::ofstream script(dir / "xdg-open");
        // The script writes to called.part and renames it at the end, so Called never reads a
        // half-written list.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" << (dir / "called.part").string()
               << "\"\nmv \"" << (dir / "called.part").string() << "\" \"" << (dir / "called").string() << "\"\n";
        script.close();
        fs::permissions(dir / "xdg-open", fs::perms::owner_all);
        setenv("PATH", (dir.string() + ":" + oldPath).c_str(), 1);
    }
    void TearDown() override {
        setenv("PATH", oldPath.c_str(), 1);
        fs::remove_all(dir);
    }
    std::string Called() {
        // Waits up to 200 * 10 ms = 2 s for the opener; if it never ran, the result is an empty
        // string.
        for (int i = 0; i < 200 && !fs::exists(dir / "called"); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(dir / "called");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};
} // namespace

TEST_F(FakeOpener, AnAddressReachesTheOpenerAsOneArgumentUntouchedByAShell) {
    engine::DesktopSystem system;
    // A shell would split at the space and run the touch command, so one intact line and no new
    // file show that none was involved.
    const std::string url = "https://example.org/a b?x=1&y=$(touch " + (dir / "pwned").string() + ");`id`";
    ASSERT_TRUE(system.OpenUrl(url));
    EXPECT_EQ(Called(), url + "\n");
    EXPECT_FALSE(fs::exists(dir / "pwned"));
}

TEST_F(FakeOpener, ASharedFileIsOpenedAndThePlayerToldWhereItIs) {
    engine::DesktopSystem system;
    const std::string photo = (dir / "darade photo.png").string();
    const engine::SystemActions::Shared shared = system.ShareFile(photo, "image/png", "Hey!");
    EXPECT_TRUE(shared.ok);
    EXPECT_EQ(Called(), photo + "\n");
    EXPECT_NE(shared.note.find(photo), std::string::npos) << shared.note;
}

TEST(DesktopSystemTest, NoOpenerIsAFailureNotACrash) {
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", "/nonexistent-gribblet", 1);
    engine::DesktopSystem system;
    EXPECT_FALSE(system.OpenUrl("https://example.org/"));
    setenv("PATH", oldPath.c_str(), 1);
}
