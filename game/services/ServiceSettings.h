#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/store/PrefsStore.h"

namespace game {

// Where rewarded videos come from: our house spots, none ever ready, or every show failing.
enum class AdsSource { House, None, Fail };
// Whether the data-protection consent is asked: by where the system says the player is,
// or always, or never.
enum class ConsentRule { ByRegion, Always, Never };

// The services' settings: shipped in content/services.json, read by the program at start;
// the runner's options may change them before the launch scene.
struct ServiceSettings {
    // Empty: no video provider at all (a world built without the program, as in tests).
    std::optional<AdsSource> ads;
    ConsentRule consent = ConsentRule::ByRegion;
    std::string storePage;
    std::string privacyPolicy;
    std::string appKey;
    // The persistent data folder (photos, screenshots, the local game services); empty keeps
    // the services' own stores in memory and files in the working folder.
    std::string dataFolder;
    // Opens a small store of our own by name (desktop: a file in the data folder).
    std::function<std::unique_ptr<engine::PrefsStore>(const std::string& name)> openStore;

    static ServiceSettings& Current();

    // Reads the JSON file over `into`; a bad file or field is logged and left at its value.
    static bool Load(const std::string& path, ServiceSettings& into);
    static std::optional<AdsSource> ParseAds(std::string_view text);
    static std::optional<ConsentRule> ParseConsent(std::string_view text);
};

// A store of the services' own: through `openStore` when set, else a file in the data folder
// (in memory when there is none).
std::unique_ptr<engine::PrefsStore> OpenServiceStore(const std::string& name);

// `file` in the data folder.
std::string DataFile(const std::string& file);

// Opens the store page or the privacy policy in the system's browser.
void OpenStorePage();
void OpenPrivacyPolicy();

} // namespace game
