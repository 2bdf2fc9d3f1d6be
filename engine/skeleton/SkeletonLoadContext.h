#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/skeleton/SkeletonColor.h"
#include "engine/skeleton/SkeletonCurve.h"
#include "engine/skeleton/SkeletonData.h"

namespace engine::skeleton_load {

using Json = nlohmann::json;

// Reading helpers for the skeleton loader. Every check that fails records one message naming the file,
// the entry and the field, and returns false so the caller can stop at the first problem.
class LoadContext {
public:
    explicit LoadContext(std::string_view file) : file(file) {}

    bool Fail(std::string_view entry, std::string_view field, std::string_view problem);
    const std::string& Error() const { return error; }
    const std::string& File() const { return file; }

    // Optional fields: absent keeps `out`, a wrong type fails.
    bool Number(const Json& object, const char* field, float& out, std::string_view entry);
    bool Integer(const Json& object, const char* field, int& out, std::string_view entry);
    bool String(const Json& object, const char* field, std::string& out, std::string_view entry);
    bool Color(const Json& object, const char* field, SkeletonColor& out, std::string_view entry);
    bool Curve(const Json& object, SkeletonCurve& out, std::string_view entry);
    // A required non-empty string.
    bool Name(const Json& object, const char* field, std::string& out, std::string_view entry);

private:
    std::string file;
    std::string error;
};

// "bone 'head'"
std::string Entry(std::string_view kind, std::string_view name);
// Short decimal form for messages ("0.5", not "0.500000").
std::string FormatNumber(double value);
// Index of `name` in data.attachmentNames, adding it when new.
int InternAttachmentName(SkeletonData& data, const std::string& name);

bool LoadAnimations(const Json& root, SkeletonData& data, LoadContext& context);

} // namespace engine::skeleton_load
