/*
 * Runs the feeding mode as a loop of waves. StartLevel raises the chicks and lifts the pause,
 * Update watches until none is hungry, and ClearLevel sinks them and awaits StartLevel for the
 * next wave. While isPaused is set, shots, hits and the end-of-wave test are all ignored. Chicks
 * and borders report contacts through ChickHit and BorderHit, which accept just the seeds still
 * listed in bullets. A border hit sets isPaused and isFailed for the rest of the run, and the
 * result appears behind a fade.
 */
#include "game/modes/Feeding.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/physics2d/Collider.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/ui/UiRect.h"
#include "game/frame/GameStore.h"
#include "game/frame/MainManager.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/Parts.h"
#include "game/level/SmallBehaviours.h"
#include "game/modes/Chick.h"
#include "game/modes/FeedingBullet.h"
#include "game/modes/FeedingHud.h"
#include "game/modes/FinalScreenInfinite.h"
#include "game/screens/BackKey.h"

namespace game {

engine::Vec3 Feeding::Segment::Start() const { return start ? start->GetPosition() : engine::Vec3{}; }

engine::Vec2 Feeding::Segment::Direction() const {
    if (!start || !end) return {};
    const engine::Vec2 d = (end->GetPosition() - start->GetPosition()).XY();
    const float length = d.Length();
    // Points that nearly meet would make the division blow up, so they give no direction.
    return length <= 1e-5f ? engine::Vec2{} : d / length;
}

float Feeding::Segment::Size() const {
    return start && end ? engine::Vec3::Distance(start->GetPosition(), end->GetPosition()) : 0;
}

// The order of the two points matters: a line running right gives 0, the same line running left
// gives 180 and turns its chicks upside down.
float Feeding::Segment::ChickRotaion() const {
    const engine::Vec2 d = Direction();
    return std::atan2(d.y, d.x) * engine::kRadToDeg;
}

float Feeding::AngleOf(engine::Vec3 p) { return std::atan2(p.y, p.x) * engine::kRadToDeg; }

// fmod leaves d between -360 and 360, so one correction is enough: 350 and 10 give 340, then -20.
// Exactly -180 becomes 180.
float Feeding::AngleBetween(float a, float b) {
    float d = std::fmod(a - b, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return d;
}

float Feeding::CannonAngle() const {
    if (!canonHolder) return 0;
    // fmod keeps the sign, so a rotation of -90 stays -90 here and becomes 270 below.
    const float a = std::fmod(canonHolder->GetRotation(), 360.0f);
    return a < 0 ? a + 360 : a;
}

void Feeding::Start() {
    fadeSequence = StartSequence(FadeInSequence());
    isPaused = true;
    isFailed = false;
    canonVelocity = 0;
    currentComboLevel = 0;
    score = 0;
    currentPath = 0;
    if (FeedingHud* h = hud.Get()) h->GetNode()->SetActive(true);
    // Comes after the combo reset, because the seed is given the current combo level as it is
    // loaded.
    LoadBullet();
    if (BackgroundSwitcher* backgrounds = BackgroundSwitcher::Instance()) backgrounds->SetFeedingLevelBackground(0);
    levelSequence = StartSequence(StartLevel(0));
}

void Feeding::Update() {
    // The cannon keeps turning between waves, though it cannot fire then; a lost run stops it.
    if (!isFailed) TurnCannon(engine::Time::DeltaTime());
    if (engine::Input::GetKeyDown(engine::KeyCode::Space)) Shoot();
    // The back key leaves a run for the start screen; the result panel has its own home button.
    if (!isFailed && BackPressed()) Restart(RestartType::RT_None);
    if (isPaused) return;
    // An empty list counts as fed. The pause test above keeps that from ending a wave whose chicks
    // are not set up yet.
    const bool hungry = std::any_of(chicks.begin(), chicks.end(), [](const engine::Ref<Chick>& c) {
        return c && c->IsActive();
    });
    if (hungry) return;
    if (BackgroundSwitcher* backgrounds = BackgroundSwitcher::Instance()) {
        // currentLevel still names the finished wave here; StartLevel raises it after the chicks
        // have sunk.
        backgrounds->SetFeedingLevelBackground(currentLevel + 1);
    }
    if (engine::ParticlePlayer* k = konfeti.Get()) {
        // The bursts of every colour stand side by side under one holder.
        engine::Node* holder = k->GetNode()->GetParent() != nullptr ? k->GetNode()->GetParent() : k->GetNode();
        std::vector<engine::ParticlePlayer*> all;
        holder->GetComponentsInChildren(all, true);
        for (engine::ParticlePlayer* p : all) p->Play();
    }
    PlaySound(fireworks);
    levelSequence = StartSequence(ClearLevel());
}

void Feeding::TurnCannon(float dt) {
    const float target = levels.SpeedAt(currentLevel);
    const float step = canonAcceleration * dt;
    // The speed moves towards the wave's target by at most 300 degrees per second each second:
    // from 90 to -60 takes half a second, passing through zero.
    canonVelocity += std::clamp(target - canonVelocity, -step, step);
    const float turn = canonVelocity * dt;
    // Adds up the degrees turned in either direction, so a reversal does not wind it back.
    // NextCombo measures full turns with it.
    currentPath += std::fabs(turn);
    if (engine::Node* cannon = canonHolder.Get()) cannon->localRotation += turn;
}

void Feeding::LoadBullet() {
    engine::World& world = engine::World::Current();
    // One seed in five is a worm.
    const char* name = engine::Random::Range(0, 5) == 0 ? wormTemplate : bulletTemplate;
    engine::Node* prototype = world.LoadTemplate(name);
    if (prototype == nullptr || !startPoint) {
        engine::Log::Error(std::string("Feeding: template '") + name + "' is not found");
        return;
    }
    engine::Node* copy = world.Instantiate(*prototype, startPoint.Get());
    copy->localPosition = {};
    copy->localRotation = 0;
    auto* body = copy->GetComponent<engine::Rigidbody2D>();
    if (body == nullptr) {
        engine::Log::Error(std::string("Feeding: template '") + name + "' has no body");
        world.Destroy(copy);
        return;
    }
    // The loaded seed must stay at the start point until Shoot releases it.
    body->freezePosition = body->freezeRotation = true;
    body->velocity = {};
    body->angularVelocity = 0;
    if (auto* look = copy->GetComponent<FeedingBullet>()) look->SetComboLevel(currentComboLevel);
    // A seed is listed from loading on, so combo changes reach it in the barrel too; bullet marks
    // which one is still loaded.
    bullets.emplace_back(body);
    bullet = body;
}

void Feeding::Shoot() {
    if (isPaused) return;
    engine::Rigidbody2D* body = bullet.Get();
    if (body == nullptr) return;
    const float angle = CannonAngle() * engine::kDegToRad;
    // Detached before it flies, so it no longer moves with the start point.
    body->Owner().SetParent(nullptr, true);
    body->freezePosition = body->freezeRotation = false;
    // An angle of 90 degrees at speed 9 gives a velocity of (0, 9).
    body->velocity = engine::Vec2{std::cos(angle), std::sin(angle)} * bulletVelocity;
    body->angularVelocity = bulletAngularVelocity;
    // Out of the barrel it starts afresh: what it touches now (ignored while loaded) it meets now.
    if (auto* collider = body->GetComponent<engine::Collider>()) {
        collider->SetEnabled(false);
        collider->SetEnabled(true);
    }
    PlaySound(shootSound);
    PlayAnimation(cannonLook, 0, "shoot", false);
    QueueAnimation(cannonLook, 0, "idle", true);
    // The next seed is ready at once, and bullet now points to it, which is what lets ChickHit
    // accept the one just fired.
    LoadBullet();
}

int32_t Feeding::NextCombo(const Chick& chick) const {
    const Chick* previous = previousChick.Get();
    // There is no previous chick at the start of a run or after ClearLevel. A streak carries over
    // into the new wave, so 3 becomes 4, while 0 stays 0.
    if (previous == nullptr) return currentComboLevel > 0 ? currentComboLevel + 1 : 0;
    // A full turn of the cannon since the last feeding breaks the combo.
    if (currentPath - previousChickPath >= 360) return 0;
    const float from = AngleOf(previous->Owner().GetPosition());
    // The sign tells the way round and the size how far. With the last fed chick at 0 and this one
    // at 90, a hungry chick at 40 breaks the combo; one at -30 does not, and neither does a fed
    // one.
    const float a = AngleBetween(from, AngleOf(chick.Owner().GetPosition()));
    for (const auto& ref : chicks) {
        const Chick* other = ref.Get();
        if (other == nullptr || other == &chick || !other->IsActive()) continue;
        const float c = AngleBetween(from, AngleOf(other->Owner().GetPosition()));
        // Standing on the shorter arc between the last fed chick and this one: it was skipped.
        if ((c >= 0) == (a >= 0) && std::fabs(c) < std::fabs(a)) return 0;
    }
    return currentComboLevel + 1;
}

bool Feeding::ChickHit(Chick& chick, engine::Rigidbody2D* seed) {
    if (isPaused || isFailed || seed == nullptr || seed->GetNode()->IsPendingDestroy()) return false;
    auto it = std::find_if(bullets.begin(), bullets.end(), [&](const auto& b) { return b.Get() == seed; });
    // The loaded seed waits in the barrel: only a fired one can be eaten.
    if (it == bullets.end() || seed == bullet.Get()) return false;
    // Taken off the list first, so the eaten seed is not recoloured below and a border contact in
    // the same step no longer counts.
    bullets.erase(it);
    bool isWorm = false;
    if (FeedingBullet* look = seed->GetComponent<FeedingBullet>()) {
        isWorm = look->IsWorm();
        if (engine::ParticlePlayer* crumbs = look->particles.Get()) {
            // The crumbs would be destroyed along with the seed, so they are detached and get
            // their own removal after 1.5 seconds.
            crumbs->Owner().SetParent(nullptr, true);
            crumbs->Play();
            crumbs->Owner().AddComponent<DisappearInSomeTime>()->disappearTime = 1.5f;
        }
    }
    engine::World::Current().Destroy(seed->GetNode());

    // Must run before previousChick and previousChickPath are overwritten, since it compares this
    // chick with the last one.
    currentComboLevel = NextCombo(chick);
    for (const auto& b : bullets) {
        if (engine::Rigidbody2D* other = b.Get()) {
            if (auto* look = other->GetComponent<FeedingBullet>()) look->SetComboLevel(currentComboLevel);
        }
    }
    if (FeedingHud* h = hud.Get()) h->Combo(currentComboLevel);
    previousChick = &chick;
    previousChickPath = currentPath;
    // A worm advances the combo like any seed but pays a coin instead of points.
    if (isWorm) {
        if (MainManager* main = MainManager::GetInstance()) main->CoinsEarned(1);
    } else {
        // Combo 0 scores 1 point, combo 2 scores 3.
        score += currentComboLevel + 1;
    }
    return true;
}

void Feeding::BorderHit(engine::Rigidbody2D* seed) {
    if (isFailed || isPaused) return;
    // A seed eaten in this very step is gone already, though its object lasts to the frame's end.
    if (std::none_of(bullets.begin(), bullets.end(), [&](const auto& b) { return b.Get() == seed && seed; })) return;
    PlaySound(overSound);
    // Nothing lifts this pause again within the run, so later contacts and shots are ignored.
    isPaused = true;
    isFailed = true;
    if (FeedingHud* h = hud.Get()) h->GetNode()->SetActive(false);
    Show(redBorder, true);
    StartSequence(LoseSequence());
}

engine::Task Feeding::LoseSequence() {
    co_await engine::WaitSeconds{1.0f};
    // ShowResult runs while the screen is fully covered, so the panel is not seen popping up.
    FadeOutIn([this] { ShowResult(); });
}

void Feeding::ShowResult() {
    const int32_t best = Store().HasKey("feedingScore") ? Store().GetInt("feedingScore") : 0;
    std::vector<std::string> names;
    for (const auto& c : chicks) {
        if (c) names.push_back(c->GetSkinName());
    }
    FinalScreenInfinite* panel = finalScreen.Get();
    if (panel != nullptr) panel->GetNode()->SetActive(true);
    // A tie is no record, and neither is a first run with score 0. The panel gets the old best
    // because it is filled before the new score is stored.
    const bool record = score > best;
    if (panel != nullptr) panel->Init(record, best, score, names);
    if (record) {
        Store().SetInt("feedingScore", score);
        Store().Save();
    }
    resultShown = true;
}

engine::Task Feeding::StartLevel(int32_t n) {
    currentLevel = n;
    const FeedLevel wave = levels.At(n);
    // Indices into slots. Each draw removes its index, so two chicks of a wave never share a slot.
    std::vector<int> free = {0, 1, 2, 3, 4, 5};
    struct Move {
        engine::Ref<Chick> chick;
        engine::Vec3 from, to;
    };
    std::vector<Move> moves;
    engine::World& world = engine::World::Current();
    engine::Node* prototype = world.LoadTemplate(chickTemplate);
    if (prototype == nullptr) engine::Log::Error(std::string("Feeding: template '") + chickTemplate + "' is not found");
    for (size_t i = 0; i < wave.sizes.size() && !free.empty() && prototype != nullptr; ++i) {
        const size_t pick = size_t(engine::Random::Range(0, int(free.size())));
        const Slot slot = slots[free[pick]];
        free.erase(free.begin() + std::ptrdiff_t(pick));
        // A slot without a segment uses up its entry in the wave, which then has one chick fewer.
        if (size_t(slot.segment) >= segments.size()) continue;
        const Segment& segment = segments[size_t(slot.segment)];
        const float part = segment.Size() / float(slot.parts);
        const float s = wave.sizes[i];
        // Keeps the platform's full width clear at both ends of its part. On a segment of length 6
        // with two parts, part 1 and width 1 give 4 to 5; width 2 gives 5 to 4, so the middle,
        // 4.5, is used.
        const float low = s + part * float(slot.part), high = part * float(slot.part + 1) - s;
        const float t = low <= high ? engine::Random::Range(low, high) : part * (float(slot.part) + 0.5f);
        const engine::Vec3 place = segment.Start() + engine::Vec3(segment.Direction() * t);
        engine::Node* node = world.Instantiate(*prototype);
        node->SetPosition(place);
        node->SetRotation(segment.ChickRotaion());
        Chick* chick = node->GetComponent<Chick>();
        if (chick == nullptr) continue;
        chick->Init(s);
        // The chick has to be placed and turned first, because its bottom point moves along with
        // it.
        const engine::Vec3 bottom = chick->GetBottom();
        node->SetPosition(bottom);
        chicks.emplace_back(chick);
        moves.push_back({chick, bottom, place});
    }
    for (float elapsed = 0;; elapsed += engine::Time::DeltaTime()) {
        // Capped at 1, so the last pass puts each chick exactly on its goal however long the frame
        // was.
        const float f = std::min(elapsed / moveLength, 1.0f);
        for (const Move& m : moves) {
            if (Chick* c = m.chick.Get()) {
                const engine::Vec3 p = c->Owner().GetPosition();
                c->Owner().SetPosition({m.from.x + (m.to.x - m.from.x) * f, m.from.y + (m.to.y - m.from.y) * f, p.z});
            }
        }
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
    // From here on the player can fire and chicks can be fed.
    isPaused = false;
}

engine::Task Feeding::ClearLevel() {
    isPaused = true;
    struct Move {
        engine::Ref<Chick> chick;
        engine::Vec3 from, to;
    };
    std::vector<Move> moves;
    for (const auto& c : chicks) {
        // Both ends are taken before anything moves, since the bottom point sinks with its chick.
        if (c) moves.push_back({c, c->Owner().GetPosition(), c->GetBottom()});
    }
    for (float elapsed = 0;; elapsed += engine::Time::DeltaTime()) {
        const float f = std::min(elapsed / moveLength, 1.0f);
        for (const Move& m : moves) {
            if (Chick* c = m.chick.Get()) {
                const engine::Vec3 p = c->Owner().GetPosition();
                c->Owner().SetPosition({m.from.x + (m.to.x - m.from.x) * f, m.from.y + (m.to.y - m.from.y) * f, p.z});
            }
        }
        if (f >= 1) break;
        co_await engine::NextFrame{};
    }
    for (const auto& c : chicks) {
        if (c) engine::World::Current().Destroy(c->GetNode());
    }
    chicks.clear();
    // currentComboLevel is kept, so the first feeding of the next wave continues the streak.
    previousChick = nullptr;
    // Awaited rather than started apart, so levelSequence covers the whole change of waves.
    co_await StartLevel(currentLevel + 1);
}

void Feeding::Restart(RestartType type) {
    // Repeated presses during a fade are dropped, and so is a restart during the opening fade.
    if (IsFading()) return;
    currentRestartType = type;
    FadeOut([this] {
        if (MainManager* main = MainManager::GetInstance()) main->Restart(currentRestartType);
    });
}

void Feeding::FadeOutIn(std::function<void()> action) {
    // Two fades at once would both write the alpha.
    StopSequence(fadeSequence);
    fadeSequence = StartSequence(FadeSequence(std::move(action), true));
}

void Feeding::FadeOut(std::function<void()> action) {
    StopSequence(fadeSequence);
    fadeSequence = StartSequence(FadeSequence(std::move(action), false));
}

void Feeding::SetFadeAlpha(float alpha) {
    engine::Node* node = fade.Get();
    if (node == nullptr) return;
    node->SetActive(alpha > 0);
    if (auto* image = node->GetComponent<engine::UiImage>()) image->color.a = alpha;
}

engine::Task Feeding::FadeSequence(std::function<void()> action, bool fadeIn) {
    for (float elapsed = 0; elapsed < fadeLength; elapsed += engine::Time::DeltaTime()) {
        // The floor matters on the first frame: an alpha of 0 would switch the fade node off.
        SetFadeAlpha(std::max(elapsed / fadeLength, 0.001f));
        co_await engine::NextFrame{};
    }
    SetFadeAlpha(1);
    // Runs at full cover. Without a fade back in, as for Restart, the screen then stays covered.
    if (action) action();
    if (!fadeIn) co_return;
    co_await FadeInSequence();
}

engine::Task Feeding::FadeInSequence() {
    for (float elapsed = 0; elapsed < fadeLength; elapsed += engine::Time::DeltaTime()) {
        // After 0.1 of the 0.25 seconds the alpha is 0.6.
        SetFadeAlpha(1 - elapsed / fadeLength);
        co_await engine::NextFrame{};
    }
    // Ends on exactly 0, which also deactivates the fade node.
    SetFadeAlpha(0);
}

} // namespace game
