#include "engine/platform/SystemActions.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
SystemActions* installed = nullptr;

std::string Env(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::string Trim(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == ' ')) text.pop_back();
    return text;
}
} // namespace

SystemActions& System() {
    static LoggingSystem fallback;
    return installed != nullptr ? *installed : fallback;
}

// The pointer is not owned: the object must outlive its use through System(), and null brings back
// the logging one.
void InstallSystem(SystemActions* actions) { installed = actions; }

bool LoggingSystem::OpenUrl(const std::string& url) {
    Log::Info("Open in the browser: " + url);
    return true;
}

SystemActions::Shared LoggingSystem::ShareFile(const std::string& path, const std::string& mimeType,
                                               const std::string& text) {
    Log::Info("Share " + mimeType + " " + path + " with the text: " + text);
    return {true, "Photo saved to " + path};
}

std::string LoggingSystem::Locale() const { return LocaleFromEnvironment(); }
std::string LoggingSystem::TimeZone() const { return TimeZoneFromSystem(); }

std::string LocaleFromEnvironment() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const std::string value = Env(name);
        if (value.empty()) continue;
        // The first variable that is set decides, so LC_ALL=C gives unknown even when LANG names a
        // language.
        if (value == "C" || value == "POSIX" || value.rfind("C.", 0) == 0) return "";
        return value;
    }
    return "";
}

std::string TimeZoneFromSystem() {
    std::string tz = Env("TZ");
    // POSIX allows a leading colon: ":Europe/Berlin" becomes "Europe/Berlin".
    if (!tz.empty()) return tz[0] == ':' ? tz.substr(1) : tz;
    std::error_code ec;
    // With the error code a missing or plain file does not throw, and the lookup goes on to
    // /etc/timezone.
    const std::filesystem::path link = std::filesystem::read_symlink("/etc/localtime", ec);
    if (!ec) {
        const std::string text = link.string();
        const size_t at = text.find("zoneinfo/");
        // Skips the 9 letters of "zoneinfo/": "/usr/share/zoneinfo/Europe/Berlin" gives
        // "Europe/Berlin".
        if (at != std::string::npos) return text.substr(at + 9);
    }
    std::ifstream file("/etc/timezone");
    std::string line;
    if (file && std::getline(file, line)) return Trim(line);
    return "";
}

} // namespace engine
