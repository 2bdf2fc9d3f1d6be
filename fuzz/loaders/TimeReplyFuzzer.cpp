// The time server's reply: accepted only when the whole body is a 32-bit decimal integer, and
// then it must print back as the same text.
#include <cstdlib>
#include <string>

#include "fuzz/store/FixUp.h"
#include "game/services/OnlineManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Silence();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto time = game::OnlineManager::ParseServerTime(text);
    if (time && text.find_first_not_of("-0123456789") != std::string_view::npos) std::abort();
    if (time && std::strtoll(std::string(text).c_str(), nullptr, 10) != *time) std::abort();
    return 0;
}
