/*
 * Carries out system actions through browser APIs, with a thin C++ method over a small JavaScript
 * function for each. Strings go in as UTF-8 pointers, and text comes back through a fixed buffer
 * that the C++ caller owns. ShareFile does the most: it reads the file from Emscripten's file
 * system into memory, and the script wraps the bytes in a Blob for the share sheet or for a
 * download. Features that a browser may lack are tested or caught in the script.
 */
#include "engine/platform/web/WebSystem.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/Log.h"

// clang-format off
EM_JS(int, gribblet_open_url, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});

// 1: the share sheet was asked; 2: downloaded (and the text copied where allowed).
EM_JS(int, gribblet_share_file, (const unsigned char* bytes, int size, const char* name, const char* type,
                                 const char* text), {
    const fileName = UTF8ToString(name);
    const mime = UTF8ToString(type);
    const message = UTF8ToString(text);
    const blob = new Blob([HEAPU8.slice(bytes, bytes + size)], {type : mime});
    const download = function() {
        // A page can start a download under a chosen name by clicking a link that has the download
        // attribute; the link is needed only for that moment.
        const link = document.createElement("a");
        link.href = URL.createObjectURL(blob);
        link.download = fileName;
        document.body.appendChild(link);
        link.click();
        link.remove();
        // The browser may still be reading the blob after click() returns, so its address is
        // released ten seconds later and not at once.
        setTimeout(function() { URL.revokeObjectURL(link.href); }, 10000);
        if (navigator.clipboard && navigator.clipboard.writeText) navigator.clipboard.writeText(message).catch(function() {});
    };
    let file = null;
    try { file = new File([blob], fileName, {type : mime}); } catch (e) {}
    const data = {files : file ? [file] : [], text : message};
    if (file && navigator.canShare && navigator.canShare(data)) {
        // AbortError means the player closed the share sheet, and a download then would go against
        // that choice. Any other failure falls back to the download. The promise settles later, so
        // 1 is returned before the outcome is known.
        navigator.share(data).catch(function(e) { if (!e || e.name !== "AbortError") download(); });
        return 1;
    }
    download();
    return 2;
});

// stringToUTF8 cuts the text to fit and always ends it, so a long value is shortened and cannot
// run past the buffer.
EM_JS(void, gribblet_locale, (char* out, int size), {
    stringToUTF8(navigator.language || "", out, size);
});

EM_JS(void, gribblet_time_zone, (char* out, int size), {
    let zone = "";
    try { zone = Intl.DateTimeFormat().resolvedOptions().timeZone || ""; } catch (e) {}
    stringToUTF8(zone, out, size);
});
// Where matchMedia is missing or throws, the answer is 0 and the game keeps its full motion.
EM_JS(int, gribblet_prefers_reduced_motion, (), {
    try { return window.matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0; } catch (e) { return 0; }
});

EM_JS(void, gribblet_vibrate, (int milliseconds), {
    try { if (navigator.vibrate) navigator.vibrate(milliseconds); } catch (e) {}
});
// clang-format on

namespace engine {

bool WebSystem::OpenUrl(const std::string& url) {
    Log::Info("Open in the browser: " + url);
    if (gribblet_open_url(url.c_str()) != 0) return true;
    Log::Warning("the browser did not open " + url + " (a pop-up blocker?)");
    return false;
}

SystemActions::Shared WebSystem::ShareFile(const std::string& path, const std::string& mimeType,
                                           const std::string& text) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An empty file counts as unreadable too, so the script is never given zero bytes to share.
    if (!file.is_open() || bytes.empty()) {
        Log::Warning("cannot share " + path + ": the file cannot be read");
        return {false, ""};
    }
    // Only the last part of the path is offered as the file name: "/tmp/shots/one.png" gives
    // "one.png", and a path without a slash is used whole.
    const size_t slash = path.find_last_of('/');
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The script copies the bytes out of the heap before it returns, so the vector may be freed
    // although sharing goes on afterwards.
    const int how = gribblet_share_file(bytes.data(), int(bytes.size()), name.c_str(), mimeType.c_str(), text.c_str());
    if (how == 1) return {true, ""};
    return {true, "Photo downloaded as " + name + "\nThe text is on the clipboard"};
}

std::string WebSystem::Locale() const {
    // Room for 63 bytes and the terminator; the zeroed array also makes the result a valid string
    // if nothing is written.
    char text[64] = {};
    gribblet_locale(text, sizeof text);
    return text;
}

std::string WebSystem::TimeZone() const {
    char text[128] = {};
    gribblet_time_zone(text, sizeof text);
    return text;
}

bool WebSystem::PrefersReducedMotion() const { return gribblet_prefers_reduced_motion() != 0; }

void WebSystem::Vibrate(int milliseconds) { gribblet_vibrate(milliseconds); }

} // namespace engine
