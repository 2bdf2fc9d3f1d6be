/*
 * Checks how service settings are read from JSON: the shipped file must load without a log line,
 * while a bad file must fail, name itself and the problem in the log, and keep whatever fields
 * could still be read.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "game/services/ServiceSettings.h"

using namespace game;

TEST(ServiceSettingsTest, TheShippedSettingsReadCleanly) {
    ServiceSettings settings;
    engine::LogCapture log;
    ASSERT_TRUE(ServiceSettings::Load(std::string(GRIBBLET_SOURCE_DIR) + "/content/services/services.json", settings));
    EXPECT_EQ(settings.ads, AdsSource::House);
    EXPECT_EQ(settings.consent, ConsentRule::ByRegion);
    EXPECT_EQ(settings.appKey.size(), 9u);
    EXPECT_FALSE(settings.storePage.empty());
    EXPECT_FALSE(settings.privacyPolicy.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(ServiceSettingsTest, ABadFieldIsNamedAndTheRestStillApplies) {
    // The process id in the name keeps test processes running at the same time off each other's
    // file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("gribblet-settings-" + std::to_string(getpid()) + ".json");
    const struct {
        const char* text;
        const char* named; // in the log line
    } cases[] = {
        {R"({"ads": "sometimes", "consent": "never", "storePage": "https://s.test/"})", "field \"ads\""},
        {R"({"ads": "fail", "consent": 3, "storePage": "https://s.test/"})", "field \"consent\""},
        {R"({"ads": "fail", "consent": "never", "storePage": "https://s.test/",)", "not a JSON object"},
    };
    for (const auto& c : cases) {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Load opens the file.
        std::ofstream(file) << c.text;
        ServiceSettings settings;
        engine::LogCapture log;
        EXPECT_FALSE(ServiceSettings::Load(file.string(), settings)) << c.text;
        EXPECT_TRUE(log.Contains(file.string())) << c.text;
        EXPECT_TRUE(log.Contains(c.named)) << c.text;
        // A bad field costs just that field, so storePage still arrives. Text that doesn't parse
        // as an object yields no fields at all, and storePage stays empty.
        const bool parsed = std::string(c.named) != "not a JSON object";
        EXPECT_EQ(settings.storePage, parsed ? "https://s.test/" : "") << c.text;
    }
    std::filesystem::remove(file);
    ServiceSettings untouched;
    EXPECT_FALSE(ServiceSettings::Load(file.string(), untouched)) << "a missing file";
    EXPECT_FALSE(untouched.ads.has_value());
}
