/*
 * Runs the whole server on one thread: a poll loop that accepts clients, serves the sockets that
 * are ready and drops connections whose deadline has passed. Each round of Run rebuilds the poll
 * list from the connection phases, calls Service for sockets with events, then Expire, and last
 * erases what Close has marked. Service goes on to the reading and writing methods, which change
 * phase and deadline, the two fields the next round is built on. Create must succeed before Run,
 * and Stop ends it through a pipe that is polled with the sockets.
 */
#include "tools/server/HttpServer.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <optional>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>

namespace tools::server {
namespace {

using Phase = Connection::Phase;

// How long the listener is left out of poll when descriptors or memory run short. The waiting
// client keeps it readable, so without the pause the loop would spin.
constexpr auto kAcceptPause = std::chrono::milliseconds(100);

// Numeric only: a name lookup could block the one thread that serves all clients.
std::string PeerName(const sockaddr_storage& address, socklen_t length) {
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<const sockaddr*>(&address), length, host, sizeof(host), service,
                    sizeof(service), NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return "?";
    }
    return std::string(host) + ":" + service;
}

// Request text goes into the log printable only and not too long.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char ch : text) {
        if (out.size() >= 200) {
            out += "...";
            break;
        }
        const auto c = static_cast<unsigned char>(ch);
        // The backslash is escaped too, so \x0a in the log can only stand for a real line break.
        if (c < 0x20 || c >= 0x7f || c == '\\') {
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02x", c);
            out += escaped;
        } else {
            out += ch;
        }
    }
    return out;
}

long long Millis(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

// Each connection may hold a socket and an open file.
void EnsureDescriptors(ServerOptions& options, const HttpServer::LogSink& log) {
    rlimit limit {};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    // With 256 connections 544 descriptors are needed. Under a hard limit of 256 the soft limit
    // goes up to 256 and the cap drops to (256 - 32) / 2 = 112.
    const rlim_t needed = 2 * static_cast<rlim_t>(options.maxConnections) + 32;
    if (limit.rlim_cur >= needed) return;
    limit.rlim_cur = std::min(needed, limit.rlim_max);
    if (setrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur >= needed) return;
    getrlimit(RLIMIT_NOFILE, &limit);
    options.maxConnections = std::max(1, static_cast<int>((limit.rlim_cur - 32) / 2));
    log("warning: open file limit " + std::to_string(limit.rlim_cur) + " allows only " +
        std::to_string(options.maxConnections) + " connections");
}

// One non-blocking attempt; used where the connection is dropped right after.
void SendOnce(int fd, const Reply& reply) {
    const std::string text = ResponseHead(reply, true) + reply.body;
    if (send(fd, text.data(), text.size(), MSG_NOSIGNAL | MSG_DONTWAIT) < 0) return;
}

} // namespace

std::unique_ptr<HttpServer> HttpServer::Create(const ServerOptions& options, LogSink log, std::string& error) {
    std::optional<PathResolver> resolver = PathResolver::Create(options.root);
    if (!resolver) {
        error = "root '" + options.root + "' is not a folder";
        return nullptr;
    }
    std::optional<ListenSocket> listener = OpenListenSocket(options.bind, options.port, error);
    if (!listener) return nullptr;
    int pipeFds[2];
    if (pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("cannot make a wake-up pipe: ") + std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<HttpServer> server(
        new HttpServer(options, std::move(log), std::move(*resolver), std::move(*listener)));
    server->wakeRead.Reset(pipeFds[0]);
    server->wakeWrite.Reset(pipeFds[1]);
    return server;
}

HttpServer::HttpServer(const ServerOptions& options, LogSink log, PathResolver resolver, ListenSocket listener)
    : options(options), log(std::move(log)), resolver(std::move(resolver)), listener(std::move(listener)) {
    // The parameters hide the members here: the log parameter has been moved from, and the cap has
    // to be lowered in the server's own copy.
    EnsureDescriptors(this->options, this->log);
}

HttpServer::~HttpServer() = default;

// The byte is never read back, so the pipe stays readable: a Stop before Run still ends it at its
// first poll. The write cannot block, and if the pipe is full the wake-up is already there.
void HttpServer::Stop() {
    const char byte = 1;
    if (write(wakeWrite.Get(), &byte, 1) < 0) return;
}

void HttpServer::Run() {
    std::vector<pollfd> fds;
    while (true) {
        const bool accepting = Clock::now() >= acceptPausedUntil;
        fds.clear();
        fds.push_back({wakeRead.Get(), POLLIN, 0});
        // poll skips an entry with fd -1. It is still pushed, so that connection i stays at fds[i
        // + 2].
        fds.push_back({accepting ? listener.fd.Get() : -1, POLLIN, 0});
        for (const auto& c : connections) {
            const bool reading = c->phase == Phase::ReadingHead || c->phase == Phase::ReadingBody;
            short events = 0;
            if ((reading && !c->peerClosed) || c->phase == Phase::Draining) events = POLLIN;
            if (c->phase == Phase::Writing) events = POLLOUT;
            fds.push_back({c->socket.Get(), events, 0});
        }
        const int ready = poll(fds.data(), fds.size(), PollTimeoutMs());
        if (ready < 0 && errno != EINTR) {
            log(std::string("poll failed: ") + std::strerror(errno));
            break;
        }
        if (fds[0].revents & POLLIN) break;
        // Counted before AcceptAll, which appends connections that have no entry in fds yet.
        const size_t polled = connections.size();
        if (fds[1].revents & POLLIN) AcceptAll();
        for (size_t i = 0; i < polled; ++i) {
            if (fds[i + 2].revents != 0) Service(*connections[i], fds[i + 2].revents);
        }
        const Clock::time_point now = Clock::now();
        for (const auto& c : connections) {
            // Checked after the sockets were served, so bytes written in this round have already
            // moved the deadline.
            if (c->phase != Phase::Closed && now >= c->deadline) Expire(*c);
        }
        // Erased only here: removing one earlier would shift the others against fds.
        std::erase_if(connections, [](const auto& c) { return c->phase == Phase::Closed; });
    }
    for (const auto& c : connections) Close(*c);
    connections.clear();
}

void HttpServer::AcceptAll() {
    // The cap keeps a burst of clients from holding up the open connections; those left in the
    // queue make the next poll return at once.
    for (int round = 0; round < 64; ++round) {
        sockaddr_storage address {};
        socklen_t length = sizeof(address);
        const int fd = accept4(listener.fd.Get(), reinterpret_cast<sockaddr*>(&address), &length,
                               SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED) continue;
            if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                log(std::string("warning: cannot accept: ") + std::strerror(errno));
                acceptPausedUntil = Clock::now() + kAcceptPause;
            }
            return;
        }
        const std::string peer = PeerName(address, length);
        if (connections.size() >= static_cast<size_t>(options.maxConnections)) {
            Refuse(fd, peer);
            continue;
        }
        auto c = std::make_unique<Connection>();
        c->socket.Reset(fd);
        c->peer = peer;
        c->started = Clock::now();
        // Reads do not move this deadline, so head and body together must arrive within one
        // timeout.
        c->deadline = c->started + Timeout();
        connections.push_back(std::move(c));
    }
}

void HttpServer::Refuse(int fd, const std::string& peer) {
    Connection refused;
    refused.socket.Reset(fd);
    refused.peer = peer;
    refused.started = Clock::now();
    Reply reply = ErrorReply(503, "too many connections", true);
    reply.headers.emplace_back("Retry-After", "1");
    SendOnce(fd, reply);
    shutdown(fd, SHUT_WR);
    LogRequest(refused, 503, reply.body.size(), reply.reason);
}

void HttpServer::Service(Connection& c, short revents) {
    if (revents & POLLNVAL) {
        Close(c);
        return;
    }
    if (c.phase == Phase::Draining) {
        Drain(c);
        return;
    }
    if ((c.phase == Phase::ReadingHead || c.phase == Phase::ReadingBody) && !ReadAvailable(c)) return;
    Pump(c);
}

// What a missed deadline means depends on the phase: a half-received request gets a 408, a stalled
// reply is only logged, and a draining connection ends silently.
void HttpServer::Expire(Connection& c) {
    if (c.phase == Phase::ReadingHead || c.phase == Phase::ReadingBody) {
        if (c.phase == Phase::ReadingHead && c.input.empty()) {
            Close(c); // idle between requests, nothing to report
            return;
        }
        const std::string why = "request not complete within " + std::to_string(options.timeoutSeconds) + " s";
        SendOnce(c.socket.Get(), ErrorReply(408, why));
        LogRequest(c, 408, 0, why);
    } else if (c.phase == Phase::Writing) {
        LogRequest(c, c.status, c.BodyBytesSent(), "stalled client dropped");
    }
    Close(c);
}

// Only marks the connection; the object lives until Run erases it, so callers may still look at
// c.phase afterwards.
void HttpServer::Close(Connection& c) {
    c.socket.Reset();
    c.file.Reset();
    c.input.clear();
    c.output.clear();
    c.phase = Phase::Closed;
}

void HttpServer::LogRequest(const Connection& c, int status, uint64_t bytes, std::string_view reason) const {
    if (options.quiet) return;
    std::string line = c.peer + " " + Printable(c.method) + " " + Printable(c.target) + " " + std::to_string(status) +
                       " " + std::to_string(bytes) + " B " + std::to_string(Millis(Clock::now() - c.started)) + " ms";
    if (!reason.empty()) line += " (" + std::string(reason) + ")";
    log(line);
}

Clock::duration HttpServer::Timeout() const {
    return std::chrono::seconds(options.timeoutSeconds);
}

int HttpServer::PollTimeoutMs() const {
    const Clock::time_point now = Clock::now();
    std::optional<Clock::time_point> next;
    if (acceptPausedUntil > now) next = acceptPausedUntil;
    for (const auto& c : connections) {
        if (c->phase != Phase::Closed) next = next ? std::min(*next, c->deadline) : c->deadline;
    }
    if (!next) return -1;
    if (*next <= now) return 0;
    // Millis rounds down, so 2.7 ms left gives 2 + 1 = 3. Without the extra 1 poll would wake
    // early and spin through the last fraction.
    return static_cast<int>(std::min<long long>(Millis(*next - now) + 1, 60000));
}

} // namespace tools::server
