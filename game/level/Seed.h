/*
 * Holds a seed's optional parts, its type and state, and the handles of its two timed sequences.
 * Type and state together decide the look, so code that writes them directly has to call
 * UpdateVisual afterwards. The virtual methods let a derived seed replace its look, hit test, worm
 * and hull behaviour, while eating, shooting and converting are fixed here and call those
 * virtuals.
 */
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/ParticlePlayer.h"
#include "engine/scene/ShapeRenderer.h"
#include "engine/scene/SkeletonPlayer.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/level/Sound.h"

namespace game {

class Level;

// One target on a fruit: its look for type and state, its sounds, its regrowth and its worm.
class Seed : public engine::Behaviour<Seed> {
public:
    // The name tables in the source file follow the order of these two enums.
    enum class SeedType : int32_t { Good, Bad, Bomb, Laser, Respawn, Color, UFO, Freeze, Fire };
    enum class SeedState : int32_t { Default, Eaten, Worm, Respawn, Hull };

    // Parts of the template; any of them may be absent.
    engine::Ref<engine::Node> good;
    engine::Ref<engine::Node> eatenGood; // its skeleton, when it has one, plays the regrowth
    engine::Ref<engine::Node> eatenGoodMiddle;
    engine::Ref<engine::Node> bad, eatenBad, eatenBadMiddle;
    engine::Ref<engine::Node> goodPivot;
    engine::Ref<engine::SpriteRenderer> background;
    engine::Ref<engine::Node> detonator, bomb;
    // Animated parts: a skeleton on the part's object once its rig is in.
    engine::Ref<engine::Node> laser, color;
    engine::Ref<engine::Node> freeze, fire;
    engine::Ref<engine::Node> explosion;
    engine::Ref<engine::ParticlePlayer> pshik;
    SoundRef chvak, boom, laserSound;
    engine::Ref<engine::Node> worm;
    engine::Ref<engine::ParticlePlayer> wormPshik;
    SoundRef wormChvak;
    std::vector<SoundRef> wormHelloSounds; // plain, gold
    // Whether mesh is set decides between the mesh look and the sprite look, and also how the hit
    // test measures.
    engine::Ref<engine::MeshRenderer> mesh, meshBad, meshEaten, meshColor;
    // Empty once TakeUFO has handed it over.
    engine::Ref<engine::Node> UFO;
    engine::Ref<engine::LineRenderer> lineRend;
    engine::Ref<engine::Node> viemka;
    engine::Ref<engine::Node> tutorArrow;

    // Kept so that a regrowth or worm can be stopped when something else takes over the seed.
    engine::SequenceHandle respawnSequence;
    engine::SequenceHandle wormSequence;
    bool isGold = false;
    // Suppresses the eaten sprites of Bomb, Laser, Color, Freeze and Fire seeds; Good and Bad
    // ignore it.
    bool notResp = false;
    float meshSize = 1;
    // Chooses between the eaten sprites and their Middle variants.
    bool isOnTopRadius = true;
    SeedType seedType = SeedType::Good;
    SeedState seedState = SeedState::Default;
    // 5 for a gold worm, 1 for a plain one; set when a visit starts.
    int32_t wormSize = 1;

    static constexpr float regrowthLength = 5.83333f; // seconds of the regrowth animation at speed 1
    static constexpr float wormShowTime = 4.0f;
    // Used twice per visit: for the open hole before the worm appears and for its hiding.
    static constexpr float wormHoleTime = 0.333f;

    virtual void InitType(SeedType type);
    virtual void UpdateVisual();
    virtual engine::Node* TakeSeed();
    virtual float HowIsPointIn(engine::Vec3 point) const;
    // Reach before the node's scale is applied; not used when the seed has a mesh.
    virtual float GetRadius() const { return 0.2f; }
    virtual void WormGetOut();
    virtual bool IsOpened() const { return true; }
    virtual void KickHull() {}
    virtual void Explode() {}

    void ConvertIn();
    void ConvertOut();
    void WasEaten();
    void WasShoot();
    void StopRespawn();
    void WormEaten();
    engine::Node* TakeUFO();

    void SetLayer(int layer);
    void SetMeshPos(engine::MeshRenderer* m, const std::array<engine::Vec2, 4>& positions);
    void SetLinePositions(const std::array<engine::Vec2, 4>& positions, const std::array<engine::Vec2, 4>& overlay);
    void SetColorGood(engine::Color c);
    void SetColorBad(engine::Color c);
    void SetLocalPosRot(engine::Vec3 pos, float rot);

    // Color is not included, so a shot does not eat such a seed.
    bool IsGoodKind() const { return seedType == SeedType::Good || seedType == SeedType::Respawn; }

protected:
    engine::Task Respawn(float t);
    engine::Task WormSequence();

private:
    void HideAll();
    void ShowRegrowth(bool visible);
    engine::Task HideWhenPlayed(engine::Ref<engine::Node> part, engine::TrackEntry entry);
    void ShowEatenLook(bool spriteVariants);
    void EndWorm();
    engine::Node* PartForType() const;
};

const char* SeedTypeName(Seed::SeedType type);
const char* SeedStateName(Seed::SeedState state);

} // namespace game
