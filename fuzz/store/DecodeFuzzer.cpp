// PrefsCodec::Decode on any bytes: never crashes, and what it accepts re-encodes to the same bytes.
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/store/PrefsCodec.h"
#include "fuzz/store/FixUp.h"

namespace {

void Check(std::string_view bytes) {
    engine::PrefsMap values;
    std::string error;
    if (engine::PrefsCodec::Decode(bytes, values, error)) {
        if (engine::PrefsCodec::Encode(values) != bytes) std::abort();
    } else if (error.empty() || !values.empty()) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    Check(bytes);
    if (size >= engine::PrefsCodec::kMinimumSize) Check(fuzz::WithSizeAndChecksumFixed(bytes));
    return 0;
}
