#pragma once
#include <optional>
#include <string>

#include "tools/server/UniqueFd.h"

namespace tools::server {

struct ListenSocket {
    UniqueFd fd;        // non-blocking, listening
    std::string host;   // numeric address it is bound to
    int port = 0;       // the real port, also when 0 was asked

    std::string Url() const;
};

// Binds and listens on `bind`:`port`; empty with `error` set on failure.
std::optional<ListenSocket> OpenListenSocket(const std::string& bind, int port, std::string& error);

} // namespace tools::server
