/*
 * Lists the shared libraries mapped into the process and pins those that are not in an earlier
 * list, so the list must be taken before the work that loads them.
 */
#include "engine/platform/sdl/DriverPin.h"

#include <dlfcn.h>
#include <link.h>

#include <algorithm>

namespace engine {

std::vector<std::string> LoadedLibraries() {
    std::vector<std::string> names;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != 0) {
                static_cast<std::vector<std::string>*>(out)->push_back(info->dlpi_name);
            }
            return 0;
        },
        &names);
    return names;
}

void PinLibrariesLoadedSince(const std::vector<std::string>& before) {
    for (const std::string& name : LoadedLibraries()) {
        if (std::find(before.begin(), before.end(), name) == before.end()) {
            // RTLD_NOLOAD loads nothing new; it finds the mapped library so that RTLD_NODELETE can
            // mark it.
            dlopen(name.c_str(), RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
        }
    }
}

} // namespace engine
