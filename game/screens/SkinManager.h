#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "game/frame/BaseGameManager.h"

namespace game {

// Which skins are unlocked, which one is worn, and how many videos each video skin still needs.
class SkinManager : public engine::Behaviour<SkinManager>, public BaseGameManager<SkinManager> {
public:
    static constexpr const char* className = "SkinManager";

    enum class WeaponType : int32_t { WT_Beak = 0, WT_Rifle = 1, WT_Pistol = 2, WT_ShotGun = 3, WT_Knife = 4 };

    std::vector<std::string> animationNames; // skin names in the bird's rig; set with the template
    std::vector<int32_t> prices;
    int32_t currentSkin = 0;
    std::vector<bool> skinsUnlocked;
    static inline int32_t skinsCount = 22;
    static constexpr int32_t skinFor1Video = 2;
    static constexpr int32_t skinFor3Video = 12;
    static constexpr int32_t skinFor5Video = 4;
    static constexpr int32_t skinFor3_1Video = 14;
    int32_t watchesLeftFor1Video = 1;
    int32_t watchesLeftFor3Video = 3;
    int32_t watchesLeftFor5Video = 5;
    int32_t watchesLeftFor3_1Video = 3;
    WeaponType weaponType = WeaponType::WT_Beak;

    void Awake() override { LoadFromSaves(); }
    void LoadFromSaves();

    WeaponType GetWeaponType(int32_t skinNumber) const;
    WeaponType GetCurrentWeaponType() const { return weaponType; }
    std::string GetAnimationName(int32_t skinNumber) const;
    int32_t GetCurrentSkin() const { return currentSkin; }
    std::string GetCurrentSkinName() const { return GetAnimationName(currentSkin); }
    bool IsSkinUnlocked(int32_t n) const;
    void UnlockSkin(int32_t n);
    void SetCurrentSkin(int32_t n);
    int32_t GetSkinPrice(int32_t n) const;
    int32_t GetUnlockedSkinsAmount() const;
    bool CanBuyBird() const;
    bool CanBuyNewBird();
    int32_t GetVideosLeftForVideoSkin(int32_t n) const;
    void VideoWatchedForVideoSkin(int32_t n);
    int32_t GetRandomUnlockedSkin() const;

    static bool IsVideoSkin(int32_t n) { return n == 2 || n == 4 || n == 12 || n == 14; }

private:
    bool InRange(int32_t n) const { return n >= 0 && n < skinsCount; }
    int32_t HighestAffordableLocked() const;
};

// The skins as the shop sells them: names of the bird rig's skins and their prices.
void FillDefaultSkins(SkinManager& manager);

} // namespace game
