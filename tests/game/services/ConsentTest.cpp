/*
 * Checks when the player is asked for consent to videos and what the answer does. The locale and
 * time zone decide whether the question applies; where it does, the ads stay uninitialised until
 * an answer is saved, and a stored answer is passed on at the next launch without asking. The
 * tests set the system's locale or zone before Arrive, then work the dialog by taps.
 */
#include "ServicesFixture.h"
#include "engine/core/Log.h"
#include "game/services/ConsentDialog.h"
#include "game/services/ConsentRegion.h"

using namespace game;

TEST(ConsentRegionTest, TheLanguageOrTheTimeZoneNamesAPlaceWhereTheRulesApply) {
    // Either sign is enough: en_GB counts in New York, and Paris counts with en_US. A language
    // without a country, like "de", does not count, nor does every Europe/ zone: Moscow and
    // Istanbul are refused. The country is found behind a script, as in sr-Latn-SI, and before
    // endings such as .UTF-8@euro.
    const struct {
        const char* locale;
        const char* zone;
        bool applies;
    } cases[] = {
        {"de_DE.UTF-8", "", true},          {"fr-CH", "", true},
        {"en_GB", "America/New_York", true}, {"nb_NO.UTF-8@euro", "", true},
        {"sr-Latn-SI", "", true},           {"en_US.UTF-8", "Europe/Paris", true},
        {"", "Atlantic/Canary", true},      {"en_US.UTF-8", "America/New_York", false},
        {"ru_RU.UTF-8", "Europe/Moscow", false}, {"de", "Asia/Tokyo", false},
        {"", "", false},                    {"tr_TR", "Europe/Istanbul", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ConsentApplies(c.locale, c.zone), c.applies) << c.locale << " " << c.zone;
}

struct ConsentFixture : ServicesFixture {
    // A launch of the game: a fresh world over the same saved game.
    void Relaunch() {
        // The store is left alone, so answers saved earlier are still there for the new world.
        world.reset();
        world = std::make_unique<engine::World>();
        RegisterGameContent(*world);
        Arrive();
        Frames(5);
    }
    GDPR& Consent() { return *world->FindFirstComponent<GDPR>(); }
    ConsentDialog* Dialog() { return Consent().Dialog(); }
    // The dialog may not exist at all, so the pointer is tested before it is asked.
    bool DialogShown() { return Dialog() != nullptr && Dialog()->IsOpen(); }
};

TEST_F(ConsentFixture, AskedOnTheFirstLaunchWhereTheRulesApplyAndTheAnswerIsPassedLater) {
    system.locale = "it_IT.UTF-8";
    engine::LogCapture log;
    Arrive();
    Frames(5);
    ASSERT_TRUE(DialogShown());
    EXPECT_FALSE(Ads().IsInitialised()) << "no videos before the answer";
    EXPECT_EQ(Dialog()->toggleBack->region, "services/toggle_on") << "on unless turned off";
    TapNode(*Dialog()->privacyLink);
    EXPECT_EQ(system.urls, std::vector<std::string>{"https://store.test/privacy"});
    TapNode(*Dialog()->toggle);
    EXPECT_FALSE(Dialog()->toggleOn);
    TapNode(*Dialog()->saveButton);
    Frames(2);
    EXPECT_FALSE(DialogShown());
    // The default of -1 keeps a missing key from passing as an answer.
    EXPECT_EQ(store.GetInt("consentAds", -1), int(GDPR::Answer::No));
    EXPECT_TRUE(Ads().IsInitialised());
    EXPECT_TRUE(log.Contains("House videos: consent refused"));

    // The next launch passes the stored answer without asking.
    store.SetInt("consentAds", int(GDPR::Answer::Yes));
    engine::LogCapture again;
    Relaunch();
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(Ads().IsInitialised());
    EXPECT_TRUE(again.Contains("House videos: consent given"));
    EXPECT_TRUE(UntilVideoReady());
}

TEST_F(ConsentFixture, NeverAskedWhereTheRulesDoNotApply) {
    engine::LogCapture log;
    Arrive();
    Frames(5);
    EXPECT_FALSE(DialogShown());
    // Where the rules do not apply the dialog is not even created, let alone opened.
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(Ads().IsInitialised());
    EXPECT_FALSE(log.Contains("House videos: consent"));
    EXPECT_FALSE(store.HasKey("consentAds"));
    EXPECT_TRUE(UntilVideoReady());
}

TEST_F(ConsentFixture, ClosingWithoutAnAnswerLeavesVideosOffAndAsksAgainNextTime) {
    system.zone = "Europe/London";
    Arrive();
    Frames(5);
    ASSERT_TRUE(DialogShown());
    TapNode(*Dialog()->closeButton);
    // Three seconds give the videos time to start if closing had wrongly counted as an answer.
    Frames(3 * 60);
    EXPECT_FALSE(DialogShown());
    EXPECT_FALSE(Ads().IsInitialised());
    EXPECT_FALSE(Ads().isVideoReady);
    EXPECT_FALSE(store.HasKey("consentAds"));
    Relaunch();
    EXPECT_TRUE(DialogShown());
}
