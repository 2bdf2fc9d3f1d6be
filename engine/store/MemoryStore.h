#pragma once
#include "engine/core/Log.h"
#include "engine/store/PrefsMapStore.h"

namespace engine {

// A store that lives only in memory, for tests: it counts saves and can be told to fail them.
class MemoryStore final : public PrefsMapStore {
public:
    bool Save() override {
        ++saveCount;
        if (failSaves) {
            Log::Warning("MemoryStore: save failed (told to fail)");
            return false;
        }
        MarkSaved();
        return true;
    }

    int SaveCount() const { return saveCount; }
    void FailSaves(bool fail) { failSaves = fail; }

private:
    int saveCount = 0;
    bool failSaves = false;
};

} // namespace engine
