#pragma once
#include <string>

#include "engine/store/PrefsMapStore.h"

namespace engine {

// The saved game in the browser's localStorage: the bytes a FileStore would write, as base64
// under one key, written through at every Save. An unreadable value is copied aside to
// "<key>.broken-N" and the store starts empty; with no localStorage at all (a locked-down
// browser) the game still plays and Save reports the failure.
class LocalStorageStore final : public PrefsMapStore {
public:
    static constexpr const char* kDefaultKey = "gribblet.save";

    explicit LocalStorageStore(std::string key = kDefaultKey);

    bool Save() override;
    const std::string& Key() const { return key; }

    // The text for `values` as it goes into storage, and back; shared with the tests.
    static std::string EncodeText(const PrefsMap& values);
    static bool DecodeText(const std::string& text, PrefsMap& out, std::string& error);

private:
    void Load();
    void MoveAside(const std::string& text);

    std::string key;
    bool refusedLogged = false;
};

} // namespace engine
