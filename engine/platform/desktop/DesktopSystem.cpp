/*
 * Opens addresses and files by starting xdg-open as a child process, without waiting for it. The
 * process ids are kept so that later calls can collect the ended children.
 */
#include "engine/platform/desktop/DesktopSystem.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"

extern char** environ;

namespace engine {

DesktopSystem::~DesktopSystem() {
    // The opener hands over to the browser and ends quickly; collect it so no zombie stays.
    for (int pid : children) waitpid(pid, nullptr, WNOHANG);
}

void DesktopSystem::ReapFinished() {
    // waitpid gives 0 while the child runs; its pid or an error means there is nothing left to
    // wait for.
    std::erase_if(children, [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
}

bool DesktopSystem::Open(const std::string& target) {
    ReapFinished();
    std::string program = "xdg-open";
    std::string argument = target;
    // posix_spawnp wants writable strings and a closing null, hence the local copies.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    // The error comes back as the return value, not through errno.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        Log::Warning("cannot start xdg-open for " + target + ": " + std::strerror(error));
        return false;
    }
    children.push_back(pid);
    return true;
}

bool DesktopSystem::OpenUrl(const std::string& url) {
    Log::Info("Open in the browser: " + url);
    return Open(url);
}

SystemActions::Shared DesktopSystem::ShareFile(const std::string& path, const std::string& mimeType,
                                               const std::string& text) {
    // The clipboard needs SDL's video part, which may not be running.
    const bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
    const bool opened = Open(path);
    Log::Info("Shared " + mimeType + " is at " + path + (copied ? "; its text is on the clipboard" : ""));
    std::string note = "Photo saved to " + path;
    if (copied) note += "\nThe text is on the clipboard";
    // Either half counts as success, and the note names the path even when no viewer started.
    return {opened || copied, note};
}

} // namespace engine
