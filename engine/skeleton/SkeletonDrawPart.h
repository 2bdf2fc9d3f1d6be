#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/skeleton/SkeletonColor.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonTransform.h"

namespace engine {

// One thing to draw, back to front. The views point into the skeleton's data and scratch buffers:
// they stay valid until the next CollectDrawParts on the same skeleton.
struct SkeletonDrawPart {
    AttachmentType type = AttachmentType::Region;
    std::string_view slot;
    std::string_view region;
    SkeletonColor color; // slot * attachment * skeleton tint
    SkeletonBlendMode blend = SkeletonBlendMode::Normal;

    // Region: the region's centre sits at the matrix origin; its axes are the matrix columns.
    // Without a size the renderer uses the region's own size in world units.
    SkeletonTransform world;
    float width = 0, height = 0;
    bool hasSize = false;

    // Mesh: world x,y pairs, u,v pairs, index triples.
    std::span<const float> vertices;
    std::span<const float> uvs;
    std::span<const uint16_t> triangles;
};

} // namespace engine
