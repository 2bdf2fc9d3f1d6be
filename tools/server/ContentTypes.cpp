/*
 * Maps a file name to two response header values, its media type and its cache rule. Both lookups
 * use the last path part only and compare in lower case, so folders and letter case make no
 * difference. The returned views point at string literals and stay valid for the whole program.
 */
#include "tools/server/ContentTypes.h"

#include <array>
#include <string>
#include <utility>

namespace tools::server {
namespace {

std::string Lowered(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

std::string_view BaseName(std::string_view path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "a.b/Photo.PNG" gives "png" and "x.tar.gz" gives "gz". A name without a dot, or with its only
// dot in front like ".profile", has no extension.
std::string Extension(std::string_view fileName) {
    const std::string_view base = BaseName(fileName);
    const size_t dot = base.find_last_of('.');
    if (dot == std::string_view::npos || dot == 0) return {};
    return Lowered(base.substr(dot + 1));
}

// Keys are lower case without the dot. The count must equal the rows: a larger one would add rows
// with an empty key, which match a name without extension and give it an empty type.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> kTypes{{
    {"html", "text/html; charset=utf-8"},
    {"htm", "text/html; charset=utf-8"},
    {"js", "text/javascript; charset=utf-8"},
    {"mjs", "text/javascript; charset=utf-8"},
    {"css", "text/css; charset=utf-8"},
    {"json", "application/json"},
    {"map", "application/json"},
    {"wasm", "application/wasm"},
    {"png", "image/png"},
    {"jpg", "image/jpeg"},
    {"jpeg", "image/jpeg"},
    {"gif", "image/gif"},
    {"webp", "image/webp"},
    {"svg", "image/svg+xml"},
    {"ico", "image/x-icon"},
    {"webmanifest", "application/manifest+json"},
    {"txt", "text/plain; charset=utf-8"},
    {"wav", "audio/wav"},
    {"ogg", "audio/ogg"},
    {"mp3", "audio/mpeg"},
    {"ttf", "font/ttf"},
    {"woff", "font/woff"},
    {"woff2", "font/woff2"},
    {"data", "application/octet-stream"},
    {"bin", "application/octet-stream"},
}};

} // namespace

std::string_view ContentTypeFor(std::string_view fileName) {
    const std::string ext = Extension(fileName);
    for (const auto& [key, type] : kTypes) {
        if (key == ext) return type;
    }
    return "application/octet-stream";
}

std::string_view CacheControlFor(std::string_view fileName) {
    const std::string base = Lowered(BaseName(fileName));
    if (base == "index.html" || base == "sw.js" || base == "manifest.json" || Extension(base) == "webmanifest") {
        return "no-cache";
    }
    // Other assets are not content-hashed, so keep the cache window short.
    return "public, max-age=3600";
}

} // namespace tools::server
