/*
 * Keeps skin ownership, the worn skin and the video counters in memory and writes each change
 * straight to the store. LoadFromSaves must run before the rest, since it sizes the lists and
 * fills them from the saved keys; names have to be in place by then, because the weapon is derived
 * from the name. The shop reads prices, locks and counters here, then calls UnlockSkin,
 * SetCurrentSkin or VideoWatchedForVideoSkin to change them.
 */
#include "game/screens/SkinManager.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/frame/GameStore.h"
#include "game/frame/MainManager.h"

namespace game {
namespace {
std::string UnlockKey(int32_t n) { return "skinUnlocked" + std::to_string(n); }

int32_t ReadInt(const char* key, int32_t fallback) {
    engine::PrefsStore& store = Store();
    return store.HasKey(key) ? store.GetInt(key) : fallback;
}

// Without a MainManager the player counts as having no coins, so only skins priced 0 look
// affordable.
int32_t Coins() {
    const MainManager* main = MainManager::GetInstance();
    return main != nullptr ? main->GetCoins() : 0;
}
} // namespace

// The index in both lists is the skin id, so an entry inserted in the middle would shift saved
// unlocks onto other skins.
void FillDefaultSkins(SkinManager& manager) {
    // Skin names follow content/skins.json (ids 0..21); the four "army_" skins carry weapons.
    manager.animationNames = {"chick",    "robin",   "bluejay",  "parrot",      "flamingo",     "penguin",
                              "owl",      "crow",    "peacock",  "duck",        "toucan",       "cardinal",
                              "rooster",  "snowy",   "punk",     "pirate",      "ninja",        "king",
                              "army_chick", "army_chicken", "army_darade", "army_seagull"};
    // Video skins (2, 4, 12, 14) are never sold; 12 still has a price, which the affordability
    // checks read. Skin 18 comes free.
    manager.prices = {0,    100, 0,    250, 0,    400,  500,  600, 800,  1000, 1200,
                      1500, 1600, 1800, 0,  2000, 2500, 3000, 0,   3500, 4000, 5000};
}

void SkinManager::LoadFromSaves() {
    // Lists that are too short are padded with empty names and zero prices; longer ones are left
    // alone.
    if (animationNames.size() < size_t(skinsCount)) animationNames.resize(size_t(skinsCount));
    if (prices.size() < size_t(skinsCount)) prices.resize(size_t(skinsCount), 0);
    currentSkin = ReadInt("currentSkin", 0);
    if (!InRange(currentSkin)) {
        // A worn skin that does not exist would leave the bird without a look.
        engine::Log::Warning("stored key 'currentSkin': no skin " + std::to_string(currentSkin) + "; wearing skin 0");
        currentSkin = 0;
    }
    weaponType = GetWeaponType(currentSkin);
    skinsUnlocked.assign(size_t(skinsCount), false);
    skinsUnlocked[0] = true;
    for (int32_t n = 1; n < skinsCount; ++n) {
        // Skin 18 is unlocked whatever the store says. For the others only a stored 1 counts.
        skinsUnlocked[size_t(n)] = n == 18 || ReadInt(UnlockKey(n).c_str(), 0) == 1;
    }
    watchesLeftFor1Video = ReadInt("watchesLeftFor1Video", 1);
    watchesLeftFor3Video = ReadInt("watchesLeftFor3Video", 3);
    watchesLeftFor5Video = ReadInt("watchesLeftFor5Video", 5);
    watchesLeftFor3_1Video = ReadInt("watchesLeftFor3_1Video", 3);
}

SkinManager::WeaponType SkinManager::GetWeaponType(int32_t skinNumber) const {
    // An id out of range gives an empty name, which matches no weapon and falls through to the
    // beak.
    const std::string name = GetAnimationName(skinNumber);
    if (name == "army_chick") return WeaponType::WT_Rifle;
    if (name == "army_chicken") return WeaponType::WT_Knife;
    if (name == "army_darade") return WeaponType::WT_ShotGun;
    if (name == "army_seagull") return WeaponType::WT_Pistol;
    return WeaponType::WT_Beak;
}

std::string SkinManager::GetAnimationName(int32_t skinNumber) const {
    return InRange(skinNumber) && size_t(skinNumber) < animationNames.size() ? animationNames[size_t(skinNumber)]
                                                                             : std::string();
}

bool SkinManager::IsSkinUnlocked(int32_t n) const {
    return InRange(n) && size_t(n) < skinsUnlocked.size() && skinsUnlocked[size_t(n)];
}

void SkinManager::UnlockSkin(int32_t n) {
    if (!InRange(n)) return;
    skinsUnlocked[size_t(n)] = true;
    // Rewrites the whole set of keys, not just the new one. Skin 0 has no key because loading
    // always unlocks it.
    for (int32_t k = 1; k < skinsCount; ++k) Store().SetInt(UnlockKey(k), skinsUnlocked[size_t(k)] ? 1 : 0);
    Store().Save();
}

// Ownership is not checked here; the caller has to make sure the skin is unlocked.
void SkinManager::SetCurrentSkin(int32_t n) {
    if (!InRange(n)) return;
    currentSkin = n;
    weaponType = GetWeaponType(n);
    Store().SetInt("currentSkin", n);
    Store().Save();
}

int32_t SkinManager::GetSkinPrice(int32_t n) const {
    return InRange(n) && size_t(n) < prices.size() ? prices[size_t(n)] : 0;
}

int32_t SkinManager::GetUnlockedSkinsAmount() const {
    int32_t count = 0;
    for (bool unlocked : skinsUnlocked) count += unlocked ? 1 : 0;
    return count;
}

bool SkinManager::CanBuyBird() const { return HighestAffordableLocked() > 0; }

int32_t SkinManager::HighestAffordableLocked() const {
    const int32_t coins = Coins();
    // Runs from the top id down, so the first hit is the highest id. With 450 coins and only skins
    // 0 and 18 owned, it passes everything dearer and returns 5, priced 400.
    for (int32_t i = skinsCount - 1; i > 0; --i) {
        if (i == 2 || i == 4 || i == 14) continue;
        if (!IsSkinUnlocked(i) && GetSkinPrice(i) <= coins) return i;
    }
    return 0; // skin 0 is always owned, so 0 means none
}

// Reports each new high only once. If 3 is stored and skin 5 is now affordable, it stores 5 and
// returns true; the next call finds 5 again and returns false. The stored id never goes down, even
// after the coins are spent.
bool SkinManager::CanBuyNewBird() {
    const int32_t told = ReadInt("couldBuyEver", 0);
    const int32_t highest = HighestAffordableLocked();
    if (highest <= told) return false;
    Store().SetInt("couldBuyEver", highest);
    Store().Save();
    return true;
}

int32_t SkinManager::GetVideosLeftForVideoSkin(int32_t n) const {
    switch (n) {
    case skinFor1Video: return watchesLeftFor1Video;
    case skinFor3Video: return watchesLeftFor3Video;
    case skinFor5Video: return watchesLeftFor5Video;
    case skinFor3_1Video: return watchesLeftFor3_1Video;
    default: return -1;
    }
}

void SkinManager::VideoWatchedForVideoSkin(int32_t n) {
    int32_t* counter = nullptr;
    const char* key = nullptr;
    // Counter and key are picked together, so the value in memory and the one saved stay the same.
    switch (n) {
    case skinFor1Video: counter = &watchesLeftFor1Video, key = "watchesLeftFor1Video"; break;
    case skinFor3Video: counter = &watchesLeftFor3Video, key = "watchesLeftFor3Video"; break;
    case skinFor5Video: counter = &watchesLeftFor5Video, key = "watchesLeftFor5Video"; break;
    case skinFor3_1Video: counter = &watchesLeftFor3_1Video, key = "watchesLeftFor3_1Video"; break;
    default: return;
    }
    --*counter;
    Store().SetInt(key, *counter);
    Store().Save();
    // Skin 12 starts at 3 and goes to 2, 1 and 0; the third video unlocks it.
    if (*counter <= 0) UnlockSkin(n);
}

int32_t SkinManager::GetRandomUnlockedSkin() const {
    // Collecting the owned ids first lets a single draw suffice. The list is empty only before
    // loading, and then skin 0 stands in.
    std::vector<int32_t> unlocked;
    for (int32_t n = 0; n < skinsCount; ++n) {
        if (IsSkinUnlocked(n)) unlocked.push_back(n);
    }
    if (unlocked.empty()) return 0;
    return unlocked[size_t(engine::Random::Range(0, int(unlocked.size())))];
}

} // namespace game
