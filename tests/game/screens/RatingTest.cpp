/*
 * Checks when the game asks for a rating and what each answer changes, by bringing levels to their
 * results panel. Win and Fail set up a small level of their own, end it and return the panel, and
 * the dialogs that follow are answered by taps or the back key. Two kinds of question are covered:
 * one tied to fixed display levels and a nudge that counts wins. Their memory lives in the store,
 * so Reload keeps it from one level to the next while Fresh wipes it.
 */
#include "game/level/Parts.h"
#include "game/screens/DialogLayer.h"
#include "game/screens/FinalScreen.h"
#include "game/services/RatePrompt.h"
#include "game/services/StorePage.h"
#include "level/LevelFixture.h"

using namespace game;

// Won and failed levels of our own up to their results panel, and the dialogs over it.
struct RatingFixture : LevelFixture {
    void Fresh() {
        // The old world has to go first. Assigning straight away would build the new one while the
        // old one still exists, and clearing the store in between means nothing the old one wrote
        // is left for the new one.
        world.reset();
        store.DeleteAll();
        world = std::make_unique<engine::World>();
        RegisterGameContent(*world);
    }

    void Choose(int number) {
        // Arrives only if no started level flow exists, so after a Reload the running scene is
        // used. The null check comes first because HasStarted needs an instance.
        if (Gameplay::Instance() == nullptr || !Gameplay::Instance()->HasStarted()) Arrive();
        Play().SetLevelNumber(number);
    }

    FinalScreen& Win(int number) {
        Choose(number);
        Start(Cob(4), number);
        // Three of the four seeds are marked as eaten, leaving only index 3. The states are set
        // directly, so goodSeedCounter has to be brought to 1 by hand to agree with them. Then one
        // press is enough to win.
        for (size_t i = 0; i + 1 < 4; ++i) SeedAt(i).seedState = Seed::SeedState::Eaten;
        Fruit().goodSeedCounter = 1;
        Arrange({{&SeedAt(3), 0}});
        Play().timer = 5;
        PressSpace();
        EXPECT_TRUE(UntilResults());
        Frames(150); // the fade, the new stars and the prompt after them
        return *Play().finalScreen->GetComponent<FinalScreen>();
    }

    FinalScreen& Fail(int number) {
        Choose(number);
        Start(Cob(4), number);
        // Ends the level as failed without playing it. Unlike Win, this returns as soon as the
        // results are up, so a test that cares about later dialogs waits on its own.
        Play().Finish(true);
        EXPECT_TRUE(UntilResults());
        return *Play().finalScreen->GetComponent<FinalScreen>();
    }

    // Restarts the scene in the same world and keeps the store, as if the player went on with the
    // game.
    void Reload() {
        world->LoadScene("Scene1");
        Frames(2);
    }

    DialogLayer& Dialogs() { return *DialogLayer::Instance(); }
    std::vector<std::string> Buttons() {
        std::vector<std::string> labels;
        // With no dialog open the list is empty, so a comparison or a search by label fails
        // cleanly.
        if (const DialogLayer::Dialog* d = Dialogs().Current()) {
            for (const auto& c : d->choices) labels.push_back(c.label);
        }
        return labels;
    }
    engine::Vec2 OnScreen(const engine::Node& node) {
        const auto c = node.GetComponent<engine::UiRect>()->GetCanvasCorners();
        return engine::Canvas::Of(node)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
    }
    // Taps the dialog's button with this label, where the player sees it.
    void TapButton(const std::string& label) {
        const std::vector<std::string> labels = Buttons();
        const auto it = std::find(labels.begin(), labels.end(), label);
        // A fatal assertion leaves only this helper, not the calling test, and it needs the
        // function to return void.
        ASSERT_NE(it, labels.end()) << label;
        Tap(OnScreen(*Dialogs().buttons[size_t(it - labels.begin())]));
    }
    void PressEscape() {
        world->GetInput().PushKeyDown(engine::KeyCode::Escape);
        Frames(1);
        world->GetInput().PushKeyUp(engine::KeyCode::Escape);
        Frames(1);
    }
};

TEST_F(RatingFixture, TheRatingDialogComesAtDisplayLevelTwelveWithItsTexts) {
    // Level numbers count from zero, so 10 is display level 11 and 11 is display level 12, the
    // first one that asks.
    Win(10);
    EXPECT_FALSE(Dialogs().IsOpen()) << "display level 11 is too early";
    Reload();
    Win(11);
    ASSERT_TRUE(Dialogs().IsOpen());
    EXPECT_EQ(Dialogs().Current()->title, "Gribblet");
    EXPECT_EQ(Dialogs().Current()->message,
              "Enjoying our game? Please take a moment to rate it. Thanks for your feedback!");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Rate it", "No, thanks", "Later"}));
    EXPECT_TRUE(Dialogs().card->IsActiveSelf());
    EXPECT_EQ(Dialogs().title->text, "Gribblet");
    EXPECT_EQ(store.GetInt("rate12Shown"), 1);
}

// Whatever the player does at the level-12 step but rate, the level-32 step asks again; none
// of it leaves the results panel.
TEST_F(RatingFixture, AnyAnswerButRatingIsAskedAgainAtThirtyTwo) {
    struct Case {
        const char* way; // a button's label, "escape" or "outside"
        bool declined;
    };
    const Case cases[] = {{"Later", false}, {"No, thanks", true}, {"escape", false}, {"outside", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        Win(11);
        ASSERT_TRUE(Dialogs().IsOpen());
        const std::string way = c.way;
        if (way == "escape") PressEscape();
        else if (way == "outside") Tap({540, 60});
        else TapButton(way);
        Frames(60);
        EXPECT_FALSE(Dialogs().IsOpen());
        EXPECT_TRUE(Play().finalScreen->IsActiveSelf()) << "the results stay";
        // Only "No, thanks" writes these two keys, and it writes both at once. Even so, the
        // level-32 step still asks, as the second Win shows.
        EXPECT_EQ(store.HasKey("rateLevel12Shown"), c.declined);
        EXPECT_EQ(store.HasKey("rateLevel32Shown"), c.declined);
        EXPECT_FALSE(store.HasKey("rate32Shown"));
        Reload();
        Win(31);
        EXPECT_TRUE(Dialogs().IsOpen());
        EXPECT_EQ(store.GetInt("rate32Shown"), 1);
        // The next way needs an empty store, or the level-12 step would count as already shown.
        Fresh();
    }
}

TEST_F(RatingFixture, AfterRateItNoPromptComesAgain) {
    // The count runs on across tests, so only the increase is checked.
    const int opened = StorePage::OpenCount();
    Win(11);
    TapButton("Rate it");
    Frames(2);
    EXPECT_FALSE(Dialogs().IsOpen());
    EXPECT_EQ(StorePage::OpenCount(), opened + 1) << "rating opens the store page";
    // Rating at the first step marks the second as shown too, which is why it stays quiet at level
    // index 31.
    EXPECT_EQ(store.GetInt("rate32Shown"), 1);
    // Far past both steps and past the nudge's own count: nothing asks any more.
    store.SetInt("ratePrompt.events", 500);
    for (int level : {31, 40}) {
        SCOPED_TRACE(level);
        Reload();
        Win(level);
        EXPECT_FALSE(Dialogs().IsOpen());
    }
    EXPECT_FALSE(RatePrompt::MayPromptNow());
}

TEST_F(RatingFixture, TheNudgeCountsWinsAndPromptsByItsRule) {
    // Starting two short of the limit, the fail adds nothing, the first win leaves the count one
    // short and the second reaches it.
    store.SetInt("ratePrompt.events", RatePrompt::eventsBeforeFirstPrompt - 2);
    Fail(2);
    Frames(60);
    EXPECT_EQ(RatePrompt::EventsCounted(), RatePrompt::eventsBeforeFirstPrompt - 2) << "a fail is no event";
    EXPECT_FALSE(Dialogs().IsOpen());
    Reload();
    Win(2);
    EXPECT_FALSE(Dialogs().IsOpen()) << "one win short";
    Reload();
    Win(2);
    ASSERT_TRUE(Dialogs().IsOpen());
    EXPECT_EQ(Dialogs().Current()->title, "Rate Gribblet");
    EXPECT_EQ(Buttons(), (std::vector<std::string>{"Rate now", "No, thanks", "Later"}));
    TapButton("Later");
    // Records the number of events at the prompt, not a time; the next prompt is measured from it.
    EXPECT_EQ(store.GetInt("ratePrompt.lastPromptAt"), RatePrompt::eventsBeforeFirstPrompt);
    struct Step {
        int events;
        bool may;
    };
    const int first = RatePrompt::eventsBeforeFirstPrompt, gap = RatePrompt::eventsBetweenPrompts;
    // The gap counts from the last prompt and its end is included: one event short of first + gap
    // is still refused, first + gap is allowed.
    for (const Step& s : {Step{first + 1, false}, Step{first + gap - 1, false}, Step{first + gap, true}}) {
        store.SetInt("ratePrompt.events", s.events);
        EXPECT_EQ(RatePrompt::MayPromptNow(), s.may) << s.events;
    }
    // The count still stands at first + gap, where a prompt was just allowed, so the refusal can
    // only come from this answer.
    RatePrompt::Answered(RatePrompt::Answer::Never);
    EXPECT_FALSE(RatePrompt::MayPromptNow()) << "no, thanks is for ever";
}

TEST_F(RatingFixture, DialogsAskedTogetherComeOneAfterTheOther) {
    // One short of the limit, so this single win triggers the nudge as well as the level-12 step.
    store.SetInt("ratePrompt.events", RatePrompt::eventsBeforeFirstPrompt - 1);
    Win(11); // the nudge at the panel's opening, the level-12 step after the stars
    ASSERT_TRUE(Dialogs().IsOpen());
    EXPECT_EQ(Dialogs().Current()->title, "Rate Gribblet");
    TapButton("Later");
    // The second dialog was waiting behind the first and opens as soon as that one is answered.
    // Neither may replace or drop the other.
    ASSERT_TRUE(Dialogs().IsOpen());
    EXPECT_EQ(Dialogs().Current()->title, "Gribblet");
    TapButton("Later");
    EXPECT_FALSE(Dialogs().IsOpen());
}

// The skins button on the results wears its alert once for each higher skin that becomes
// affordable.
TEST_F(RatingFixture, TheSkinsAlertComesOncePerNewlyAffordableSkin) {
    struct Step {
        int coins;
        bool alert;
    };
    // 100 buys skin 1, 250 skin 3; back to nothing and up to 250 again tells nothing new.
    const Step steps[] = {{50, false}, {100, true}, {100, false}, {250, true}, {0, false}, {250, false}, {400, true}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.coins);
        if (Gameplay::Instance() == nullptr) Arrive();
        // Set before the level ends, because the panel picks the button's animation as it opens.
        MainManager::GetInstance()->coins = s.coins;
        FinalScreen& screen = Fail(3);
        const std::string shown(SkeletonOf(screen.birdButton)->Current(0).AnimationName());
        EXPECT_EQ(shown, s.alert ? "birds_appear_alert" : "birds_appear");
        // Not Fresh: each step relies on the store remembering which skins were already announced.
        // That is why the second 100 and the second 250 stay silent.
        Reload();
    }
}
