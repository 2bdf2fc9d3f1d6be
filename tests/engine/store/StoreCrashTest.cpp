// Kills a process that saves in a loop at random moments, and checks after every kill that
// the file holds one complete saved state and that nothing ever had to be moved aside.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <thread>

#include "engine/core/Log.h"
#include "engine/store/FileStore.h"
#include "tests/engine/store/CrashState.h"
#include "tests/engine/store/TempFolder.h"

// POSIX leaves this declaration to the program. It hands the test's environment on to the writer.
extern char** environ;

namespace engine {
namespace {

// The defaults mean that no process was started and no pipe is open.
struct Writer {
    pid_t pid = -1;
    int output = -1; // read end of the writer's stdout
};

// Connects the writer's stdout to a pipe and returns the read end, which the caller must close.
// The parent's write end is closed after the spawn; if it stayed open, a dead writer would never
// show up as end of file.
Writer StartWriter(const std::filesystem::path& file) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    posix_spawn_file_actions_addclose(&actions, fds[1]);
    std::string program = STORE_CRASH_WRITER;
    std::string arg = file.string();
    char* argv[] = {program.data(), arg.data(), nullptr};
    Writer w;
    // The pid is unspecified after a failed spawn, so it is set back to -1 for the caller's check.
    if (posix_spawn(&w.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) w.pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    ::close(fds[1]);
    w.output = fds[0];
    return w;
}

// Waits up to 10 seconds. If the writer dies early, poll also returns, but read then gives 0 bytes
// and the result is false.
bool WaitForFirstSave(int fd) {
    pollfd p{fd, POLLIN, 0};
    char byte;
    return ::poll(&p, 1, 10000) == 1 && ::read(fd, &byte, 1) == 1;
}

// Text that is not a positive number falls back to 300: "50" gives 50, "abc" and "-5" give 300.
int Rounds() {
    const char* text = std::getenv("GRIBBLET_STORE_CRASH_ROUNDS");
    return text != nullptr && std::atoi(text) > 0 ? std::atoi(text) : 300;
}

TEST(StoreCrash, KilledWhileSavingLeavesOneCompleteState) {
    test::TempFolder dir;
    const auto file = dir / "prefs.dat";
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));

    const int rounds = Rounds();
    // The file survives from round to round and each writer continues from its counter, so this
    // value may never fall.
    int32_t last = 0;
    int killedMidWrite = 0;
    for (int round = 0; round < rounds; ++round) {
        Writer writer = StartWriter(file);
        ASSERT_GT(writer.pid, 0) << "cannot start " << STORE_CRASH_WRITER;
        // Most kills land inside the save loop; some during start-up and load.
        const bool early = random() % 8 == 0;
        if (!early) {
            EXPECT_TRUE(WaitForFirstSave(writer.output)) << "round " << round;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % (early ? 3000 : 4000)));
        ::kill(writer.pid, SIGKILL);
        // Waiting for the killed writer ensures that it can no longer touch the file when the
        // checks begin.
        int status = 0;
        ::waitpid(writer.pid, &status, 0);
        ::close(writer.output);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "round " << round << ": the writer stopped by itself, status " << status;

        // This has to come before the FileStore is built, because loading removes a leftover
        // temporary file.
        if (std::filesystem::exists(dir / "prefs.dat.tmp")) ++killedMidWrite;
        LogCapture log;
        FileStore store(file);
        int32_t counter = 0;
        std::string why;
        ASSERT_TRUE(test::IsCrashState(store, counter, why)) << "round " << round << ": " << why;
        // Equality is allowed, since a kill may come before the round's first save. Once a counter
        // above 0 was seen, an empty store fails here.
        ASSERT_GE(counter, last) << "round " << round << ": an older state came back";
        ASSERT_TRUE(store.BackupPath().empty()) << "round " << round;
        for (const LogCapture::Line& line : log.Lines()) {
            ASSERT_LT(line.level, LogLevel::Warning) << "round " << round << ": " << line.text;
        }
        last = counter;
    }
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos) << entry.path();
    }
    std::cout << rounds << " kills, " << killedMidWrite << " inside a save, last saved counter " << last
              << ", seed " << seed << "\n";
    // Otherwise the kills never hit the window this test is about.
    EXPECT_GT(killedMidWrite, 0);
    // About 7 in 8 rounds wait for a completed save, so 300 rounds should pass 150 easily.
    EXPECT_GT(last, rounds / 2);
}

} // namespace
} // namespace engine
