#pragma once
#include <chrono>
#include <cstdint>
#include <string>
#include <sys/types.h>

#include "tools/server/UniqueFd.h"

namespace tools::server {

using Clock = std::chrono::steady_clock;

// One client socket and the request it is in. Every phase has a deadline:
// the whole request head must arrive before it, and a reply that makes no
// progress for a full timeout is dropped.
struct Connection {
    enum class Phase { ReadingHead, ReadingBody, Writing, Draining, Closed };

    UniqueFd socket;
    std::string peer;
    Phase phase = Phase::ReadingHead;
    Clock::time_point deadline;
    bool peerClosed = false;   // the client shut its side; answer what we have, then close

    std::string input;
    bool headMayBeComplete = false; // a line break arrived since the last parse
    uint64_t bodyLeft = 0;

    // The request being answered, for the log.
    std::string method = "-";
    std::string target = "-";
    bool headOnly = false;
    bool keepAlive = true;
    Clock::time_point started;

    // The reply being written.
    int status = 0;
    std::string reason;
    std::string output;
    size_t outputSent = 0;
    size_t headLength = 0;
    UniqueFd file;
    off_t fileOffset = 0;
    uint64_t fileLeft = 0;
    uint64_t fileSize = 0;

    uint64_t BodyBytesSent() const {
        const uint64_t fromOutput = outputSent > headLength ? outputSent - headLength : 0;
        return fromOutput + (fileSize - fileLeft);
    }
};

} // namespace tools::server
