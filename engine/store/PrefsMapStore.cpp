/*
 * Holds the preferences in a sorted map and tracks whether they differ from what was last loaded
 * or saved. The typed setters all go through Put, which, like the delete methods, marks the store
 * dirty only on a real change. A backend fills the map through ReplaceValues.
 */
#include "engine/store/PrefsMapStore.h"

namespace engine {

bool PrefsMapStore::HasKey(const std::string& key) const { return values.find(key) != values.end(); }

int32_t PrefsMapStore::GetInt(const std::string& key, int32_t defaultValue) const {
    auto it = values.find(key);
    return it != values.end() ? it->second.AsInt(defaultValue) : defaultValue;
}

float PrefsMapStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values.find(key);
    return it != values.end() ? it->second.AsFloat(defaultValue) : defaultValue;
}

std::string PrefsMapStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values.find(key);
    return it != values.end() ? it->second.AsString(defaultValue) : defaultValue;
}

void PrefsMapStore::SetInt(const std::string& key, int32_t value) { Put(key, PrefsValue(value)); }
void PrefsMapStore::SetFloat(const std::string& key, float value) { Put(key, PrefsValue(value)); }
void PrefsMapStore::SetString(const std::string& key, const std::string& value) { Put(key, PrefsValue(value)); }

void PrefsMapStore::DeleteKey(const std::string& key) {
    // Deleting an absent key changes nothing, so it does not cause a write.
    if (values.erase(key) > 0) dirty = true;
}

void PrefsMapStore::DeleteAll() {
    if (values.empty()) return;
    values.clear();
    dirty = true;
}

void PrefsMapStore::ForEach(const Visitor& visit) const {
    // The visitor must not delete keys from this store, since erasing the current entry would
    // invalidate the iteration.
    for (const auto& [key, value] : values) visit(key, value);
}

void PrefsMapStore::ReplaceValues(PrefsMap loaded) {
    values = std::move(loaded);
    // The values now match the backend's copy, so there is nothing to save.
    dirty = false;
}

// Adds or overwrites one key. Setting 5 over a stored 5 leaves dirty as it was, while setting 6
// replaces the value and marks it.
void PrefsMapStore::Put(const std::string& key, PrefsValue value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(key, std::move(value));
    } else if (it->second == value) {
        return; // re-setting an unchanged value must not make the next Save write
    } else {
        it->second = std::move(value);
    }
    dirty = true;
}

} // namespace engine
