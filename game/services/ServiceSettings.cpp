/*
 * Holds the one set of service settings, fills it from a JSON file and answers questions that
 * depend on it: where data files go, which store to open and which addresses to show. Load writes
 * into whatever object it is given, while the helpers further down read the shared one from
 * Current. Settings should therefore be complete before the first store is opened, since a store's
 * kind and place are chosen at that moment.
 */
#include "game/services/ServiceSettings.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/SystemActions.h"
#include "engine/store/FileStore.h"
#include "engine/store/MemoryStore.h"

namespace game {

// Created on the first call and returned by reference, so a change made through it is seen by
// later readers.
ServiceSettings& ServiceSettings::Current() {
    static ServiceSettings settings;
    return settings;
}

// The match is exact and case-sensitive: "house" is accepted, "House" gives nothing.
std::optional<AdsSource> ServiceSettings::ParseAds(std::string_view text) {
    if (text == "house") return AdsSource::House;
    if (text == "none") return AdsSource::None;
    if (text == "fail") return AdsSource::Fail;
    return std::nullopt;
}

std::optional<ConsentRule> ServiceSettings::ParseConsent(std::string_view text) {
    if (text == "region") return ConsentRule::ByRegion;
    if (text == "always") return ConsentRule::Always;
    if (text == "never") return ConsentRule::Never;
    return std::nullopt;
}

// Fields are applied one by one, so good ones take effect even when another is bad and the result
// is false. An unreadable file or malformed JSON changes nothing.
bool ServiceSettings::Load(const std::string& path, ServiceSettings& into) {
    std::ifstream file(path);
    if (!file) {
        engine::Log::Warning(path + ": cannot be read; the services keep their defaults");
        return false;
    }
    std::stringstream text;
    text << file.rdbuf();
    // The last argument turns exceptions off; a syntax error comes back as a discarded value,
    // tested next.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        engine::Log::Warning(path + ": not a JSON object; the services keep their defaults");
        return false;
    }
    bool ok = true;
    auto textOf = [&](const char* field, auto apply) {
        // A missing field is no error: it keeps its value and leaves the result true.
        if (!json.contains(field)) return;
        if (!json[field].is_string() || !apply(json[field].get<std::string>())) {
            engine::Log::Warning(path + ": field \"" + field + "\" has a value that is not understood");
            ok = false;
        }
    };
    textOf("ads", [&](const std::string& v) {
        const auto source = ParseAds(v);
        if (source) into.ads = *source;
        return source.has_value();
    });
    textOf("consent", [&](const std::string& v) {
        const auto rule = ParseConsent(v);
        if (rule) into.consent = *rule;
        return rule.has_value();
    });
    // The comma expression assigns and then yields true, so any string is accepted, even an empty
    // one.
    textOf("storePage", [&](const std::string& v) { return into.storePage = v, true; });
    textOf("privacyPolicy", [&](const std::string& v) { return into.privacyPolicy = v, true; });
    textOf("appKey", [&](const std::string& v) { return into.appKey = v, true; });
    return ok;
}

// The order decides: a custom opener wins even without a data folder, then an empty folder means
// memory only, so the contents are not kept after the run. With the folder "data", the name
// "scores" opens "data/scores.dat".
std::unique_ptr<engine::PrefsStore> OpenServiceStore(const std::string& name) {
    const ServiceSettings& settings = ServiceSettings::Current();
    if (settings.openStore) return settings.openStore(name);
    if (settings.dataFolder.empty()) return std::make_unique<engine::MemoryStore>();
    return std::make_unique<engine::FileStore>(DataFile(name + ".dat"));
}

std::string DataFile(const std::string& file) {
    const std::string& folder = ServiceSettings::Current().dataFolder;
    // An empty folder becomes ".", since a bare "/" prefix would point at the root of the file
    // system.
    return (folder.empty() ? std::string(".") : folder) + "/" + file;
}

namespace {
void OpenAddress(const std::string& url, const char* what) {
    // An empty address is logged and never passed to the system.
    if (url.empty()) {
        engine::Log::Warning(std::string("No address for the ") + what + " in the settings");
        return;
    }
    engine::System().OpenUrl(url);
}
} // namespace

void OpenStorePage() { OpenAddress(ServiceSettings::Current().storePage, "store page"); }
void OpenPrivacyPolicy() { OpenAddress(ServiceSettings::Current().privacyPolicy, "privacy policy"); }

} // namespace game
