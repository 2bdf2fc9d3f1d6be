/*
 * Checks how the game area is fitted into a drawable and how window points map into it, with and
 * without clamping.
 */
#include <gtest/gtest.h>

#include "engine/platform/GameViewport.h"

using engine::GameViewport;
using engine::PixelRect;
using engine::Vec2;

TEST(GameViewport, BarsOnlyWhereTheDrawableIsWiderThanNineBySixteen) {
    struct Case {
        int w, h;
        PixelRect expected;
    };
    // For 541x960 the area is 540 wide and the one spare column halves to 0, so it starts at 0.
    const Case cases[] = {
        {540, 960, {0, 0, 540, 960}},       // exactly 9:16
        {1080, 2340, {0, 0, 1080, 2340}},   // a long phone: all of it
        {1280, 720, {437, 0, 405, 720}},    // landscape: a centred column
        {1000, 1000, {218, 0, 563, 1000}},  // square: 562.5 rounds up
        {541, 960, {0, 0, 540, 960}},       // one column too many: rounding keeps the odd one left
        {0, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameViewport::Fit(c.w, c.h), c.expected) << c.w << "x" << c.h;
    }
}

TEST(GameViewport, PointsInBarsAreNotInTheGame) {
    // The area spans x 437 up to but not including 842, so 841.5 is inside; clamping stops at the
    // last whole pixel, 404, 719.
    const PixelRect vp{437, 0, 405, 720};
    EXPECT_EQ(GameViewport::ToGame(vp, {437, 0}), std::optional<Vec2>(Vec2(0, 0)));
    EXPECT_EQ(GameViewport::ToGame(vp, {841.5f, 719.5f}), std::optional<Vec2>(Vec2(404.5f, 719.5f)));
    EXPECT_EQ(GameViewport::ToGame(vp, {436.9f, 10}), std::nullopt);
    EXPECT_EQ(GameViewport::ToGame(vp, {842, 10}), std::nullopt);
    EXPECT_EQ(GameViewport::ToGameClamped(vp, {10, -5}), Vec2(0, 0));
    EXPECT_EQ(GameViewport::ToGameClamped(vp, {2000, 900}), Vec2(404, 719));
}
