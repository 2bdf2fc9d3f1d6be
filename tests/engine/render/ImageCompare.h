/*
 * Compares two images pixel by pixel and reports how far apart they are, with a copy of the actual
 * image that marks the differing pixels. Images of unequal size are not compared at all: the
 * result keeps total at 0, and Share() then reads 1.0, a complete mismatch.
 */
#pragma once
#include "engine/render/Image.h"

#include <algorithm>
#include <cstdlib>

namespace engine::test {

struct ImageDiff {
    bool sameSize = false;
    int maxChannel = 0;       // largest per-channel difference anywhere
    size_t differing = 0;     // pixels with any channel beyond the tolerance
    size_t total = 0;
    Image marked;             // the actual image, differing pixels in red
    double Share() const { return total > 0 ? static_cast<double>(differing) / static_cast<double>(total) : 1.0; }
};

inline ImageDiff CompareImages(const Image& actual, const Image& expected, int tolerance) {
    ImageDiff diff;
    diff.sameSize = actual.Width() == expected.Width() && actual.Height() == expected.Height();
    if (!diff.sameSize) return diff;
    diff.marked = actual;
    diff.total = static_cast<size_t>(actual.Width()) * actual.Height();
    for (int y = 0; y < actual.Height(); ++y) {
        for (int x = 0; x < actual.Width(); ++x) {
            const Rgba8 a = actual.At(x, y), e = expected.At(x, y);
            const int worst = std::max({std::abs(a.r - e.r), std::abs(a.g - e.g), std::abs(a.b - e.b), std::abs(a.a - e.a)});
            diff.maxChannel = std::max(diff.maxChannel, worst);
            // A difference equal to the tolerance still passes. maxChannel is updated before this
            // test, so it also records differences within the tolerance.
            if (worst > tolerance) {
                ++diff.differing;
                diff.marked.Set(x, y, {255, 0, 0, 255});
            }
        }
    }
    return diff;
}

} // namespace engine::test
