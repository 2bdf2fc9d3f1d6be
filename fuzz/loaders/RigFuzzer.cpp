// Rigs and their animations on any text: loaded with a message or refused with one.
#include <cstdlib>

#include "engine/skeleton/SkeletonLoader.h"
#include "fuzz/store/FixUp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::SkeletonLoadResult result = engine::ParseSkeletonJson(text, "fuzz.json");
    if (result.Ok() && result.data == nullptr) std::abort();
    return 0;
}
