// The scripted-input format on any text: parsed or refused with the line named, and what is
// parsed replays onto an input without fault.
#include <cstdlib>

#include "app/ScriptedInput.h"
#include "fuzz/store/FixUp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    app::ScriptedInput script;
    std::string error;
    if (!script.Parse(std::string(reinterpret_cast<const char*>(data), size), error)) {
        if (error.rfind("line ", 0) != 0) std::abort();
        return 0;
    }
    engine::Input input;
    for (int64_t frame = 0; frame <= script.LastFrame() && frame < 64; ++frame) {
        input.BeginFrame();
        script.PushFrame(frame, input);
    }
    return 0;
}
