#include <gtest/gtest.h>

#include <functional>

#include "app/HumanAim.h"
#include "level/LevelFixture.h"

namespace {
using game::Seed;

struct HumanAimTest : LevelFixture {
    // Each run in a world of its own, as each game is.
    game::Level* StartAfresh(const game::LevelSettings& settings) {
        TearDown();
        SetUp();
        return Start(settings);
    }

    // Lets the aim watch the level and taps for it, as the bot does; returns the frames it tapped on.
    std::vector<int> Watch(app::HumanAim& aim, float seconds, const std::function<void()>& onTap = {}) {
        std::vector<int> taps;
        for (int frame = 0; frame < int(seconds * 60) && !Play().result.shown; ++frame) {
            const engine::Vec3 beak = Bird().BeakPoint();
            if (aim.Update(Fruit(), beak.x, beak.y, 1.0f / 60)) {
                taps.push_back(frame);
                if (onTap) onTap();
                PressSpace();
            } else {
                Frames(1);
            }
        }
        return taps;
    }
};

// In front of the beak and still: a good seed is pecked after a person's reaction, a bad one only
// while a worm is out of it.
TEST_F(HumanAimTest, ASeedStandingInFrontIsTakenOnlyWhenGood) {
    for (const Seed::SeedType type : {Seed::SeedType::Good, Seed::SeedType::Bad}) {
        StartAfresh(Cob(6, 1));
        Seed* front = nullptr;
        for (const auto& ref : Fruit().seeds) {
            if (ref->seedType == type) front = ref.Get();
        }
        ASSERT_NE(front, nullptr);
        Arrange({{front, 0.1f}});
        app::HumanSkill skill;
        app::HumanAim aim(1, skill);
        const std::vector<int> taps = Watch(aim, 3, [&] {
            EXPECT_TRUE(type == Seed::SeedType::Good || front->seedState == Seed::SeedState::Worm);
        });
        if (type == Seed::SeedType::Bad) {
            EXPECT_FALSE(Play().result.shown);
        } else {
            ASSERT_FALSE(taps.empty());
            EXPECT_GE(taps[0] / 60.0f, skill.reaction);
            EXPECT_LE(taps[0] / 60.0f, skill.reaction + 5 * skill.timingError + 2.0f / 60);
            EXPECT_EQ(front->seedState, Seed::SeedState::Eaten);
        }
    }
}

struct TurningCase {
    const char* name;
    float timingError;
    int bad;
    float speed;
    bool mayLose; // over the seeds tried, some run is lost
};

// Its judgement of when a seed comes is right: without timing errors it never loses, even on a
// fast cob full of bad seeds; with a clumsy hand on that cob it does lose, and the same seed of
// the error plays the same taps.
TEST_F(HumanAimTest, TimingErrorsAloneMakeItLose) {
    const TurningCase cases[] = {
        {"steady hand, slow cob", 0, 8, 60, false},
        {"steady hand, fast cob", 0, 14, 150, false},
        {"clumsy hand, fast cob", 0.09f, 14, 150, true},
    };
    for (const TurningCase& c : cases) {
        int lost = 0;
        for (uint32_t seed = 1; seed <= 4; ++seed) {
            game::LevelSettings settings = Cob(28, c.bad);
            settings.speed = c.speed;
            settings.henSpeed = -c.speed / 2;
            StartAfresh(settings);
            app::HumanAim aim(seed, {.timingError = c.timingError});
            const std::vector<int> taps = Watch(aim, 60);
            EXPECT_TRUE(Play().result.shown) << c.name << ": the level was neither won nor lost";
            lost += Play().result.failed ? 1 : 0;
            if (seed == 1 && c.mayLose) {
                StartAfresh(settings);
                app::HumanAim again(seed, {.timingError = c.timingError});
                EXPECT_EQ(Watch(again, 60), taps) << c.name;
            }
        }
        if (c.mayLose) {
            EXPECT_GT(lost, 0) << c.name;
        } else {
            EXPECT_EQ(lost, 0) << c.name;
        }
    }
}
} // namespace
