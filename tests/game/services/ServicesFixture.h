/*
 * Sets up the level scene with its services under test control. RecordingSystem stands between the
 * game and the platform: it notes opened pages and shared files and answers with a fixed locale
 * and time zone. ServicesFixture fills the global settings, installs that system and then builds
 * the scene, and takes it all down in the opposite direction.
 */
#pragma once
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "level/LevelFixture.h"
#include "engine/platform/SystemActions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/services/AdsManager.h"
#include "game/services/GDPR.h"
#include "game/services/HouseVideos.h"
#include "game/services/ServiceSettings.h"

// What the game asked of the system, and where the system says the player is.
struct RecordingSystem : engine::SystemActions {
    struct Share {
        std::string path, mimeType, text;
    };
    std::vector<std::string> urls;
    std::vector<Share> shares;
    // A United States player by default, for whom the by-region rule starts videos without asking
    // for consent.
    std::string locale = "en_US.UTF-8", zone = "America/New_York";

    bool OpenUrl(const std::string& url) override {
        urls.push_back(url);
        return true;
    }
    Shared ShareFile(const std::string& path, const std::string& mimeType, const std::string& text) override {
        shares.push_back({path, mimeType, text});
        return {true, "Photo saved to " + path};
    }
    std::string Locale() const override { return locale; }
    std::string TimeZone() const override { return zone; }
};

// The level scene with the program's services: house videos, consent by region, and a data
// folder of the test's own on disk.
struct ServicesFixture : LevelFixture {
    RecordingSystem system;
    std::filesystem::path data;

    void SetUp() override {
        // Process id and test name together give each test its own folder, even when several test
        // processes run at once.
        data = std::filesystem::temp_directory_path() /
               ("gribblet-services-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        game::ServiceSettings& s = game::ServiceSettings::Current();
        // The settings are global, so they are reset to their defaults first and nothing carries
        // over from an earlier test. They must be complete before LevelFixture::SetUp builds the
        // scene.
        s = game::ServiceSettings{};
        s.ads = game::AdsSource::House;
        s.consent = game::ConsentRule::ByRegion;
        s.dataFolder = data.string();
        s.storePage = "https://store.test/gribblet";
        s.privacyPolicy = "https://store.test/privacy";
        engine::InstallSystem(&system);
        LevelFixture::SetUp();
    }
    void TearDown() override {
        LevelFixture::TearDown();
        // The installed pointer refers to a member of this fixture, so it is cleared before the
        // fixture is destroyed, but after the scene that may still use it.
        engine::InstallSystem(nullptr);
        game::ServiceSettings::Current() = game::ServiceSettings{};
        std::filesystem::remove_all(data);
    }

    game::AdsManager& Ads() { return *game::AdsManager::GetInstance(); }
    game::HouseVideos& House() { return dynamic_cast<game::HouseVideos&>(*Ads().Provider()); }

    // Steps until the house video is ready to show (true), at most `seconds`.
    bool UntilVideoReady(float seconds = 4) {
        // Counts frames at 60 a second: the default 4 seconds allow 240 steps.
        for (int i = 0; i < int(seconds * 60) && !Ads().isVideoReady; ++i) Frames(1);
        return Ads().isVideoReady;
    }

    engine::Vec2 OnScreen(const engine::Node& node) {
        // The mean of the four corners is the middle of the rectangle, wherever its pivot lies.
        // The node needs a UiRect and a Canvas to belong to.
        const auto c = node.GetComponent<engine::UiRect>()->GetCanvasCorners();
        return engine::Canvas::Of(node)->CanvasToScreen((c[0] + c[1] + c[2] + c[3]) * 0.25f);
    }
    void TapNode(const engine::Node& node) { Tap(OnScreen(node)); }
};
