#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace tools::server {

struct RequestHead {
    std::string method;
    std::string target;
    int minorVersion = 1;         // HTTP/1.x
    bool keepAlive = true;
    uint64_t contentLength = 0;
    bool transferEncoding = false; // a body we cannot frame: the connection must close
};

struct HeadParse {
    enum class State { Incomplete, Complete, Error };
    State state = State::Incomplete;
    RequestHead head;
    size_t consumed = 0;   // bytes of the buffer the head used, when Complete
    int errorStatus = 0;   // 400, 431 or 505, when Error
    std::string reason;
};

// Parses one HTTP/1.x request head from the start of `buffer`. A head longer
// than `maxHeadBytes` is an error even before its end has arrived.
HeadParse ParseRequestHead(std::string_view buffer, size_t maxHeadBytes);

} // namespace tools::server
