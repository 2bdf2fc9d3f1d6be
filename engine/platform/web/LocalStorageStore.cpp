/*
 * Keeps the preferences map as one text item in the browser's localStorage. The constructor loads
 * it: ReadItem copies the text out of JavaScript, DecodeText undoes the base64 and the codec, and
 * the result replaces the map held by the base class. Save goes the other way with EncodeText. The
 * small JavaScript functions catch the browser's exceptions and turn them into return values, so
 * none of them reaches the C++ code.
 */
#include "engine/platform/web/LocalStorageStore.h"

#include <emscripten.h>

#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/store/PrefsCodec.h"

// -1: no such key; -2: no localStorage (disabled, or it threw).
EM_JS(int, gribblet_storage_length, (const char* key), {
    try {
        // Counts UTF-8 bytes, not JavaScript characters, because the C++ side sizes its buffer
        // from this.
        const value = window.localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) {
        return -2;
    }
});

EM_JS(void, gribblet_storage_copy, (const char* key, char* out, int capacity), {
    try {
        stringToUTF8(window.localStorage.getItem(UTF8ToString(key)) || "", out, capacity);
    } catch (e) {
        // Even on failure the buffer gets a terminator, so the caller has a valid C string.
        stringToUTF8("", out, capacity);
    }
});

// 1 when stored; 0 when the browser refused (full, or storage disabled).
EM_JS(int, gribblet_storage_set, (const char* key, const char* value), {
    try {
        window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
        return 1;
    } catch (e) {
        console.warn("localStorage: " + e);
        return 0;
    }
});

EM_JS(int, gribblet_storage_has, (const char* key), {
    try {
        return window.localStorage.getItem(UTF8ToString(key)) !== null ? 1 : 0;
    } catch (e) {
        return 0;
    }
});

namespace engine {
namespace {

enum class ReadResult { Ok, Missing, Unavailable };

ReadResult ReadItem(const std::string& key, std::string& out) {
    const int length = gribblet_storage_length(key.c_str());
    if (length == -1) return ReadResult::Missing;
    if (length < 0) return ReadResult::Unavailable;
    // One byte more for the terminator that stringToUTF8 writes: a text of 8 bytes needs a buffer
    // of 9, which is cut back to 8 below.
    std::string buffer(size_t(length) + 1, '\0');
    gribblet_storage_copy(key.c_str(), buffer.data(), length + 1);
    buffer.resize(size_t(length));
    out = std::move(buffer);
    return ReadResult::Ok;
}

} // namespace

LocalStorageStore::LocalStorageStore(std::string storageKey) : key(std::move(storageKey)) { Load(); }

std::string LocalStorageStore::EncodeText(const PrefsMap& values) { return Base64::Encode(PrefsCodec::Encode(values)); }

bool LocalStorageStore::DecodeText(const std::string& text, PrefsMap& out, std::string& error) {
    const std::optional<std::string> bytes = Base64::Decode(text);
    if (!bytes) {
        // A failure before the codec runs must not leave old entries in the caller's map.
        out.clear();
        error = "not base64";
        return false;
    }
    return PrefsCodec::Decode(*bytes, out, error);
}

void LocalStorageStore::Load() {
    std::string text;
    switch (ReadItem(key, text)) {
    case ReadResult::Missing: Log::Info("Prefs store localStorage " + key + " does not exist yet; starting empty"); return;
    case ReadResult::Unavailable: Log::Warning("Prefs store: localStorage is not available; the game will forget"); return;
    case ReadResult::Ok: break;
    }
    PrefsMap loaded;
    std::string error;
    if (!DecodeText(text, loaded, error)) {
        // The copy is made before the constructor ends, since the next Save writes over the
        // original key.
        MoveAside(text);
        Log::Error("Prefs store localStorage " + key + " is unreadable (" + error + "); starting empty");
        return;
    }
    ReplaceValues(std::move(loaded));
}

// Takes the first free number, so earlier copies are not overwritten: with .broken-1 present the
// text goes to .broken-2. It tries one write only, and when 1 to 99 are all taken nothing is
// copied.
void LocalStorageStore::MoveAside(const std::string& text) {
    for (int n = 1; n < 100; ++n) {
        const std::string aside = key + ".broken-" + std::to_string(n);
        if (gribblet_storage_has(aside.c_str())) continue;
        if (gribblet_storage_set(aside.c_str(), text.c_str())) Log::Warning("Prefs store: kept the unreadable value as " + aside);
        return;
    }
}

bool LocalStorageStore::Save() {
    if (!gribblet_storage_set(key.c_str(), EncodeText(Values()).c_str())) {
        // The game saves often; one line until a save gets through again.
        if (!refusedLogged) Log::Error("Prefs store localStorage " + key + ": the browser refused the write; kept in memory");
        refusedLogged = true;
        return false;
    }
    // A write that succeeds arms the error message again, so a later run of refusals is logged
    // once more.
    refusedLogged = false;
    MarkSaved();
    return true;
}

} // namespace engine
