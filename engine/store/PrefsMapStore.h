#pragma once
#include "engine/store/PrefsMap.h"
#include "engine/store/PrefsStore.h"

namespace engine {

// The in-memory side every backend shares; a backend only loads and saves the map.
class PrefsMapStore : public PrefsStore {
public:
    bool HasKey(const std::string& key) const override;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;

    void SetInt(const std::string& key, int32_t value) override;
    void SetFloat(const std::string& key, float value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    void ForEach(const Visitor& visit) const override;

    const PrefsMap& Values() const { return values; }
    // True when something changed since the last successful save (or load).
    bool HasUnsavedChanges() const { return dirty; }

protected:
    void ReplaceValues(PrefsMap loaded);
    void MarkSaved() { dirty = false; }

private:
    void Put(const std::string& key, PrefsValue value);

    PrefsMap values;
    bool dirty = false;
};

} // namespace engine
