/*
 * Places rectangles on as few and as small power-of-two pages as its greedy search finds, using
 * the stb skyline packer. Pack first refuses items that could never fit, then fills one page per
 * round: it tries the candidate sizes in order through PackOnto and falls back to a full page,
 * carrying what did not fit into the next round. Padding is added to each rectangle for packing
 * and taken off again in the placements.
 */
#include "tools/atlas/Packer.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cstdint>
#include <utility>

namespace atlas {
namespace {

bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Power-of-two page sizes up to the maximum, smallest area first, squarer first among equals.
std::vector<PackPage> CandidateSizes(const PackOptions& options) {
    std::vector<PackPage> sizes;
    // 32x32 and 16x64 both cover 1024 pixels, and the sort puts 32x32 first because its longer
    // side is shorter. A maximum below 16 gives an empty list, and Pack then uses the largest page
    // alone.
    for (int w = 16; w <= options.maxPageWidth; w *= 2) {
        for (int h = 16; h <= options.maxPageHeight; h *= 2) sizes.push_back({w, h});
    }
    std::sort(sizes.begin(), sizes.end(), [](const PackPage& a, const PackPage& b) {
        int64_t areaA = int64_t(a.width) * a.height;
        int64_t areaB = int64_t(b.width) * b.height;
        if (areaA != areaB) return areaA < areaB;
        return std::max(a.width, a.height) < std::max(b.width, b.height);
    });
    return sizes;
}

// Packs the listed items onto one page; returns how many fitted and fills rects.
int PackOnto(const PackPage& page, const std::vector<PackItem>& items, const std::vector<int>& which,
             int padding, std::vector<stbrp_rect>& rects) {
    rects.assign(which.size(), {});
    for (size_t i = 0; i < which.size(); ++i) {
        // The id is the position in which, not the item number; Pack maps it back through
        // remaining.
        rects[i].id = int(i);
        rects[i].w = items[which[i]].width + 2 * padding;
        rects[i].h = items[which[i]].height + 2 * padding;
    }
    // One node per pixel column lets the packer work at full width resolution.
    std::vector<stbrp_node> nodes(page.width);
    stbrp_context context;
    stbrp_init_target(&context, page.width, page.height, nodes.data(), int(nodes.size()));
    stbrp_setup_heuristic(&context, STBRP_HEURISTIC_Skyline_BF_sortHeight);
    stbrp_pack_rects(&context, rects.data(), int(rects.size()));
    return int(std::count_if(rects.begin(), rects.end(), [](const stbrp_rect& r) { return r.was_packed != 0; }));
}

} // namespace

PackResult Pack(const std::vector<PackItem>& items, const PackOptions& options) {
    PackResult result;
    if (!IsPowerOfTwo(options.maxPageWidth) || !IsPowerOfTwo(options.maxPageHeight) || options.padding < 0) {
        result.error = "page sizes must be powers of two and padding not negative";
        return result;
    }
    // This check also makes the loop below end: each item fits an empty page of the largest size,
    // so every round places at least one and remaining shrinks.
    for (size_t i = 0; i < items.size(); ++i) {
        const PackItem& item = items[i];
        if (item.width <= 0 || item.height <= 0 || item.width + 2 * options.padding > options.maxPageWidth ||
            item.height + 2 * options.padding > options.maxPageHeight) {
            result.error = "item " + std::to_string(i) + " (" + std::to_string(item.width) + "x" +
                           std::to_string(item.height) + ") does not fit a " +
                           std::to_string(options.maxPageWidth) + "x" + std::to_string(options.maxPageHeight) +
                           " page with its padding";
            return result;
        }
    }
    result.placements.resize(items.size());
    std::vector<int> remaining(items.size());
    for (size_t i = 0; i < items.size(); ++i) remaining[i] = int(i);
    const std::vector<PackPage> sizes = CandidateSizes(options);
    const PackPage largest{options.maxPageWidth, options.maxPageHeight};
    std::vector<stbrp_rect> rects;

    while (!remaining.empty()) {
        int64_t area = 0;
        for (int i : remaining) {
            area += int64_t(items[i].width + 2 * options.padding) * (items[i].height + 2 * options.padding);
        }
        // The smallest page that takes everything left; failing that, a full page and go on.
        PackPage chosen = largest;
        bool all = false;
        for (const PackPage& size : sizes) {
            // A page with less area than the items cannot hold them, so the costly attempt is
            // skipped. Two 28x28 items with padding 2 need 2 * 32 * 32 = 2048, which rules out
            // 32x32 but not a page of 32x64.
            if (int64_t(size.width) * size.height < area) continue;
            if (PackOnto(size, items, remaining, options.padding, rects) == int(remaining.size())) {
                chosen = size;
                all = true;
                break;
            }
        }
        // Packs again because rects may be left from an earlier round, or from a smaller
        // candidate, when no size took everything.
        if (!all) PackOnto(largest, items, remaining, options.padding, rects);

        const int page = int(result.pages.size());
        result.pages.push_back(chosen);
        std::vector<int> left;
        for (const stbrp_rect& rect : rects) {
            int item = remaining[rect.id];
            if (rect.was_packed == 0) {
                left.push_back(item);
                continue;
            }
            // The packed cell includes the padding, so a cell at (32, 0) with padding 2 puts the
            // item itself at (34, 2).
            result.placements[item] = {page, rect.x + options.padding, rect.y + options.padding};
        }
        remaining = std::move(left);
    }
    result.ok = true;
    return result;
}

} // namespace atlas
