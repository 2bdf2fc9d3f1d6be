/*
 * Moves one connection through its phases: bytes are read into input, a head is parsed, the body
 * is thrown away, and the reply is written as far as the socket takes it. Pump drives this by
 * calling Advance while reading and WriteOutput while writing, and stops when it must wait for the
 * socket. StartReply is the one way into the writing phase; FinishReply leaves it, through Restart
 * for the next request or towards Drain before closing. Bytes beyond the current request stay in
 * input and are served as the next one.
 */
#include "tools/server/HttpServer.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <sys/sendfile.h>
#include <sys/socket.h>

// Reading requests and writing replies on one connection.
namespace tools::server {
namespace {

using Phase = Connection::Phase;

constexpr size_t kReadChunk = 16 * 1024;
// 16 KiB above the head limit, so input can grow past that limit and show that a head is too long.
// What does not fit stays in the socket, and poll reports it again.
constexpr size_t kInputCap = kMaxHeadBytes + kReadChunk;
// Per wake-up budgets, so one fast or flooding client cannot starve the others.
constexpr uint64_t kWriteBudget = 4 << 20;
constexpr size_t kDrainBudget = 64 * 1024;
constexpr auto kDrainLimit = std::chrono::seconds(2);

} // namespace

bool HttpServer::ReadAvailable(Connection& c) {
    char buffer[kReadChunk];
    while (c.input.size() < kInputCap) {
        const ssize_t n = recv(c.socket.Get(), buffer, std::min(sizeof(buffer), kInputCap - c.input.size()), 0);
        if (n > 0) {
            if (c.input.empty() && c.phase == Phase::ReadingHead) c.started = Clock::now();
            c.input.append(buffer, static_cast<size_t>(n));
            // A head cannot become complete without a new line break, so one that trickles in is
            // not parsed again for every piece.
            if (std::memchr(buffer, '\n', static_cast<size_t>(n)) != nullptr) c.headMayBeComplete = true;
            continue;
        }
        if (n == 0) {
            // Still returns true: a client may shut its side after sending, and what is in input
            // has to be answered.
            c.peerClosed = true;
            return true;
        }
        if (errno == EINTR) continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK) return true;
        Close(c);
        return false;
    }
    return true;
}

// Loops because finishing a reply may uncover another request already in input. It never reads the
// socket itself, so one call serves no more than input holds.
void HttpServer::Pump(Connection& c) {
    while (true) {
        if (c.phase == Phase::Writing) {
            if (!WriteOutput(c)) return;
            continue;
        }
        if (c.phase != Phase::ReadingHead && c.phase != Phase::ReadingBody) return;
        Advance(c);
        if (c.phase == Phase::Writing) continue;
        if (c.peerClosed) Close(c); // the rest of the request will never come
        return;
    }
}

void HttpServer::Advance(Connection& c) {
    if (c.phase == Phase::ReadingHead) {
        if (c.input.empty() || (!c.headMayBeComplete && c.input.size() <= kMaxHeadBytes)) return;
        c.headMayBeComplete = false;
        HeadParse parsed = ParseRequestHead(c.input, kMaxHeadBytes);
        if (parsed.state == HeadParse::State::Incomplete) return;
        if (parsed.state == HeadParse::State::Error) {
            StartReply(c, ErrorReply(parsed.errorStatus, parsed.reason), true);
            return;
        }
        c.input.erase(0, parsed.consumed);
        // The next request may already be here in full, and then no further line break would
        // arrive to set the flag.
        c.headMayBeComplete = !c.input.empty();
        BeginRequest(c, std::move(parsed.head));
    }
    // Not an else: a request without a body has bodyLeft 0 and is answered in the same call. With
    // 10 bytes due and 4 in input, 6 remain and it waits.
    if (c.phase == Phase::ReadingBody) {
        const uint64_t take = std::min<uint64_t>(c.bodyLeft, c.input.size());
        c.input.erase(0, take);
        c.bodyLeft -= take;
        if (c.bodyLeft > 0) return;
        const int64_t now = static_cast<int64_t>(std::time(nullptr)) + options.timeOffsetSeconds;
        StartReply(c, AnswerGet(resolver, c.target, now), !c.keepAlive);
    }
}

void HttpServer::BeginRequest(Connection& c, RequestHead head) {
    c.method = head.method;
    c.target = head.target;
    c.headOnly = head.method == "HEAD";
    c.keepAlive = head.keepAlive;
    if (head.method != "GET" && head.method != "HEAD") {
        Reply reply = ErrorReply(405, "method not allowed");
        reply.headers.emplace_back("Allow", "GET, HEAD");
        StartReply(c, std::move(reply), true);
        return;
    }
    // A body we cannot frame or do not want leaves the connection unusable.
    if (head.transferEncoding) {
        StartReply(c, ErrorReply(501, "Transfer-Encoding not supported"), true);
        return;
    }
    if (head.contentLength > kMaxBodyBytes) {
        StartReply(c, ErrorReply(413, "request body too large"), true);
        return;
    }
    c.bodyLeft = head.contentLength;
    c.phase = Phase::ReadingBody;
}

// The caller, the reply and the request can each ask to close. The outcome goes back into
// keepAlive, where FinishReply reads it.
void HttpServer::StartReply(Connection& c, Reply reply, bool close) {
    close = close || reply.close || !c.keepAlive;
    c.keepAlive = !close;
    c.status = reply.status;
    c.reason = std::move(reply.reason);
    c.output = ResponseHead(reply, close);
    c.headLength = c.output.size();
    c.outputSent = 0;
    c.file.Reset();
    c.fileOffset = 0;
    c.fileSize = 0;
    c.fileLeft = 0;
    if (!c.headOnly) {
        c.output += reply.body;
        if (reply.file.Valid()) {
            c.fileSize = c.fileLeft = reply.fileSize;
            c.file = std::move(reply.file);
        }
    }
    c.phase = Phase::Writing;
    c.deadline = Clock::now() + Timeout();
}

// True when the reply is finished, false when it must wait or the connection was closed.
bool HttpServer::WriteOutput(Connection& c) {
    uint64_t sent = 0;
    const auto blocked = [&] {
        // A client that takes nothing keeps its old deadline and is in the end dropped by Expire.
        if (sent > 0) c.deadline = Clock::now() + Timeout();
        return false;
    };
    const auto failed = [&](std::string_view why) {
        LogRequest(c, c.status, c.BodyBytesSent(), why);
        Close(c);
        return false;
    };
    while (c.outputSent < c.output.size()) {
        const ssize_t n = send(c.socket.Get(), c.output.data() + c.outputSent, c.output.size() - c.outputSent,
                               MSG_NOSIGNAL);
        if (n > 0) {
            c.outputSent += static_cast<size_t>(n);
            sent += static_cast<uint64_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return blocked();
        } else {
            return failed("client went away");
        }
    }
    while (c.fileLeft > 0) {
        // Tested before each piece of up to 1 MiB, so one call sends less than 5 MiB of a file.
        if (sent >= kWriteBudget) return blocked();
        const ssize_t n = sendfile(c.socket.Get(), c.file.Get(), &c.fileOffset, std::min<uint64_t>(c.fileLeft, 1 << 20));
        if (n > 0) {
            c.fileLeft -= static_cast<uint64_t>(n);
            sent += static_cast<uint64_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return blocked();
        } else {
            return failed(n == 0 ? "file shrank while sending" : "client went away");
        }
    }
    FinishReply(c);
    return true;
}

void HttpServer::FinishReply(Connection& c) {
    // Logged first, since Restart wipes method, target and reason.
    LogRequest(c, c.status, c.BodyBytesSent(), c.reason);
    c.output.clear();
    c.file.Reset();
    const Clock::time_point now = Clock::now();
    if (c.keepAlive) {
        Restart(c, now);
        return;
    }
    // Read what the client still sends before closing, or the kernel resets
    // the connection and the client may lose the reply.
    shutdown(c.socket.Get(), SHUT_WR);
    c.input.clear();
    c.phase = Phase::Draining;
    c.deadline = now + std::min<Clock::duration>(Timeout(), kDrainLimit);
    if (c.peerClosed) Close(c);
}

// Leaves input and headMayBeComplete alone: they may already hold the next request.
void HttpServer::Restart(Connection& c, Clock::time_point now) {
    c.phase = Phase::ReadingHead;
    c.method = "-";
    c.target = "-";
    c.headOnly = false;
    c.keepAlive = true;
    c.status = 0;
    c.reason.clear();
    c.started = now;
    c.deadline = now + Timeout();
}

// After 64 KiB it returns with the phase unchanged and the next poll goes on. The end of the
// stream or an error closes the connection here, and the deadline, which arriving bytes do not
// extend, closes it otherwise.
void HttpServer::Drain(Connection& c) {
    char buffer[4096];
    for (size_t drained = 0; drained < kDrainBudget;) {
        const ssize_t n = recv(c.socket.Get(), buffer, sizeof(buffer), 0);
        if (n > 0) {
            drained += static_cast<size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            return;
        } else {
            Close(c);
            return;
        }
    }
}

} // namespace tools::server
