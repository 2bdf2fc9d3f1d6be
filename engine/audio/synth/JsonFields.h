#pragma once
#include <set>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/synth/Problems.h"

namespace engine::synth {

// Reads the fields of one JSON object, reporting bad values with where they were.
// Fields it never asked for are reported as unknown when it finishes.
class JsonFields {
public:
    JsonFields(const nlohmann::json& object, std::string where, Problems& problems);
    ~JsonFields();
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;

    bool Has(const char* key) const;
    // The raw value, or null when absent; marks the field as known.
    const nlohmann::json* Get(const char* key);
    float Number(const char* key, float fallback, float min, float max);
    int Integer(const char* key, int fallback, int min, int max);
    bool Boolean(const char* key, bool fallback);
    std::string Text(const char* key, const std::string& fallback);
    // A number that must be there.
    float RequiredNumber(const char* key, float min, float max);

    void Error(const char* key, const std::string& message);
    const std::string& Where() const { return where; }
    Problems& Report() { return problems; }

private:
    const nlohmann::json& object;
    std::string where;
    Problems& problems;
    std::set<std::string> used;
};

std::string DescribeJson(const nlohmann::json& value);

} // namespace engine::synth
