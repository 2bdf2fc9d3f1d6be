/*
 * Checks the text scripts that stand in for taps and keys: which frame each press and release
 * lands on, and which lines are refused with what reason.
 */
#include <gtest/gtest.h>

#include "app/ScriptedInput.h"
#include "engine/core/World.h"

TEST(ScriptedInput, TapsAndHoldsReleaseOnLaterFrames) {
    app::ScriptedInput script;
    std::string error;
    ASSERT_TRUE(script.Parse("3 tap 10 20   # a tap\n4 tap 30 40\n5 hold-key left 2\n", error)) << error;
    engine::World world;
    std::vector<std::string> seen;
    for (int64_t frame = 0; frame <= 8; ++frame) {
        // Input is pushed before the step, so the step and the reads after it see this frame's
        // events.
        script.PushFrame(frame, world.GetInput());
        world.Step(1 / 60.0f);
        using engine::Input;
        std::string s;
        if (Input::GetPointerDown()) s += "down ";
        if (Input::GetPointerUp()) s += "up ";
        if (Input::GetKey(engine::KeyCode::Left)) s += "left ";
        seen.push_back(s);
    }
    // The tap of frame 3 is released on 4, just as the second goes down; that one is up on 5,
    // where the two-frame hold starts, lasting 5 and 6.
    EXPECT_EQ(seen, (std::vector<std::string>{"", "", "", "down ", "down up ", "up left ", "left ", "", ""}));
}

TEST(ScriptedInput, MalformedLinesNameTheirLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"1 tap 5\n", "line 1"},          {"\n\nx tap 1 2\n", "line 3"},     {"1 key enter\n", "unknown key"},
        {"1 hold-key c 0\n", "whole number"}, {"1 tap 1 2 3\n", "unexpected"}, {"-4 tap 1 2\n", "frame number"},
        // Frame numbers that would overflow once the release is put a frame or a hold later.
        {"9223372036854775807 tap 1 2\n", "frame number"}, {"1 hold-key c 1e300\n", "whole number"},
    };
    for (const auto& [text, message] : cases) {
        app::ScriptedInput script;
        std::string error;
        EXPECT_FALSE(script.Parse(text, error)) << text;
        EXPECT_NE(error.find(message), std::string::npos) << text << " -> " << error;
    }
}
