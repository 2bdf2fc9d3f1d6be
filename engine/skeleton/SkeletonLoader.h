#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "engine/skeleton/SkeletonData.h"

namespace engine {

// What a broken skeleton shows instead: one bone, one slot, this region name.
inline constexpr std::string_view kMissingSkeletonRegion = "__missing__";

// `data` is never null: on failure it is a placeholder and `error` says what was wrong
// ("file: entry: field 'name': problem"); the error is logged too.
struct SkeletonLoadResult {
    std::shared_ptr<const SkeletonData> data;
    std::string error;
    bool Ok() const { return error.empty(); }
};

SkeletonLoadResult LoadSkeletonFile(const std::string& path);
// `file` names the source in errors; the skeleton is named after it (no folder, no extension).
SkeletonLoadResult ParseSkeletonJson(std::string_view text, std::string_view file);
std::shared_ptr<const SkeletonData> MakePlaceholderSkeleton(std::string_view name);

} // namespace engine
