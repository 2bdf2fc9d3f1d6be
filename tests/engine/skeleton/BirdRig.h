#pragma once
#include <string>

#include <gtest/gtest.h>

#include "engine/skeleton/SkeletonLoader.h"

namespace engine::test {

inline std::string BirdPath() { return std::string(GRIBBLET_SOURCE_DIR) + "/tests/engine/skeleton/fixtures/bird.json"; }

// The small rig every skeleton test poses: root > body > head > beak, root > leg.
inline std::shared_ptr<const SkeletonData> LoadBird() {
    const SkeletonLoadResult result = LoadSkeletonFile(BirdPath());
    EXPECT_TRUE(result.Ok()) << result.error;
    return result.data;
}

} // namespace engine::test
