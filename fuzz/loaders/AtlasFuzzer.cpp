// An atlas index on any text. No page image is given, so only the index is read; a bad one
// still leaves an atlas that draws the placeholder.
#include "engine/render/Atlas.h"
#include "fuzz/store/FixUp.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const engine::Atlas atlas = engine::Atlas::FromMemory("fuzz.json", text, {});
    (void)atlas.Region("any");
    return 0;
}
