// When SDL closes its last window, EGL unloads Mesa's software driver, and whatever the driver
// still held looks leaked to LeakSanitizer at exit. Keeping the libraries loaded, as a game
// that runs until it quits does, leaves the leak checker only the leaks that are real.
#include <dlfcn.h>

#include <initializer_list>

namespace {
const bool kGlDriverKept = [] {
    for (const char* library : {"libEGL.so.1", "libEGL_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"}) {
        dlopen(library, RTLD_NOW | RTLD_NODELETE); // absent on another machine: nothing to keep
    }
    return true;
}();
} // namespace
