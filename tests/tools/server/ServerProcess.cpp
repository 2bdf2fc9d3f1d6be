/*
 * Starts the server binary as a child process and lets a test watch it from outside. The
 * constructor spawns it with stdout on a pipe, reads the first line and takes the port from it,
 * while stderr goes to the log file that Log and WaitForLog read again on each call. Stop ends the
 * child and collects its status, and RunServerToExit covers runs that are expected to finish by
 * themselves.
 */
#include "tests/tools/server/ServerProcess.h"

#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

pid_t Spawn(const std::vector<std::string>& args, const std::string& logPath, int stdoutFd) {
    std::vector<std::string> all = {GRIBBLET_SERVER_PATH};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // argv points into the strings of all, so that vector must be complete before the first
    // pointer is taken and must outlive the spawn.
    for (std::string& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // A negative stdoutFd leaves the child with the caller's stdout.
    if (stdoutFd >= 0) posix_spawn_file_actions_adddup2(&actions, stdoutFd, STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits for the child up to `limit`; the exit status, or -1 if it is still running.
int WaitExit(pid_t pid, std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Time ran out before the child was collected. The value differs from the -1 for death by
    // signal, so callers know that they still have to kill and reap it.
    return -2;
}

// Reads up to the first newline, waiting at most a few seconds.
std::string ReadFirstLine(int fd) {
    std::string line;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < end) {
        pollfd p {fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        // A closed pipe also ends the loop, since read then returns 0; a child that exits early
        // does not cost the full five seconds.
        if (read(fd, &c, 1) != 1 || c == '\n') break;
        line += c;
    }
    return line;
}

} // namespace

ServerProcess::ServerProcess(const std::vector<std::string>& args, std::string logPath) : logPath(std::move(logPath)) {
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return;
    pid = Spawn(args, this->logPath, pipeFds[1]);
    // While the parent holds a write end, the pipe never reports its end, so this copy must be
    // closed before reading.
    close(pipeFds[1]);
    if (pid > 0) firstLine = ReadFirstLine(pipeFds[0]);
    close(pipeFds[0]);
    // Searching from the right skips colons in the scheme or an IPv6 address. A line ending in
    // ":8080/" gives 8080, because atoi stops at the slash.
    const size_t colon = firstLine.rfind(':');
    if (colon != std::string::npos && firstLine.ends_with("/")) port = std::atoi(firstLine.c_str() + colon + 1);
}

ServerProcess::~ServerProcess() {
    Stop(SIGTERM);
}

int ServerProcess::Stop(int signal) {
    // kill treats 0 and negative ids as groups of processes, so it must not be reached without a
    // child.
    if (pid <= 0) return -1;
    kill(pid, signal);
    int status = WaitExit(pid, std::chrono::seconds(5));
    if (status == -2) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        status = -1;
    }
    // Makes a second Stop, such as the one in the destructor, return at once.
    pid = -1;
    return status;
}

std::string ServerProcess::Log() const {
    std::ifstream in(logPath, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

bool ServerProcess::WaitForLog(std::string_view fragment, std::chrono::milliseconds limit) const {
    const auto end = std::chrono::steady_clock::now() + limit;
    do {
        if (Log().find(fragment) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    } while (std::chrono::steady_clock::now() < end);
    return false;
}

int RunServerToExit(const std::vector<std::string>& args, const std::string& logPath) {
    const pid_t pid = Spawn(args, logPath, -1);
    if (pid <= 0) return -1;
    const int status = WaitExit(pid, std::chrono::seconds(5));
    if (status != -2) return status;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return -1;
}
