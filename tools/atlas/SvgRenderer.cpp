/*
 * Renders SVG files to PNG by running one external process per job from a small pool of threads.
 * RenderAll starts the workers, each of which takes the next job index and blocks in RenderOne
 * until that process ends. RenderOne reports by string, empty meaning success, and uses ReadLog to
 * turn the program's own output into the message. The workers share only the job counter, which is
 * atomic, and the failure list, which is guarded by a mutex.
 */
#include "tools/atlas/SvgRenderer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <thread>

extern char** environ;

namespace atlas {
namespace {

// Joins the log into one line for an error message. A log that is missing or blank gives an empty
// string, and RenderOne then describes the exit status instead.
std::string ReadLog(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string message = text.str();
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
    std::replace(message.begin(), message.end(), '\n', ' ');
    return message;
}

// Runs one rsvg-convert; returns an empty string on success, else what went wrong.
std::string RenderOne(const RenderJob& job, const std::string& program) {
    std::vector<std::string> args = {program, "--format=png", "--width=" + std::to_string(job.width),
                                     "--height=" + std::to_string(job.height), "--output=" + job.pngPath,
                                     job.svgPath};
    // argv points into the strings of args, so args must stay unchanged until the spawn call
    // returns. The list has to end with a null pointer.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, job.logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Comes after the open above, since the actions run in order: stderr becomes a copy of the
    // stdout that already leads to the log.
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns its error code instead of setting errno.
    if (spawned != 0) return "cannot start " + program + ": " + std::strerror(spawned);

    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR means wait again.
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) return "lost track of " + program + ": " + std::strerror(errno);
    }
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return {};
    std::string message = ReadLog(job.logPath);
    if (message.empty()) {
        message = WIFEXITED(status) ? program + " exited with " + std::to_string(WEXITSTATUS(status))
                                    : program + " was killed by signal " + std::to_string(WTERMSIG(status));
    }
    return message;
}

} // namespace

std::vector<RenderFailure> RenderAll(const std::vector<RenderJob>& jobs, int parallel, const std::string& program) {
    std::vector<RenderFailure> failures;
    std::mutex mutex;
    std::atomic<size_t> next{0};
    auto worker = [&] {
        // Each fetch-and-add hands an index to one worker only. The counter runs past the end, and
        // that is what stops each worker.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            std::string message = RenderOne(jobs[i], program);
            if (message.empty()) continue;
            std::lock_guard<std::mutex> lock(mutex);
            failures.push_back({jobs[i].svgPath, message});
        }
    };
    // At least one thread and no more than there are jobs: parallel 8 with 3 jobs gives 3. The
    // inner max comes before the cast because a negative int would turn into a huge size_t.
    const size_t count = std::clamp<size_t>(size_t(std::max(parallel, 1)), 1, std::max<size_t>(jobs.size(), 1));
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) threads.emplace_back(worker);
    // After the joins no worker can touch failures, so it is sorted without the lock.
    for (std::thread& thread : threads) thread.join();
    // Jobs finish in an order that varies from run to run; sorting by path makes the report
    // repeatable.
    std::sort(failures.begin(), failures.end(),
              [](const RenderFailure& a, const RenderFailure& b) { return a.svgPath < b.svgPath; });
    return failures;
}

} // namespace atlas
