#pragma once
#include <cstdint>
#include <string>

#include "engine/store/PrefsStore.h"

namespace engine::test {

// The state the crash writer saves for counter c. Every key follows from c, and one key exists
// only for odd c, so a file mixing two saves (or half of one) cannot pass IsCrashState.
inline std::string CrashName(int32_t c) { return "player \"" + std::to_string(c) + "\"\n" + std::string(c % 97, 'x'); }

inline void WriteCrashState(PrefsStore& store, int32_t c) {
    store.SetInt("counter", c);
    store.SetInt("coins", c * 7);
    store.SetFloat("speed", static_cast<float>(c) * 0.5f);
    store.SetString("name", CrashName(c));
    if (c % 2 != 0) {
        store.SetInt("odd", c);
    } else {
        store.DeleteKey("odd");
    }
}

// True if the store is empty (counter 0) or holds exactly the state of one counter value.
inline bool IsCrashState(const PrefsStore& store, int32_t& counter, std::string& why) {
    int entries = 0;
    store.ForEach([&](const std::string&, const PrefsValue&) { ++entries; });
    counter = store.GetInt("counter", 0);
    if (entries == 0) return true;
    const int32_t c = counter;
    const int expectedEntries = c % 2 != 0 ? 5 : 4;
    if (entries != expectedEntries) why = std::to_string(entries) + " entries";
    if (store.GetInt("coins", -1) != c * 7) why += " coins";
    if (store.GetFloat("speed", -1) != static_cast<float>(c) * 0.5f) why += " speed";
    if (store.GetString("name") != CrashName(c)) why += " name";
    if (c % 2 != 0 && store.GetInt("odd", -1) != c) why += " odd";
    if (!why.empty()) why = "counter " + std::to_string(c) + " but wrong:" + why;
    return why.empty();
}

} // namespace engine::test
