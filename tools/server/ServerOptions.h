#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace tools::server {

struct ServerOptions {
    std::string root = ".";
    std::string bind = "127.0.0.1";
    int port = 8080;            // 0 lets the system pick a free port
    int timeoutSeconds = 10;    // total time allowed for a request head, and for idle or stalled clients
    int maxConnections = 64;    // connections held at once; later ones get 503
    int64_t timeOffsetSeconds = 0;
    bool quiet = false;         // no per-request lines
};

struct ParsedOptions {
    enum class Outcome { Run, Help, Error };
    Outcome outcome = Outcome::Run;
    ServerOptions options;
    std::string error;          // set when outcome is Error, names the bad option
};

// Parses the arguments after the program name. Accepts "--name value" and "--name=value".
ParsedOptions ParseServerOptions(const std::vector<std::string>& args);

std::string ServerHelpText(const std::string& programName);

} // namespace tools::server
