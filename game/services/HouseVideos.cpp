/*
 * Plays the game's own cards in place of network videos, with a timer standing in for the
 * download. Load starts the timer, Tick runs it down and marks a spot ready, and Show uses up that
 * readiness and plays a random card, so another Load is needed before the next. Results come back
 * through onRewarded or onShowFailed. The spot is built at the first show and reused.
 */
#include "game/services/HouseVideos.h"

#include <array>

#include "engine/core/Log.h"

namespace game {
namespace {
struct Skin {
    const char* name;
    const char* displayName;
};
// Birds worth a look in the shop.
constexpr std::array<Skin, 6> kSkins = {{{"parrot", "PARROT"},
                                          {"flamingo", "FLAMINGO"},
                                          {"peacock", "PEACOCK"},
                                          {"toucan", "TOUCAN"},
                                          {"pirate", "PIRATE"},
                                          {"king", "KING"}}};
} // namespace

// A spot still on screen would call back into a provider that is gone.
HouseVideos::~HouseVideos() {
    if (VideoSpot* s = spot.Get()) s->Close();
}

void HouseVideos::ValidateIntegration() { engine::Log::Info("House videos: our own spots, no network needed"); }

void HouseVideos::Init(const std::string& appKey) {
    engine::Log::Info("House videos ready to load (app key " + (appKey.empty() ? std::string("none") : appKey) + ")");
}

void HouseVideos::SetConsent(bool given) {
    engine::Log::Info(std::string("House videos: consent ") + (given ? "given" : "refused") +
                      "; our spots are the same for everyone");
}

void HouseVideos::Load() {
    // A call while a spot is ready, loading or on screen is dropped, not queued, so the caller
    // must ask again after the spot ends.
    if (loaded || loading || IsShowing()) return;
    loading = true;
    loadLeft = std::uniform_real_distribution<float>(1, 2)(random);
}

void HouseVideos::Tick(float seconds) {
    if (paused || !loading) return;
    // With a wait of 1.4 s and ticks of 0.5 s, loadLeft goes 0.9, 0.4, -0.1 and the spot is ready
    // on the third. Paused ticks don't count.
    loadLeft -= seconds;
    if (loadLeft > 0) return;
    loading = false;
    loaded = true;
}

void HouseVideos::Show() {
    // A second request while a spot plays joins it: its outcome goes to the newest caller.
    if (IsShowing()) return;
    if (!loaded) {
        if (onShowFailed) onShowFailed();
        return;
    }
    if (!spot) {
        engine::Node* parent = host.Get();
        if (parent == nullptr) {
            if (onShowFailed) onShowFailed();
            return;
        }
        spot = VideoSpot::Build(*parent);
    }
    loaded = false;
    ++shown;
    // onRewarded is read when this callback fires, not when the spot starts, so a handler set in
    // between gets the outcome.
    spot->Play(NextCard(), [this] {
        if (onRewarded) onRewarded();
    });
}

SpotCard HouseVideos::NextCard() {
    const int kind = std::uniform_int_distribution<int>(0, 2)(random);
    // The distribution includes both of its bounds, hence size() - 1.
    const Skin& skin = kSkins[std::uniform_int_distribution<size_t>(0, kSkins.size() - 1)(random)];
    const std::string dance = "dance" + std::to_string(std::uniform_int_distribution<int>(1, 5)(random));
    if (kind == 0) return {"FEEDING MODE", "Fire seeds to the hungry chicks, wave after wave!", "chick", dance, 0xFF9A3C};
    if (kind == 1) return {"FOOTBALL MODE", "Kick the ball and keep it up as long as you can!", "robin", dance, 0x7BCB3A};
    return {std::string("NEW BIRD: ") + skin.displayName, "Dress your bird up in the skins shop!", skin.name, dance,
            0x9B6BE8};
}

} // namespace game
