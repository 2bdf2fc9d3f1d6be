/*
 * Parses the head of an HTTP/1.x request from a buffer that may still be filling. ParseRequestHead
 * first looks for the blank line that ends the head and reports Incomplete until it is there, so
 * the caller can try again with more bytes. Only then is the head cut into lines, the first going
 * to ParseRequestLine and the others to ApplyHeader, which updates the same RequestHead. The first
 * error ends the parse and discards what was gathered.
 */
#include "tools/server/RequestHead.h"

#include <charconv>
#include <vector>

namespace tools::server {
namespace {

HeadParse Fail(int status, std::string reason) {
    HeadParse p;
    p.state = HeadParse::State::Error;
    p.errorStatus = status;
    p.reason = std::move(reason);
    return p;
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    // The view leaves out the literal's terminating NUL, so a NUL byte is not taken for a token
    // character.
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text) {
        if (!IsTokenChar(c)) return false;
    }
    return true;
}

// Folds ASCII letters only, independent of the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

// Splits the head into lines, each without its CR LF; the blank last line is dropped.
std::vector<std::string_view> Lines(std::string_view head) {
    // Every line must end in LF, as in the slice ParseRequestHead passes: without one, lf + 1
    // would wrap to 0 and the loop would not advance. The views point into the caller's buffer.
    std::vector<std::string_view> lines;
    while (!head.empty()) {
        const size_t lf = head.find('\n');
        std::string_view line = head.substr(0, lf);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (line.empty()) break;
        lines.push_back(line);
        head.remove_prefix(lf + 1);
    }
    return lines;
}

// Requires exactly two spaces, so "GET /a b HTTP/1.1" is refused instead of guessing where the
// target ends. On success the state is still Incomplete; ParseRequestHead sets Complete once the
// headers have passed as well.
HeadParse ParseRequestLine(std::string_view line) {
    const size_t first = line.find(' ');
    const size_t second = first == std::string_view::npos ? first : line.find(' ', first + 1);
    if (second == std::string_view::npos || line.find(' ', second + 1) != std::string_view::npos) {
        return Fail(400, "malformed request line");
    }
    HeadParse p;
    p.head.method = std::string(line.substr(0, first));
    p.head.target = std::string(line.substr(first + 1, second - first - 1));
    const std::string_view version = line.substr(second + 1);
    if (!IsToken(p.head.method)) return Fail(400, "bad method");
    if (p.head.target.empty()) return Fail(400, "empty target");
    for (const char c : p.head.target) {
        if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return Fail(400, "control character in target");
    }
    // Text that is not HTTP at all gets 400, while a well-known but unhandled version such as
    // HTTP/2.0 gets 505 below.
    if (!version.starts_with("HTTP/")) return Fail(400, "bad protocol");
    if (version == "HTTP/1.1") {
        p.head.minorVersion = 1;
    } else if (version == "HTTP/1.0") {
        p.head.minorVersion = 0;
        // HTTP/1.0 closes by default. This has to be set before the headers are applied, since a
        // Connection header may turn it back on.
        p.head.keepAlive = false;
    } else {
        return Fail(505, "unsupported version");
    }
    return p;
}

// Applies one header line to the head; returns an error message or empty.
std::string ApplyHeader(std::string_view line, RequestHead& head, bool& sawLength) {
    // Reading front() relies on Lines never returning an empty line.
    if (line.front() == ' ' || line.front() == '\t') return "folded header line";
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return "header line without colon";
    const std::string_view name = line.substr(0, colon);
    const std::string_view value = Trim(line.substr(colon + 1));
    // The name is not trimmed, so a space before the colon, as in "Host : x", fails here.
    if (!IsToken(name)) return "bad header name";
    if (EqualsNoCase(name, "Content-Length")) {
        uint64_t length = 0;
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
        // from_chars stops at the first non-digit, so 12a leaves `ptr` short of the end. A sign or
        // a value beyond 64 bits sets `ec`.
        if (value.empty() || ec != std::errc() || ptr != value.data() + value.size()) return "bad Content-Length";
        // Repeating the same length is accepted; 5 followed by 7 is an error, because the end of
        // the body would be ambiguous.
        if (sawLength && length != head.contentLength) return "conflicting Content-Length";
        head.contentLength = length;
        sawLength = true;
    } else if (EqualsNoCase(name, "Transfer-Encoding")) {
        head.transferEncoding = true;
    } else if (EqualsNoCase(name, "Connection")) {
        std::string_view rest = value;
        while (!rest.empty()) {
            const size_t comma = rest.find(',');
            const std::string_view option = Trim(rest.substr(0, comma));
            if (EqualsNoCase(option, "close")) head.keepAlive = false;
            // On HTTP/1.1 keep-alive is already the default and changes nothing, so a close
            // elsewhere in the list still holds.
            if (EqualsNoCase(option, "keep-alive") && head.minorVersion == 0) head.keepAlive = true;
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
    }
    return {};
}

} // namespace

HeadParse ParseRequestHead(std::string_view buffer, size_t maxHeadBytes) {
    // Stray line breaks before a request are allowed and skipped.
    size_t start = 0;
    while (start < buffer.size() && (buffer[start] == '\r' || buffer[start] == '\n')) ++start;

    size_t end = std::string_view::npos;
    // Finds an LF followed by another LF, with or without a CR between them. In "GET /
    // HTTP/1.1\r\n\r\n" the first LF is at 15 and `next` skips the CR to 17, so `end` is 18. If
    // the buffer stops right after that CR, the head counts as unfinished.
    for (size_t lf = buffer.find('\n', start); lf != std::string_view::npos; lf = buffer.find('\n', lf + 1)) {
        const size_t next = lf + 1 < buffer.size() && buffer[lf + 1] == '\r' ? lf + 2 : lf + 1;
        if (next < buffer.size() && buffer[next] == '\n') {
            end = next + 1;
            break;
        }
    }
    if (end == std::string_view::npos) {
        if (buffer.size() > maxHeadBytes) return Fail(431, "request head too large");
        return HeadParse{};
    }
    // Repeats the limit for a finished head, so the result does not depend on how the bytes were
    // split on arrival. Skipped leading line breaks count towards it.
    if (end > maxHeadBytes) return Fail(431, "request head too large");

    const std::vector<std::string_view> lines = Lines(buffer.substr(start, end - start));
    if (lines.empty()) return Fail(400, "empty request");
    HeadParse parsed = ParseRequestLine(lines.front());
    if (parsed.state == HeadParse::State::Error) return parsed;
    bool sawLength = false;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (std::string error = ApplyHeader(lines[i], parsed.head, sawLength); !error.empty()) {
            return Fail(400, std::move(error));
        }
    }
    parsed.state = HeadParse::State::Complete;
    // Counted from the start of the buffer, stray line breaks included; whatever follows is body
    // or the next request.
    parsed.consumed = end;
    return parsed;
}

} // namespace tools::server
