/*
 * Pins down the Content-Type and Cache-Control values that are chosen from a file's name alone.
 * Two tables pair names with expected results, so no file has to exist.
 */
#include "tools/server/ContentTypes.h"

#include <gtest/gtest.h>

namespace tools::server {
namespace {

// Letter case is ignored (GAME.WASM), and only the last extension of the last path part counts:
// archive.tar.gz is judged by gz, and dir.png/readme has no extension at all. A bare .png is a
// name without an extension too, so it gets the octet-stream fallback.
TEST(ContentTypes, TypeFollowsExtension) {
    const struct {
        const char* file;
        const char* type;
    } cases[] = {
        {"index.html", "text/html; charset=utf-8"},
        {"game.js", "text/javascript; charset=utf-8"},
        {"worker.mjs", "text/javascript; charset=utf-8"},
        {"style.css", "text/css; charset=utf-8"},
        {"levels.json", "application/json"},
        {"game.wasm", "application/wasm"},
        {"art/bird.png", "image/png"},
        {"photo.jpg", "image/jpeg"},
        {"logo.svg", "image/svg+xml"},
        {"favicon.ico", "image/x-icon"},
        {"app.webmanifest", "application/manifest+json"},
        {"notes.txt", "text/plain; charset=utf-8"},
        {"sfx/peck.wav", "audio/wav"},
        {"music.ogg", "audio/ogg"},
        {"font.ttf", "font/ttf"},
        {"font.woff2", "font/woff2"},
        {"game.data", "application/octet-stream"},
        {"pack.bin", "application/octet-stream"},
        {"GAME.WASM", "application/wasm"},
        {"dir.png/readme", "application/octet-stream"},
        {"noextension", "application/octet-stream"},
        {".png", "application/octet-stream"},
        {"archive.tar.gz", "application/octet-stream"},
    };
    for (const auto& c : cases) EXPECT_EQ(ContentTypeFor(c.file), c.type) << c.file;
}

// The extension alone does not decide: index.html must be no-cache while about.html is not, and
// manifest.json must be while levels.json is not.
TEST(ContentTypes, EntryFilesAreRevalidated) {
    const struct {
        const char* file;
        bool noCache;
    } cases[] = {
        {"index.html", true},  {"sub/index.html", true},  {"sw.js", true},    {"app.webmanifest", true},
        {"manifest.json", true}, {"INDEX.HTML", true},    {"game.js", false}, {"game.wasm", false},
        {"about.html", false}, {"levels.json", false},
    };
    for (const auto& c : cases) {
        // Rows marked false accept any value other than no-cache.
        EXPECT_EQ(CacheControlFor(c.file) == "no-cache", c.noCache) << c.file << ": " << CacheControlFor(c.file);
    }
}

} // namespace
} // namespace tools::server
