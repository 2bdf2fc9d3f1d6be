/*
 * Runs one seed through being eaten, shot, regrown, converted or taken away, and through the
 * visits of its worm. Methods change seedType and seedState, and UpdateVisual then rebuilds the
 * look from that pair, hiding parts first and showing the ones that apply. Regrowth and worm are
 * timed sequences that write the same state, so methods that overrule one of them stop its handle
 * first. Looks come either from meshes or from sprites, depending on whether the seed has a mesh.
 */
#include "game/level/Seed.h"

#include <cmath>
#include <limits>

#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "game/frame/MainManager.h"
#include "game/level/Gameplay.h"
#include "game/level/Level.h"
#include "game/level/Parts.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;

// Without a Gameplay this is 0, which also passes the "level 3 or lower" tests for the arrow.
int32_t CurrentLevelNumber() {
    Gameplay* gameplay = Gameplay::Instance();
    return gameplay != nullptr ? gameplay->GetLevelNumber() : 0;
}

template <class C>
void ShowPart(const engine::Ref<C>& part) {
    Show(part, true);
}
} // namespace

const char* SeedTypeName(Seed::SeedType type) {
    // Same order as SeedType.
    static const char* const names[] = {"Good", "Bad", "Bomb", "Laser", "Respawn", "Color", "UFO", "Freeze", "Fire"};
    const auto i = size_t(type);
    return i < std::size(names) ? names[i] : "?";
}

const char* SeedStateName(Seed::SeedState state) {
    static const char* const names[] = {"Default", "Eaten", "Worm", "Respawn", "Hull"};
    const auto i = size_t(state);
    return i < std::size(names) ? names[i] : "?";
}

void Seed::InitType(SeedType type) {
    seedType = type;
    // A seed with a line renderer keeps its current look here; it changes at the next
    // UpdateVisual.
    if (!lineRend) UpdateVisual();
}

// Acts only on a skeleton below eatenGood. One on eatenGood itself is shown and hidden with that
// node.
void Seed::ShowRegrowth(bool visible) {
    engine::SkeletonPlayer* regrowth = SkeletonOf(eatenGood);
    if (regrowth != nullptr && regrowth->GetNode() != eatenGood.Get()) regrowth->GetNode()->SetActive(visible);
}

// Leaves UFO, viemka, tutorArrow, explosion and the line's visibility alone, so the callers have
// to handle those themselves.
void Seed::HideAll() {
    for (const auto* part : {&good, &eatenGood, &bad, &eatenBad, &eatenGoodMiddle, &eatenBadMiddle, &detonator, &bomb,
                             &freeze, &fire}) {
        Show(*part, false);
    }
    Show(worm, false);
    Show(laser, false);
    Show(color, false);
    if (engine::LineRenderer* line = lineRend.Get()) {
        const Level* level = GetNode()->GetComponentInParent<Level>();
        const float radius = level != nullptr ? level->radius : 0;
        // With a level radius of 1.6 the line ends at y = -2.08; without a Level above, both
        // points coincide.
        line->points = {{0, 0}, {0, -1.3f * radius}};
    }
    if (mesh) {
        Show(meshColor, false);
        Show(mesh, false);
        Show(meshEaten, false);
        Show(meshBad, false);
    }
}

// A mesh seed uses its overlay whatever the flag says. A sprite seed shows exactly one of two
// variants, chosen by isOnTopRadius.
void Seed::ShowEatenLook(bool spriteVariants) {
    if (mesh) {
        Show(meshEaten, true);
        Show(viemka, false);
        return;
    }
    if (!spriteVariants) return;
    Show(eatenGood, isOnTopRadius);
    Show(eatenGoodMiddle, !isOnTopRadius);
}

// The state Worm is neither eaten nor intact: a redraw during a worm's visit hides the worm and,
// for most types, the seed's own look too.
void Seed::UpdateVisual() {
    HideAll();
    const bool eaten = seedState == State::Eaten;
    const bool intact = seedState == State::Default;
    switch (seedType) {
    case Type::Good:
        if (intact) mesh ? ShowPart(mesh) : ShowPart(good);
        if (eaten) ShowEatenLook(true);
        break;
    case Type::Bad:
        if (intact) mesh ? ShowPart(meshBad) : ShowPart(bad);
        if (eaten && mesh) {
            Show(mesh, false);
            Show(viemka, false);
        } else if (eaten) {
            Show(eatenBad, isOnTopRadius);
            Show(eatenBadMiddle, !isOnTopRadius);
        }
        break;
    case Type::Bomb:
        if (intact) {
            ShowPart(detonator);
            ShowPart(bomb);
            ShowPart(mesh);
            if (CurrentLevelNumber() <= 3) Show(tutorArrow, true);
        } else if (eaten) {
            // notResp leaves out the eaten sprites, while the mesh overlay below is shown
            // regardless.
            if (!notResp) {
                Show(eatenGood, isOnTopRadius);
                Show(eatenGoodMiddle, !isOnTopRadius);
            }
            if (mesh) ShowPart(meshEaten);
            Show(lineRend, false);
            if (CurrentLevelNumber() <= 3) Show(tutorArrow, false);
        }
        break;
    case Type::Laser:
    case Type::Freeze:
    case Type::Fire:
        if (intact) {
            if (seedType == Type::Laser) ShowPart(laser);
            if (seedType == Type::Freeze) ShowPart(freeze);
            if (seedType == Type::Fire) ShowPart(fire);
        }
        if (eaten && !notResp) ShowPart(eatenGood);
        break;
    case Type::Respawn:
        if (intact) ShowPart(good);
        // In the state Eaten this type shows no part at all, which StopRespawn relies on.
        if (seedState == State::Respawn) ShowPart(eatenGood);
        break;
    case Type::Color:
        if (intact) mesh ? ShowPart(meshColor) : ShowPart(color);
        if (eaten) ShowEatenLook(!notResp);
        break;
    case Type::UFO:
        if (eaten) {
            // HideAll does not cover the UFO, so it is hidden here.
            Show(UFO, false);
            Show(lineRend, false);
            Show(viemka, false);
        } else {
            ShowPart(UFO);
        }
        break;
    }
    // Bomb and UFO have already hidden their line above; a Respawn seed keeps it because it can
    // grow back.
    if (eaten && seedType != Type::Bomb && seedType != Type::Respawn && seedType != Type::UFO) Show(lineRend, false);
    ShowRegrowth(seedType == Type::Respawn && seedState == State::Respawn);
}

// Distance as a share of the seed's reach: 0 at the centre, 1 at the edge. With scale 0.5 and
// radius 0.2 the reach is 0.1, so a point 0.05 away gives 0.5.
float Seed::HowIsPointIn(engine::Vec3 point) const {
    const engine::Node& node = Owner();
    const float d = engine::Vec2::Distance(node.GetPosition().XY(), point.XY());
    const float reach = mesh ? meshSize : std::fabs(node.GetLossyScale().x) * GetRadius();
    // A seed without size gives infinity instead of a division by zero, so no point counts as
    // inside.
    if (reach <= 0) return std::numeric_limits<float>::infinity();
    return d / reach;
}

// Sets the state and starts the effects for a bite. Types that leave the switch with break are
// redrawn at the end; a Respawn seed redraws itself halfway and returns.
void Seed::WasEaten() {
    switch (seedType) {
    case Type::Good:
    case Type::Color:
        seedState = State::Eaten;
        PlayParticles(pshik);
        PlaySound(chvak);
        break;
    case Type::Bad:
        seedState = State::Eaten;
        PlaySound(chvak);
        break;
    case Type::Bomb:
        seedState = State::Eaten;
        Show(explosion, true);
        // The explosion is switched on before its animation starts, and the sequence switches it
        // off again when that animation is over.
        StartSequence(HideWhenPlayed(explosion, PlayAnimation(explosion, 0, "explode", false)));
        PlaySound(boom);
        break;
    case Type::Laser:
        seedState = State::Eaten;
        PlaySound(laserSound);
        break;
    case Type::Respawn: {
        // A bite during regrowth must not restart the timer.
        if (seedState == State::Respawn) break;
        PlayParticles(pshik);
        PlaySound(chvak);
        const Level* level = GetNode()->GetComponentInParent<Level>();
        float t = 0;
        if (level != nullptr) {
            // A fruit and bird that stand still never pass each other: the seed stays eaten.
            const float passing = std::fabs(level->henSpeed) + std::fabs(level->speed);
            // Adds both speeds as if fruit and bird turn against each other. With speeds 40 and
            // -20 and 1.8 turns this is 648 / 60 = 10.8 s.
            t = passing > 0 ? level->turnsToRespawn * 360.0f / passing : std::numeric_limits<float>::infinity();
        }
        StopSequence(respawnSequence);
        // Respawn sets the state before its first wait, and the redraw below needs that state to
        // show the regrowth part.
        respawnSequence = StartSequence(Respawn(t));
        UpdateVisual(); // shows the regrowth part, so its skeleton is awake to play
        RestartSkeleton(eatenGood);
        engine::TrackEntry entry = PlayAnimation(eatenGood, 0, "respawn", false);
        // Stretches the animation over the wait: 5.83333 / 10.8 is about 0.54 of normal speed. The
        // test keeps 0 out of the division.
        if (t > 0 && std::isfinite(t)) entry.SetTimeScale(regrowthLength / t);
        return;
    }
    case Type::UFO:
    case Type::Freeze:
    case Type::Fire: seedState = State::Eaten; break;
    }
    UpdateVisual();
}

// Parameters are taken by value because the coroutine lives on after the caller has returned; a
// reference could dangle after the first wait.
engine::Task Seed::HideWhenPlayed(engine::Ref<engine::Node> part, engine::TrackEntry entry) {
    engine::WaitUntil played = engine::WaitForAnimation(entry); // named: g++ 12 mishandles the temporary
    co_await played;
    Show(part, false);
}

engine::Task Seed::Respawn(float t) {
    seedState = State::Respawn;
    co_await engine::WaitSeconds{t};
    // The state changes first, so the level and the redraw both find a whole seed.
    seedState = State::Default;
    if (Level* level = GetNode()->GetComponentInParent<Level>()) level->SeedRespawned();
    UpdateVisual();
}

// Only Good and Respawn seeds are lost to a shot; the others are just redrawn. Stopping the
// regrowth first keeps the seed from coming back later.
void Seed::WasShoot() {
    if (IsGoodKind()) {
        StopSequence(respawnSequence);
        seedState = State::Eaten;
        PlayParticles(pshik);
    }
    UpdateVisual();
}

// Forces the type to Respawn whatever it was, because Respawn with Eaten is the pair for which no
// part is shown.
void Seed::StopRespawn() {
    StopSequence(respawnSequence);
    seedType = Type::Respawn;
    seedState = State::Eaten;
    UpdateVisual();
}

// Makes the seed good. An eaten seed stays eaten.
void Seed::ConvertIn() {
    StopSequence(wormSequence);
    seedType = Type::Good;
    // The stopped sequence can no longer reach EndWorm, so the Worm state is cleared here; the
    // redraw hides the worm.
    if (seedState == State::Worm) seedState = State::Default;
    Show(tutorArrow, false);
    UpdateVisual();
}

// Only the type changes, so an eaten seed now gets the eaten look of a bad one.
void Seed::ConvertOut() {
    seedType = Type::Bad;
    UpdateVisual();
}

// The worm's sequence is not stopped. Its remaining steps find a state other than Worm, which
// EndWorm leaves as it is.
void Seed::WormEaten() {
    seedState = State::Default;
    Show(worm, false);
    PlayParticles(isGold ? pshik : wormPshik);
    PlaySound(wormChvak);
    Show(tutorArrow, false);
}

// Hands the saucer to the caller, detached from the seed. The reference is dropped so that later
// redraws cannot hide it, and a second call returns null.
engine::Node* Seed::TakeUFO() {
    engine::Node* saucer = UFO.Get();
    if (saucer == nullptr) return nullptr;
    saucer->SetActive(true);
    saucer->SetParent(nullptr, true);
    UFO.Reset();
    return saucer;
}

void Seed::WormGetOut() {
    // Stopping the old visit first keeps two sequences from writing the same state.
    StopSequence(wormSequence);
    wormSequence = StartSequence(WormSequence());
}

void Seed::EndWorm() {
    // The seed may have been eaten in the meantime, and that state must survive the worm's exit.
    if (seedState == State::Worm) seedState = State::Default;
    Show(worm, false);
    Show(tutorArrow, false);
}

// One visit lasts 0.333 + 4 + 0.333 s, about 4.7 s: an open hole, the worm showing, then hiding.
// Whether it is gold is settled at the start and holds for the whole visit.
engine::Task Seed::WormSequence() {
    Gameplay* gameplay = Gameplay::Instance();
    MainManager* main = MainManager::GetInstance();
    if (main != nullptr && main->GetCoins() == 0 && CurrentLevelNumber() == 1) Show(tutorArrow, true);
    isGold = gameplay != nullptr && gameplay->IsWormGold();
    wormSize = isGold ? 5 : 1;
    // No redraw follows, as it would hide the worm again.
    seedState = State::Worm;
    Show(worm, true);
    PlayAnimation(worm, 0, "hole", true);
    co_await engine::WaitSeconds{wormHoleTime};

    // A worm that cannot show (play halted, seed turned good or already eaten) goes back at once,
    // so no hole is left open for later.
    gameplay = Gameplay::Instance();
    if ((gameplay != nullptr && gameplay->IsPaused()) || seedType == Type::Good || seedState != State::Worm) {
        EndWorm();
        co_return;
    }
    const char* prefix = isGold ? "gold_" : "";
    // The gold sound is entry 1, so it needs a list of at least two.
    if (wormHelloSounds.size() > size_t(isGold ? 1 : 0)) PlaySound(wormHelloSounds[isGold ? 1 : 0]);
    PlayAnimation(worm, 0, std::string(prefix) + "appear", false);
    // Follows "appear" on the same track and loops until "hide" replaces it.
    QueueAnimation(worm, 0, std::string(prefix) + "idle", true);
    co_await engine::WaitSeconds{wormShowTime};
    PlayAnimation(worm, 0, std::string(prefix) + "hide", false);
    co_await engine::WaitSeconds{wormHoleTime};
    EndWorm();
}

// Good and Respawn give null here, and TakeSeed falls back to the good part.
engine::Node* Seed::PartForType() const {
    switch (seedType) {
    case Type::Bad: return bad.Get();
    case Type::Bomb: return detonator.Get();
    case Type::Laser: return laser.Get();
    case Type::Color: return color.Get();
    case Type::UFO: return UFO.Get();
    case Type::Freeze: return freeze.Get();
    case Type::Fire: return fire.Get();
    default: return nullptr;
    }
}

// Returns a new root node that looks like the seed and marks the seed eaten. The caller must get
// rid of the copy.
engine::Node* Seed::TakeSeed() {
    // A piece flung away is gone for good: no regrowth and no worm behind it.
    StopSequence(respawnSequence);
    StopSequence(wormSequence);
    seedState = State::Eaten;
    engine::Node* part = PartForType();
    const bool ownScale = part != nullptr;
    if (part == nullptr) part = good.Get();
    engine::World& world = engine::World::Current();
    engine::Node* copy = nullptr;
    if (part != nullptr) {
        const engine::Vec3 position = part->GetPosition();
        const float rotation = part->GetRotation();
        const engine::Vec3 scale = part->GetLossyScale();
        copy = world.Instantiate(*part, nullptr);
        // The part copied may be hidden at this moment.
        copy->SetActive(true);
        copy->SetPosition(position);
        copy->SetRotation(rotation);
        // The copy has lost its parents' scaling, so the type's own part gets its world scale
        // back. A copy made from the good fallback keeps the scale it was instantiated with.
        if (ownScale) copy->localScale = scale;
    } else {
        // With no part to copy, an empty node stands in at the seed's place, so the caller still
        // gets a piece to move.
        copy = world.CreateNode("SeedPiece");
        copy->SetPosition(GetNode()->GetPosition());
        copy->SetRotation(GetNode()->GetRotation());
    }
    UpdateVisual();
    return copy;
}

// Sets the drawing order of a part's sprite or, failing that, its mesh. The background goes one
// below: layer 5 puts it at 4.
void Seed::SetLayer(int layer) {
    auto setOrder = [layer](const engine::Ref<engine::Node>& part) {
        if (!part) return;
        if (auto* sprite = part->GetComponent<engine::SpriteRenderer>()) {
            sprite->draw.sortingOrder = layer;
        } else if (auto* meshPart = part->GetComponent<engine::MeshRenderer>()) {
            meshPart->draw.sortingOrder = layer;
        }
    };
    setOrder(good);
    setOrder(eatenGood);
    setOrder(bad);
    setOrder(eatenBad);
    if (background) background->draw.sortingOrder = layer - 1;
}

// Writes positions only. The two middle corners change places: positions[1] goes to vertex 2 and
// positions[2] to vertex 1.
void Seed::SetMeshPos(engine::MeshRenderer* m, const std::array<engine::Vec2, 4>& positions) {
    if (m == nullptr) return;
    m->vertices.resize(4);
    const size_t order[4] = {0, 2, 1, 3};
    for (size_t i = 0; i < 4; ++i) m->vertices[i].position = positions[order[i]];
}

// The three seed meshes share one outline, while the eaten mesh gets its own.
void Seed::SetLinePositions(const std::array<engine::Vec2, 4>& positions,
                            const std::array<engine::Vec2, 4>& overlay) {
    SetMeshPos(mesh.Get(), positions);
    SetMeshPos(meshBad.Get(), positions);
    SetMeshPos(meshColor.Get(), positions);
    SetMeshPos(meshEaten.Get(), overlay);
    // This is the reach HowIsPointIn uses for mesh seeds: corners 1.4 apart give 0.5. New
    // positions therefore also change what counts as a hit.
    meshSize = engine::Vec2::Distance(positions[0], positions[3]) / 2.8f;
}

void Seed::SetColorGood(engine::Color c) {
    if (mesh) mesh->color = c;
}

void Seed::SetColorBad(engine::Color c) {
    if (meshBad) meshBad->color = c;
}

void Seed::SetLocalPosRot(engine::Vec3 pos, float rot) {
    if (!goodPivot) return;
    goodPivot->localPosition = pos;
    goodPivot->localRotation = rot;
}

} // namespace game
