/*
 * Tests the rectangle packer on its own, without images. Pack takes item sizes and returns pages
 * plus one placement per item, in the order of the items. Random sets go through
 * ExpectValidLayout, which accepts any arrangement that keeps the rules, while small hand-made
 * cases pin down exact page sizes, positions and the limit at which an item is refused.
 */
#include "tools/atlas/Packer.h"

#include <gtest/gtest.h>

#include <random>

namespace atlas {
namespace {

// Taking 1 away flips the lowest set bit and those below it, so the AND is zero when there was
// just one: 64 & 63 is 0, but 48 & 47 is 32. Zero would pass that too, hence the first test.
bool IsPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// Checks every placement against its page and every other placement, padding included.
void ExpectValidLayout(const std::vector<PackItem>& items, const PackResult& result, const PackOptions& options) {
    // A failed ASSERT leaves this helper, not the calling test, which goes on with its own checks.
    ASSERT_TRUE(result.ok) << result.error;
    ASSERT_EQ(result.placements.size(), items.size());
    for (const PackPage& page : result.pages) {
        EXPECT_TRUE(IsPowerOfTwo(page.width) && IsPowerOfTwo(page.height)) << page.width << "x" << page.height;
        EXPECT_LE(page.width, options.maxPageWidth);
        EXPECT_LE(page.height, options.maxPageHeight);
    }
    const int pad = options.padding;
    for (size_t i = 0; i < items.size(); ++i) {
        const Placement& a = result.placements[i];
        // Checked before the page is looked up, as a bad index would read past the end of the
        // vector.
        ASSERT_LT(a.page, int(result.pages.size()));
        const PackPage& page = result.pages[a.page];
        EXPECT_GE(a.x - pad, 0) << "item " << i;
        EXPECT_GE(a.y - pad, 0) << "item " << i;
        EXPECT_LE(a.x + items[i].width + pad, page.width) << "item " << i;
        EXPECT_LE(a.y + items[i].height + pad, page.height) << "item " << i;
        for (size_t j = i + 1; j < items.size(); ++j) {
            const Placement& b = result.placements[j];
            if (a.page != b.page) continue;
            // Each item owns its padding ring, so two items stay 2 * padding apart.
            bool apart = a.x + items[i].width + 2 * pad <= b.x || b.x + items[j].width + 2 * pad <= a.x ||
                         a.y + items[i].height + 2 * pad <= b.y || b.y + items[j].height + 2 * pad <= a.y;
            EXPECT_TRUE(apart) << "items " << i << " and " << j << " overlap on page " << a.page;
        }
    }
}

// The fixed seed makes a failure repeatable with the same standard library; another library may
// draw different sizes from the same seed.
std::vector<PackItem> RandomItems(int count, int maxSide, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> side(1, maxSide);
    std::vector<PackItem> items;
    for (int i = 0; i < count; ++i) items.push_back({side(random), side(random)});
    return items;
}

TEST(Packer, ManyItemsOnOnePageStayApartAndInside) {
    PackOptions options;
    std::vector<PackItem> items = RandomItems(300, 90, 7);
    PackResult result = Pack(items, options);
    ExpectValidLayout(items, result, options);
    EXPECT_EQ(result.pages.size(), 1u);
}

TEST(Packer, SplitsOntoMorePagesWhenOneIsFull) {
    // A side averages about 30, or 36 with padding 3 on both ends, so 120 items need roughly
    // 156,000 pixels. Two pages of 256 x 256 hold 131,072, which forces a third.
    PackOptions options{256, 256, 3};
    std::vector<PackItem> items = RandomItems(120, 60, 11);
    PackResult result = Pack(items, options);
    ExpectValidLayout(items, result, options);
    EXPECT_GT(result.pages.size(), 2u);
}

TEST(Packer, PicksTheSmallestPowerOfTwoPage) {
    PackResult one = Pack({{10, 10}}, {});
    ASSERT_TRUE(one.ok);
    ASSERT_EQ(one.pages.size(), 1u);
    // 10 + 2 * 2 = 14, and the next power of two is 16. The position is that of the item itself,
    // inside its padding, hence 2 and not 0.
    EXPECT_EQ(one.pages[0].width, 16);
    EXPECT_EQ(one.pages[0].height, 16);
    EXPECT_EQ(one.placements[0].x, 2);
    EXPECT_EQ(one.placements[0].y, 2);

    // 13 + 2 * 2 = 17 no longer fits 16.
    PackResult wide = Pack({{100, 13}}, {});
    ASSERT_TRUE(wide.ok);
    EXPECT_EQ(wide.pages[0].width, 128);
    EXPECT_EQ(wide.pages[0].height, 32);
}

TEST(Packer, RefusesAnItemLargerThanAPage) {
    // 2046 + 4 = 2050 is over the limit of 2048. The error counts from zero, so "item 1" is the
    // second one.
    PackResult result = Pack({{10, 10}, {2046, 10}}, {2048, 2048, 2});
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("item 1"), std::string::npos) << result.error;

    // 2044 + 4 = 2048 fills the page to the last pixel and still has to fit.
    PackResult exact = Pack({{2044, 2044}}, {2048, 2048, 2});
    EXPECT_TRUE(exact.ok) << exact.error;
}

} // namespace
} // namespace atlas
