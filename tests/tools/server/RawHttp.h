#pragma once
#include <chrono>
#include <map>
#include <string>
#include <string_view>

// Plain sockets to 127.0.0.1, so requests reach the server byte for byte.
struct RawReply {
    int status = 0;                              // 0 when no status line arrived
    std::map<std::string, std::string> headers;  // names in lower case
    std::string body;

    std::string Header(const std::string& lowerName) const {
        const auto it = headers.find(lowerName);
        return it == headers.end() ? std::string() : it->second;
    }
};

// A connected blocking socket, or -1.
int ConnectLocal(int port);

struct ReadResult {
    std::string data;
    bool closed = false;   // the server closed (or reset) the connection
    std::chrono::milliseconds elapsed {0};
};

// Reads until the server closes the connection or `limit` passes.
ReadResult ReadUntilClosed(int fd, std::chrono::milliseconds limit);

// Sends `request` on a fresh connection and reads until the server closes it.
std::string Exchange(int port, std::string_view request);

// Splits raw bytes into replies; a HEAD reply has no body whatever its Content-Length says.
RawReply ParseReply(std::string_view raw, bool headOnly = false, size_t* used = nullptr);

// GET `target` with Connection: close.
RawReply Get(int port, std::string_view target, std::string_view method = "GET");
