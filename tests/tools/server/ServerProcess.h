#pragma once
#include <chrono>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

// Runs the real gribblet-server binary; stderr goes to a log file the test can read.
class ServerProcess {
public:
    // Starts it and waits (up to a few seconds) for the line naming its address.
    ServerProcess(const std::vector<std::string>& args, std::string logPath);
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    bool Started() const { return port > 0; }
    bool Running() const { return pid > 0; }
    int Port() const { return port; }
    const std::string& FirstLine() const { return firstLine; }
    std::string Log() const;
    // Waits until the log holds `fragment`.
    bool WaitForLog(std::string_view fragment, std::chrono::milliseconds limit = std::chrono::seconds(3)) const;

    // Sends `signal` and waits for the exit; the exit status, or -1 if it died of a signal or had to be killed.
    int Stop(int signal);

private:
    pid_t pid = -1;
    int port = 0;
    std::string firstLine;
    std::string logPath;
};

// Runs the binary to its end; returns its exit status, or -1.
int RunServerToExit(const std::vector<std::string>& args, const std::string& logPath);
