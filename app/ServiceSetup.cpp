/*
 * Fills the shared service settings in layers, later ones winning: the house ads default, the JSON
 * file, then the command line.
 */
#include "app/ServiceSetup.h"

#include "engine/scene/Content.h"
#include "game/services/ServiceSettings.h"

namespace app {

void SetUpServices(const RunnerOptions& options, const std::string& dataFolder) {
    game::ServiceSettings& settings = game::ServiceSettings::Current();
    settings.ads = game::AdsSource::House;
    game::ServiceSettings::Load(engine::Content::Path("services/services.json"), settings);
    // Text that does not parse yields no value, which keeps the setting from the layers before.
    if (const auto ads = game::ServiceSettings::ParseAds(options.ads)) settings.ads = *ads;
    if (const auto consent = game::ServiceSettings::ParseConsent(options.consent)) settings.consent = *consent;
    settings.dataFolder = dataFolder;
}

} // namespace app
