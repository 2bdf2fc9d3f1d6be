#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "engine/store/PrefsValue.h"

namespace engine {

// Where the game keeps progress and settings. A key holds one type at a time:
// reading it as another type gives the default, setting it as another type replaces it.
class PrefsStore {
public:
    using Visitor = std::function<void(const std::string& key, const PrefsValue& value)>;

    virtual ~PrefsStore() = default;

    virtual bool HasKey(const std::string& key) const = 0;
    virtual int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;

    virtual void SetInt(const std::string& key, int32_t value) = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Makes the current values durable; false (with a log line) if they could not be
    // written, in which case the values stay in memory for the next try.
    virtual bool Save() = 0;

    // Visits every entry in key order.
    virtual void ForEach(const Visitor& visit) const = 0;
};

} // namespace engine
