#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tools/server/Connection.h"
#include "tools/server/ListenSocket.h"
#include "tools/server/PathResolver.h"
#include "tools/server/Reply.h"
#include "tools/server/RequestHead.h"
#include "tools/server/ServerOptions.h"

namespace tools::server {

constexpr size_t kMaxHeadBytes = 16 * 1024;
constexpr uint64_t kMaxBodyBytes = 64 * 1024;

// A single-threaded poll() server: no thread per client, a fixed cap on held
// connections, and deadlines that a slow client cannot stretch.
class HttpServer {
public:
    using LogSink = std::function<void(std::string_view line)>;

    // Opens the root and the listening socket; null with `error` set on failure.
    static std::unique_ptr<HttpServer> Create(const ServerOptions& options, LogSink log, std::string& error);
    ~HttpServer();

    std::string Url() const { return listener.Url(); }
    const std::string& Root() const { return resolver.Root(); }

    // Serves until Stop() is called.
    void Run();
    // Safe to call from a signal handler or another thread.
    void Stop();

private:
    HttpServer(const ServerOptions& options, LogSink log, PathResolver resolver, ListenSocket listener);

    void AcceptAll();
    void Refuse(int fd, const std::string& peer);
    void Service(Connection& c, short revents);
    bool ReadAvailable(Connection& c);
    void Pump(Connection& c);
    void Advance(Connection& c);
    void BeginRequest(Connection& c, RequestHead head);
    void StartReply(Connection& c, Reply reply, bool close);
    bool WriteOutput(Connection& c);
    void FinishReply(Connection& c);
    void Drain(Connection& c);
    void Expire(Connection& c);
    void Close(Connection& c);
    void LogRequest(const Connection& c, int status, uint64_t bytes, std::string_view reason) const;
    void Restart(Connection& c, Clock::time_point now);
    Clock::duration Timeout() const;
    int PollTimeoutMs() const;

    ServerOptions options;
    LogSink log;
    PathResolver resolver;
    ListenSocket listener;
    UniqueFd wakeRead;
    UniqueFd wakeWrite;
    std::vector<std::unique_ptr<Connection>> connections;
    Clock::time_point acceptPausedUntil;
};

} // namespace tools::server
