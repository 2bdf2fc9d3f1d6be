/*
 * Builds the answer to a GET and renders its status line and headers. AnswerGet handles the time
 * endpoint itself and passes other targets to the PathResolver, whose status decides between a
 * redirect, an error text and an opened file. A Reply carries either a short body in memory or an
 * open descriptor with its size, and ResponseHead takes Content-Length from whichever is in use.
 */
#include "tools/server/Reply.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

#include "tools/server/ContentTypes.h"

namespace tools::server {

// A status missing from this list still goes out, but with the text Unknown, so new codes need a
// case here.
std::string_view StatusText(int status) {
    switch (status) {
    case 200: return "OK";
    case 301: return "Moved Permanently";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 413: return "Content Too Large";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 501: return "Not Implemented";
    case 503: return "Service Unavailable";
    case 505: return "HTTP Version Not Supported";
    default: return "Unknown";
    }
}

// Also serves as the base of the 301 reply. `reason` stays out of the body; the client sees only
// the code and its standard text.
Reply ErrorReply(int status, std::string reason, bool close) {
    Reply reply;
    reply.status = status;
    reply.reason = std::move(reason);
    reply.close = close;
    reply.body = std::to_string(status) + " " + std::string(StatusText(status)) + "\n";
    reply.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"Cache-Control", "no-store"}};
    return reply;
}

namespace {

Reply TimeReply(int64_t unixNow) {
    Reply reply;
    reply.body = std::to_string(unixNow);
    reply.headers = {{"Content-Type", "text/plain"}, {"Cache-Control", "no-store"}};
    return reply;
}

// O_NONBLOCK keeps the open from waiting for a writer if the path has become a FIFO; the fstat
// check then refuses it.
Reply FileReply(const std::string& path) {
    // O_NOFOLLOW and the fstat close the gap between resolving and opening.
    UniqueFd fd(open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    if (!fd.Valid()) {
        if (errno == EACCES) return ErrorReply(403, "file not readable");
        return ErrorReply(404, "file vanished");
    }
    struct stat info {};
    if (fstat(fd.Get(), &info) != 0 || !S_ISREG(info.st_mode)) return ErrorReply(404, "not a regular file");
    Reply reply;
    reply.file = std::move(fd);
    // Taken from the open descriptor and not from the path, so the size belongs to the very file
    // that will be sent.
    reply.fileSize = static_cast<uint64_t>(info.st_size);
    reply.headers = {{"Content-Type", std::string(ContentTypeFor(path))},
                     {"Cache-Control", std::string(CacheControlFor(path))}};
    return reply;
}

} // namespace

Reply AnswerGet(const PathResolver& resolver, std::string_view target, int64_t unixNow) {
    // The query is ignored, so /time.php?x=1 matches too. This test runs before the resolver, so a
    // time.php in the root is not read for this path.
    if (TargetPath(target) == "/time.php") return TimeReply(unixNow);
    Resolution resolution = resolver.Resolve(target);
    if (resolution.status == 301) {
        Reply reply = ErrorReply(301, resolution.reason);
        reply.headers.emplace_back("Location", resolution.location);
        return reply;
    }
    if (resolution.status != 200) return ErrorReply(resolution.status, resolution.reason);
    return FileReply(resolution.file);
}

// Connection follows the `close` argument, not reply.close, so the caller has to combine the two.
// Header values are written verbatim: a CR or LF in one would start a new line. Location holds raw
// target text, in which ParseRequestLine refuses such bytes.
std::string ResponseHead(const Reply& reply, bool close) {
    std::string head = "HTTP/1.1 " + std::to_string(reply.status) + " " + std::string(StatusText(reply.status)) + "\r\n";
    head += "Server: gribblet-server\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    head += "X-Content-Type-Options: nosniff\r\n";
    head += "Content-Length: " + std::to_string(reply.BodySize()) + "\r\n";
    head += close ? "Connection: close\r\n" : "Connection: keep-alive\r\n";
    head += "\r\n";
    return head;
}

} // namespace tools::server
