#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/server/PathResolver.h"
#include "tools/server/UniqueFd.h"

namespace tools::server {

// What to answer to one request; the connection adds framing headers.
struct Reply {
    int status = 200;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;      // small bodies: the time, error text
    UniqueFd file;         // or a file streamed from disk
    uint64_t fileSize = 0;
    std::string reason;    // why a request was refused, for the log
    bool close = false;    // the connection cannot be reused after this reply

    uint64_t BodySize() const { return file.Valid() ? fileSize : body.size(); }
};

std::string_view StatusText(int status);

// A short text reply for an error status.
Reply ErrorReply(int status, std::string reason, bool close = false);

// Answers a GET (or HEAD) for `target`: the time endpoint or a file under the root.
Reply AnswerGet(const PathResolver& resolver, std::string_view target, int64_t unixNow);

// Status line and headers, ending with the blank line.
std::string ResponseHead(const Reply& reply, bool close);

} // namespace tools::server
