/*
 * Locks the ring of seeds in a hull that opens once each of its detonators has been pecked.
 * Corn::Init calls SpecialFruitSetup, which sizes the hull, scatters the detonators and shows the
 * bomb and dial. A peck then goes through HullPecked, which removes the detonator it hits from the
 * list and calls UpdateBomb. The length of that list against detonatorsOnStart is the progress;
 * when the list is empty the hull drops, and clearing hullPresent also lets Corn's waiting insect
 * sequence go on.
 */
#include "game/fruits/Durian.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/scene/SoundSource.h"
#include "engine/scene/SpriteRenderer.h"
#include "game/fruits/DurianSeed.h"
#include "game/fruits/KindParts.h"
#include "game/level/CameraBehavior.h"
#include "game/level/Parts.h"

namespace game {
namespace {
// Brings a difference of angles into -180 to 180, so directions on either side of the zero mark
// count as close: 2 - 358 is -356, which becomes 4.
float Wrapped(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}
} // namespace

bool Durian::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    if (!Corn::CheckSection(section, field, problem)) return false;
    if (auto it = section.find("detonatorsOnStart"); it != section.end()) {
        if (!it->is_number_integer() || it->get<int64_t>() < 1 || it->get<int64_t>() > slotCount) {
            field = "detonatorsOnStart";
            problem = "must be a whole number from 1 to 24 (the hull has 24 places)";
            return false;
        }
    }
    return true;
}

void Durian::ApplySettings(const LevelSettings& settings) {
    Corn::ApplySettings(settings);
    detonatorsOnStart = settings.fruit.value("detonatorsOnStart", 6);
}

// The starting position is ignored, and the anchor stays where SpecialFruitSetup or DropHull put
// it. Corn's version would move it to the seed circle, inside the hull.
engine::Node* Durian::GetHenHolder(engine::Vec3) {
    engine::Node* anchor = henHolder.Get();
    return anchor != nullptr ? anchor : GetNode();
}

void Durian::SpecialFruitSetup() {
    // The hull's pictures and the anchor outside it follow the level's seed circle.
    const float hullRadius = HullRadius();
    // The hull pictures are 3 units across, so dividing by 1.5 turns a wanted radius into a scale:
    // radius 1.5 gives a hull radius of 1.95 and a scale of 1.3. A change to the picture size in
    // BuildTemplate must be matched here.
    if (hull) hull->localScale = {hullRadius / 1.5f, hullRadius / 1.5f, 1};
    if (backHull) backHull->localScale = {(radius + 0.3f) / 1.5f, (radius + 0.3f) / 1.5f, 1};
    if (henHolder) henHolder->localPosition = {0, -(hullRadius + 0.1f), 0};
    if (detonatorReference) {
        // Done before the copies below are made, so that they inherit the place. The button lies
        // on the reference's x axis, which makes a detonator's rotation the direction its button
        // faces from the centre.
        if (engine::Node* button = detonatorReference->GetChild(0)) button->localPosition = {hullRadius - 0.05f, 0, 0};
    }

    hullPresent = true;
    Show(counter, true);
    RestartSkeleton(counter);
    kind::Loop(SkeletonOf(counter), "timer_ide");
    counterTrack = kind::Playing(SkeletonOf(counter));
    RestartSkeleton(bomb);

    // Only 24 places exist: a count outside 1..24 is brought inside it (none means no hull).
    const int wanted = std::clamp(detonatorsOnStart, 0, slotCount);
    if (wanted != detonatorsOnStart) {
        engine::Log::Warning("Durian: detonatorsOnStart " + std::to_string(detonatorsOnStart) + " is outside 0..24; " +
                             std::to_string(wanted) + " are placed");
        // Stored back because UpdateBomb divides by it: progress must be measured against the
        // number really asked of the loop.
        detonatorsOnStart = wanted;
    }
    std::vector<bool> taken(slotCount, false);
    engine::World& world = engine::World::Current();
    for (int draws = 0; int(detonators.size()) < wanted && detonatorReference && detonatorHolder; ++draws) {
        // A place already taken costs a draw and is tried again. The search for a free one cannot
        // run off the end, since the loop goes on only while fewer than 24 are placed.
        int a = engine::Random::Range(0, slotCount);
        // Random draws find the last free places slowly; after many, the next free place is taken.
        if (draws >= 1000) a = int(std::find(taken.begin(), taken.end(), false) - taken.begin());
        if (taken[size_t(a)]) continue;
        taken[size_t(a)] = true;
        engine::Node* detonator = world.Instantiate(*detonatorReference, detonatorHolder.Get());
        detonator->SetActive(true);
        detonator->localRotation += slotStep * float(a);
        detonators.emplace_back(detonator);
    }
    if (wanted == 0) {
        DropHull(); // nothing to press: the fruit starts open
        return;
    }
    UpdateBomb();
}

void Durian::SpecialSeedSetup(Seed* seed, int n) {
    const engine::Vec3 scale = seed->Owner().localScale;
    Corn::SpecialSeedSetup(seed, n);
    seed->Owner().localScale = scale; // the template's own size
    if (auto* pip = dynamic_cast<DurianSeed*>(seed)) pip->InitForm(std::max(seedsAmount, 1), radius, -1);
}

// Used both for a fruit that starts open and after the last press, so the blast and its sound are
// left to UpdateBomb. The anchor moves in from 0.55 outside the seed circle to the circle itself.
void Durian::DropHull() {
    hullPresent = false;
    Show(hull, false);
    Show(detonatorHolder, false);
    Show(counter, false);
    Show(bomb, false);
    Show(backHull, true);
    if (henHolder) henHolder->localPosition = {0, -radius, 0};
}

// Progress x runs from 0 with no detonator pressed to 1 with none left. With 6 at the start, one
// press gives 0.17 and bomb_idle1, two 0.33 and bomb_idle2, three or four bomb_idle3, five
// bomb_idle4, and the sixth falls through to the blast. As DropHull clears hullPresent, later
// calls return at the top and the blast comes once.
void Durian::UpdateBomb() {
    if (!hullPresent || detonatorsOnStart <= 0) return;
    const float x = 1 - float(detonators.size()) / float(detonatorsOnStart);
    if (!counterTrack) counterTrack = kind::Playing(SkeletonOf(counter)); // built after setup
    if (counterTrack) {
        counterTrack.SetTrackTime(x);
        // The dial is posed by hand: with its time stopped, UpdateNow is what brings the new track
        // time into the picture.
        counterTrack.SetTimeScale(0);
        if (engine::SkeletonPlayer* dial = SkeletonOf(counter)) dial->UpdateNow();
    }
    if (x < 1) {
        const char* idle = x < 0.25f ? "bomb_idle1" : x < 0.5f ? "bomb_idle2" : x < 0.75f ? "bomb_idle3" : "bomb_idle4";
        engine::SkeletonPlayer* look = SkeletonOf(bomb);
        const engine::TrackEntry current = kind::Playing(look);
        // Started only when the look changes, so a press within the same quarter does not restart
        // the loop.
        if (!current || current.AnimationName() != idle) kind::Loop(look, idle);
        if (x > 0) {
            SetSoundPitch(timerSound, 1 + 0.25f * x);
            if (engine::SoundSource* tick = timerSound.Get(); tick != nullptr && !tick->IsPlaying()) tick->Play();
        }
        return;
    }
    DropHull();
    Show(explosion, true);
    PlayAnimation(explosion, 0, "explode", false);
    PlaySound(explosionBoom);
    StopSound(timerSound);
    if (CameraBehavior* camera = CameraBehavior::Instance()) camera->Shake();
}

float Durian::AngleTo(engine::Vec3 point) const {
    const engine::Vec3 c = seedHolder ? seedHolder->GetPosition() : GetNode()->GetPosition();
    return std::atan2(point.y - c.y, point.x - c.x) * engine::kRadToDeg;
}

// Returns true only for a peck on bare hull; a press, or a fruit without its hull, gives false.
// Places are 15 degrees apart and the reach is under 7.5, so one peck can press one detonator at
// the most, and a peck exactly midway between two presses neither.
bool Durian::HullPecked(engine::Vec3 point) {
    if (!hullPresent) return false;
    const float theta = AngleTo(point);
    for (auto it = detonators.begin(); it != detonators.end(); ++it) {
        engine::Node* detonator = it->Get();
        if (detonator == nullptr || std::fabs(Wrapped(theta - detonator->GetRotation())) >= pressReach) continue;
        PlaySound(detonatorClick);
        if (auto* sprite = detonator->GetComponentInChildren<engine::SpriteRenderer>(true)) {
            sprite->region = detonatorClicked;
        }
        // Must come before UpdateBomb, which works from the list's size. The pressed button stays
        // in view, but a second peck there counts as bare hull. Erasing invalidates the iterator,
        // hence the return straight after.
        detonators.erase(it);
        UpdateBomb();
        return false;
    }
    return true;
}

float Durian::NearestDetonator(engine::Vec3 point) const {
    const float theta = AngleTo(point);
    // No wrapped difference exceeds 180, so this start value also serves as the answer for an
    // empty list.
    float nearest = 180;
    for (const engine::Ref<engine::Node>& ref : detonators) {
        if (const engine::Node* detonator = ref.Get()) {
            nearest = std::min(nearest, std::fabs(Wrapped(theta - detonator->GetRotation())));
        }
    }
    return nearest;
}

void Durian::BuildTemplate(engine::Node& root) {
    using kind::Child;
    using kind::Sprite;
    root.SetActive(false); // copies wake once the level flow has configured them
    auto* durian = root.AddComponent<Durian>();
    engine::Node* holder = Child(root, "SeedHolder");
    // Flesh, hull and detonators hang from the seed holder and turn with it; the bomb and dial
    // hang from the root and stay still.
    engine::Node* flesh = Child(*holder, "BackHull", false);
    Sprite(*flesh, "movers", "durian/flesh", {3, 3}, -1);
    engine::Node* shell = Child(*holder, "Hull");
    Sprite(*shell, "movers", "durian/hull", {3, 3}, 7);
    engine::Node* studs = Child(*holder, "DetonatorHolder");
    // Kept inactive as a pattern to copy, which is why SpecialFruitSetup switches each copy on.
    engine::Node* reference = Child(*studs, "DetonatorReference", false);
    engine::Node* button = Child(*reference, "Button");
    Sprite(*button, "movers", "durian/detonator", {0.5f, 0.5f}, 8);
    button->localRotation = -90; // its top points away from the centre
    engine::Node* pivot = Child(root, "HenPivot");
    engine::Node* anchor = Child(*pivot, "HenHolder");
    engine::Node* bombNode = Child(root, "Bomb");
    kind::Skeleton(*bombNode, "durian_bomb", "movers", 9);
    bombNode->localPosition = {0, 0.15f, 0};
    engine::Node* dial = Child(root, "Counter");
    kind::Skeleton(*dial, "durian_timer", "movers", 9)->timeScale = 0; // moved only to the progress
    dial->localPosition = {0.55f, -0.45f, 0};
    engine::Node* blast = Child(root, "Explosion", false);
    kind::Skeleton(*blast, "durian_blast", "level", 26);
    blast->localScale = {1.5f, 1.5f, 1};
    engine::Node* sounds = Child(root, "Sounds");
    auto sound = [sounds](const char* clip, bool loop) {
        auto* source = sounds->AddComponent<engine::SoundSource>();
        source->clip = clip;
        source->loop = loop;
        return source;
    };
    durian->explosionBoom = sound("boom", false);
    durian->detonatorClick = sound("detonator", false);
    durian->timerSound = sound("timer_tick", true);
    durian->seedHolder = holder;
    durian->henHolder = anchor;
    durian->hull = shell;
    durian->backHull = flesh;
    durian->detonatorHolder = studs;
    durian->detonatorReference = reference;
    durian->bomb = bombNode;
    durian->counter = dial;
    durian->explosion = blast;
}

} // namespace game
