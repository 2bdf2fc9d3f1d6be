/*
 * Talks HTTP to a loopback server over bare sockets and takes the raw reply apart. Get builds a
 * request, Exchange sends it on a new connection and collects the bytes through ReadUntilClosed,
 * and ParseReply turns them into status, headers and body. The steps also work alone, so a test
 * can send malformed requests or parse several replies from one buffer. Whoever calls ConnectLocal
 * must close the descriptor.
 */
#include "tests/tools/server/RawHttp.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <cstdlib>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

int ConnectLocal(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return -1;
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

ReadResult ReadUntilClosed(int fd, std::chrono::milliseconds limit) {
    using Clock = std::chrono::steady_clock;
    ReadResult result;
    const auto start = Clock::now();
    const auto end = start + limit;
    while (Clock::now() < end) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now());
        pollfd p {fd, POLLIN, 0};
        // The extra millisecond keeps the wait above zero when less than one is left, where poll
        // would return at once and the loop would spin. A timeout or a signal leads back to the
        // clock check.
        if (poll(&p, 1, static_cast<int>(left.count()) + 1) <= 0) continue;
        char buffer[65536];
        const ssize_t n = recv(fd, buffer, sizeof(buffer), 0);
        if (n > 0) {
            result.data.append(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        // Reached when recv gives 0, an orderly close, and on errors such as a reset.
        result.closed = true;
        break;
    }
    result.elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    return result;
}

std::string Exchange(int port, std::string_view request) {
    const int fd = ConnectLocal(port);
    if (fd < 0) return {};
    size_t sent = 0;
    while (sent < request.size()) {
        // MSG_NOSIGNAL turns a write to a closed peer into an error return; the default SIGPIPE
        // would end the test program.
        const ssize_t n = send(fd, request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        // The server may answer and close before it has taken the whole request, so a reply may
        // still be waiting to be read.
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
    }
    const ReadResult result = ReadUntilClosed(fd, std::chrono::seconds(5));
    close(fd);
    return result.data;
}

RawReply ParseReply(std::string_view raw, bool headOnly, size_t* used) {
    RawReply reply;
    const size_t headEnd = raw.find("\r\n\r\n");
    if (!raw.starts_with("HTTP/1.1 ") || headEnd == std::string_view::npos) return reply;
    // "HTTP/1.1 " is 9 characters long, so the status digits start at index 9.
    reply.status = std::atoi(std::string(raw.substr(9, 3)).c_str());
    size_t lineStart = raw.find("\r\n") + 2;
    while (lineStart < headEnd) {
        // For the last header lineEnd equals headEnd, so lineStart moves to headEnd + 2 and the
        // loop ends.
        const size_t lineEnd = raw.find("\r\n", lineStart);
        const std::string_view line = raw.substr(lineStart, lineEnd - lineStart);
        const size_t colon = line.find(':');
        std::string name(line.substr(0, colon));
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t valueStart = line.find_first_not_of(' ', colon + 1);
        reply.headers[name] = valueStart == std::string_view::npos ? "" : std::string(line.substr(valueStart));
        lineStart = lineEnd + 2;
    }
    // Without a Content-Length the body is all that is left. With one it stops there, which keeps
    // a following reply out, but never runs past the bytes that arrived.
    size_t length = raw.size() - headEnd - 4;
    if (const auto it = reply.headers.find("content-length"); it != reply.headers.end()) {
        length = std::min<size_t>(std::stoull(it->second), length);
    }
    if (headOnly) length = 0;
    reply.body = std::string(raw.substr(headEnd + 4, length));
    // Lets the caller cut this reply off and parse the next; it stays unset when no complete head
    // was found.
    if (used != nullptr) *used = headEnd + 4 + length;
    return reply;
}

RawReply Get(int port, std::string_view target, std::string_view method) {
    const std::string request =
        std::string(method) + " " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
    return ParseReply(Exchange(port, request), method == "HEAD");
}
