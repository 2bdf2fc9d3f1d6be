/*
 * Opens the listening TCP socket and reports where it really ended up. OpenListenSocket resolves
 * the bind text into candidate addresses and tries them in order until one can be bound, listened
 * on and read back through Describe. Url builds its text from what Describe stored, not from the
 * values asked for.
 */
#include "tools/server/ListenSocket.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

namespace tools::server {
namespace {

constexpr int kBacklog = 128;

// Asks the kernel for the bound address, so a requested port 0 comes back as the port actually
// assigned. `out` is written only after both lookups succeed.
bool Describe(int fd, ListenSocket& out) {
    sockaddr_storage address {};
    socklen_t length = sizeof(address);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return false;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    if (getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof(host), service, sizeof(service),
                    NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
        return false;
    }
    out.host = host;
    out.port = std::atoi(service);
    return true;
}

} // namespace

// A numeric IPv6 host holds colons, so it needs brackets to keep it apart from the port: ::1 with
// 8080 becomes [::1]:8080.
std::string ListenSocket::Url() const {
    const bool v6 = host.find(':') != std::string::npos;
    return "http://" + (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port) + "/";
}

std::optional<ListenSocket> OpenListenSocket(const std::string& bind, int port, std::string& error) {
    addrinfo hints {};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (const int rc = getaddrinfo(bind.c_str(), service.c_str(), &hints, &found); rc != 0) {
        error = "cannot resolve bind address '" + bind + "': " + gai_strerror(rc);
        return std::nullopt;
    }
    // Stands if no candidate even yields a socket; a bind or listen failure replaces it with the
    // system's text.
    error = "no usable address for '" + bind + "'";
    std::optional<ListenSocket> result;
    for (addrinfo* a = found; a != nullptr && !result; a = a->ai_next) {
        UniqueFd fd(socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol));
        if (!fd.Valid()) continue;
        const int on = 1;
        setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        // The leading :: is needed because the parameter `bind` hides the system call.
        if (::bind(fd.Get(), a->ai_addr, a->ai_addrlen) != 0 || listen(fd.Get(), kBacklog) != 0) {
            error = "cannot listen on " + bind + " port " + service + ": " + std::strerror(errno);
            continue;
        }
        ListenSocket socket;
        if (!Describe(fd.Get(), socket)) continue;
        socket.fd = std::move(fd);
        result = std::move(socket);
    }
    freeaddrinfo(found);
    // An earlier candidate may have failed before one worked, so its message is dropped.
    if (result) error.clear();
    return result;
}

} // namespace tools::server
