#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace tools::server {

struct Resolution {
    int status = 404;        // 200 serve `file`, 301 redirect to `location`, else a refusal
    std::string file;        // canonical path of a regular file under the root
    std::string location;    // folder asked without its trailing slash
    std::string reason;      // why it was refused, for the log
};

// Maps a request target onto a regular file under one root folder. Hostile
// targets (dot segments, encoded slashes, backslashes, NUL, symlinks that lead
// out of the root) are refused; folders serve their index.html, never a listing.
class PathResolver {
public:
    // Empty when `root` is not an existing folder.
    static std::optional<PathResolver> Create(const std::string& root);

    const std::string& Root() const { return root; }
    Resolution Resolve(std::string_view target) const;

private:
    explicit PathResolver(std::string canonicalRoot) : root(std::move(canonicalRoot)) {}
    bool Inside(const std::string& canonical) const;
    Resolution ResolveExisting(const std::string& joined, bool trailingSlash, std::string_view rawPath,
                               std::string_view query) const;

    std::string root;
};

// The path part of a target, without query or fragment.
std::string_view TargetPath(std::string_view target);

} // namespace tools::server
