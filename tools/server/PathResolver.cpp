/*
 * Turns the raw target of a request into a canonical file path, a redirect or a refusal. Resolve
 * cuts off the query, then splits, decodes and checks the path one segment at a time while
 * appending to the root. ResolveExisting takes the joined path to the file system, where symlinks
 * are followed, and compares the outcome with the root through Inside. The text checks come first,
 * so a refused target causes no file system access.
 */
#include "tools/server/PathResolver.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace tools::server {
namespace {

Resolution Refuse(int status, std::string reason) {
    Resolution r;
    r.status = status;
    r.reason = std::move(reason);
    return r;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in a single pass, so %252e gives the literal text %2e and not a dot. A cut-off or
// non-hex escape such as %4 or %zz yields nothing.
std::optional<std::string> PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size()) return std::nullopt;
        const int high = HexValue(text[i + 1]);
        const int low = HexValue(text[i + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// Checks one decoded segment; returns a refusal or nothing when it is fine.
std::optional<Resolution> CheckSegment(const std::string& segment) {
    // Must precede the hidden file test below, which would also match these two names but answer
    // 404.
    if (segment == "." || segment == "..") return Refuse(403, "dot segment");
    for (const char c : segment) {
        if (c == '/') return Refuse(403, "encoded slash");
        if (c == '\\') return Refuse(403, "backslash");
        // Paths reach realpath as C strings, which would end at an embedded NUL.
        if (c == '\0') return Refuse(403, "NUL byte");
        // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed, and
        // would count as control characters.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return Refuse(403, "control character");
    }
    if (segment.starts_with('.')) return Refuse(404, "hidden file");
    return std::nullopt;
}

std::optional<std::string> Canonical(const std::string& path) {
    char buffer[PATH_MAX];
    if (realpath(path.c_str(), buffer) == nullptr) return std::nullopt;
    return std::string(buffer);
}

} // namespace

std::string_view TargetPath(std::string_view target) {
    const size_t end = target.find_first_of("?#");
    return end == std::string_view::npos ? target : target.substr(0, end);
}

// The root is stored in canonical form because Inside compares it as text with other realpath
// results.
std::optional<PathResolver> PathResolver::Create(const std::string& root) {
    const std::optional<std::string> canonical = Canonical(root);
    struct stat info {};
    if (!canonical || stat(canonical->c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
    return PathResolver(*canonical);
}

// A bare prefix test is not enough: with root /srv/web, the path /srv/webx/a also starts with the
// root, but the character after it is x and not a slash. Root / is handled apart because it
// already ends in the slash looked for.
bool PathResolver::Inside(const std::string& canonical) const {
    if (canonical == root) return true;
    if (root == "/") return canonical.starts_with('/');
    return canonical.size() > root.size() && canonical.starts_with(root) && canonical[root.size()] == '/';
}

Resolution PathResolver::Resolve(std::string_view target) const {
    if (!target.starts_with('/')) return Refuse(400, "target is not a path");
    const std::string_view rawPath = TargetPath(target);
    const std::string_view query = target.substr(rawPath.size());

    std::string joined = root;
    size_t start = 1;
    bool trailingSlash = true;
    // Splitting comes before decoding, so %2F cannot create a new segment; it shows up inside one
    // and CheckSegment refuses it. For the target / the loop never runs and the root itself is
    // resolved.
    while (start < rawPath.size()) {
        const size_t slash = rawPath.find('/', start);
        const bool last = slash == std::string_view::npos;
        const std::string_view raw = rawPath.substr(start, last ? std::string_view::npos : slash - start);
        if (raw.empty()) return Refuse(404, "empty path segment");
        const std::optional<std::string> segment = PercentDecode(raw);
        if (!segment) return Refuse(400, "bad percent escape");
        if (std::optional<Resolution> refusal = CheckSegment(*segment)) return *refusal;
        if (joined.back() != '/') joined += '/';
        joined += *segment;
        // True only when the slash just found ends the path: /a/ has it at index 2 of 3
        // characters, while /a has none.
        trailingSlash = !last && slash + 1 == rawPath.size();
        start = last ? rawPath.size() : slash + 1;
    }
    return ResolveExisting(joined, trailingSlash, rawPath, query);
}

Resolution PathResolver::ResolveExisting(const std::string& joined, bool trailingSlash, std::string_view rawPath,
                                         std::string_view query) const {
    std::optional<std::string> canonical = Canonical(joined);
    if (!canonical) return Refuse(404, "no such file");
    if (!Inside(*canonical)) return Refuse(403, "leads outside the root");
    struct stat info {};
    if (stat(canonical->c_str(), &info) != 0) return Refuse(404, "no such file");
    if (S_ISDIR(info.st_mode)) {
        if (!trailingSlash) {
            Resolution r;
            r.status = 301;
            // Built from the undecoded path, so escapes survive, and the query moves behind the
            // new slash: /docs?x=1 becomes /docs/?x=1.
            r.location = std::string(rawPath) + "/" + std::string(query);
            r.reason = "folder without trailing slash";
            return r;
        }
        // index.html may itself be a symlink, so it gets its own root check, and `info` must be
        // refreshed because it still describes the folder.
        canonical = Canonical(*canonical + "/index.html");
        if (!canonical) return Refuse(404, "folder has no index.html");
        if (!Inside(*canonical)) return Refuse(403, "leads outside the root");
        if (stat(canonical->c_str(), &info) != 0) return Refuse(404, "no such file");
    }
    if (!S_ISREG(info.st_mode)) return Refuse(404, "not a regular file");
    Resolution r;
    r.status = 200;
    r.file = std::move(*canonical);
    return r;
}

} // namespace tools::server
