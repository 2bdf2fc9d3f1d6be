// The attempt: the bird's arrival, the per-frame flow, pecks and their outcome, the end.
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/core/task/Wait.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiRect.h"
#include "game/frame/GameSettings.h"
#include "game/fruits/FruitKinds.h"
#include "game/fruits/Rotator.h"
#include "game/level/BackgroundSwitcher.h"
#include "game/level/CameraBehavior.h"
#include "game/level/Gameplay.h"
#include "game/screens/FinalScreen.h"
#include "game/level/Hen.h"
#include "game/level/Hud.h"
#include "game/level/Insect.h"
#include "game/level/Level.h"
#include "game/level/MoneyBar.h"
#include "game/level/Parts.h"
#include "game/screens/SkinManager.h"
#include "game/services/AdsManager.h"
#include "game/services/OnlineManager.h"
#include "game/services/RatePrompt.h"

namespace game {
namespace {
using Type = Seed::SeedType;
using State = Seed::SeedState;

// Where a UI node sits on the screen, in pixels from the top-left corner.
bool ScreenPosition(const engine::Node& node, engine::Vec2& out) {
    // Averaging the four corners gives the centre: corners at 0 and 40 on both axes give (20, 20).
    // On false, out is left untouched, so the result must be tested before out is read.
    const auto* rect = node.GetComponent<engine::UiRect>();
    const engine::Canvas* canvas = engine::Canvas::Of(node);
    if (rect == nullptr || canvas == nullptr) return false;
    const auto corners = rect->GetCanvasCorners();
    const engine::Vec2 centre = (corners[0] + corners[1] + corners[2] + corners[3]) * 0.25f;
    out = canvas->CanvasToScreen(centre);
    return true;
}

bool Unarmed() {
    const SkinManager* skins = SkinManager::GetInstance();
    return skins == nullptr || skins->GetCurrentWeaponType() == SkinManager::WeaponType::WT_Beak;
}

// Fruits whose misses are not shaken and make no sound.
bool QuietMiss(FruitType type) {
    switch (type) {
    case FruitType::Watermelon:
    case FruitType::Pea:
    case FruitType::Pistachio:
    case FruitType::Almond:
    case FruitType::Hazelnut:
    case FruitType::Durian: return true;
    default: return false;
    }
}
} // namespace

Level* Gameplay::CreateFruit(const LevelSettings& settings) {
    engine::World& world = engine::World::Current();
    const std::string name = FruitTypeName(settings.fruitType);
    engine::Node* prototype = world.LoadTemplate(name);
    if (prototype == nullptr || prototype->GetComponent<Level>() == nullptr) {
        engine::Log::Error("Template " + name + " is not found");
        return nullptr;
    }
    // The template is inactive, so the copy wakes (and lays out) only once it is configured.
    engine::Node* copy = world.Instantiate(*prototype, nullptr);
    Level* level = copy->GetComponent<Level>();
    level->ApplySettings(settings);
    copy->localPosition = level->GetStartPosition();
    copy->localRotation = 0;
    copy->SetActive(true);
    return level;
}

void Gameplay::PlayAction() {
    Show(hud, true);
    Show(startScreen, false);
    StartSequence(HenAppearSequence());
    if (OnlineManager* online = OnlineManager::GetInstance()) online->GameStartedAchievement();
}

// Update stays idle during the whole arrival because isPaused is still true: that is its initial
// value, and FinishSequence leaves it true after a win or a fail. Input and the star clock
// therefore start together at the end, once the bird has landed.
engine::Task Gameplay::HenAppearSequence() {
    landed = false;
    attemptEnded = false;
    revived = false;
    timer = 0;
    const LevelSettings& settings = GetLevelSettings(currentLevelNumber);
    Level* level = CreateFruit(settings);
    currentLevel = level;
    if (level == nullptr) co_return;
    const engine::Ref<Hen> hen = Hen::Instance();
    if (hen) {
        if (SkinManager* skinManager = SkinManager::GetInstance()) hen->SetSkin(skinManager->GetCurrentSkinName());
        hen->Run();
        hen->SetFogEnabled(level->hasFog);
    }
    if (CameraBehavior* camera = CameraBehavior::Instance()) camera->SetFogEnabled(level->hasFog);
    if (BackgroundSwitcher* background = BackgroundSwitcher::Instance()) {
        background->SetBackground(int32_t(level->GetFruitType()), level->hasFog);
    }
    if (level->tutorialType != TutorialType::TT_None) {
        if (Hud* h = GetHud()) co_await h->ShowTutorialSequence(level->tutorialType);
    }
    // The tutorial may have waited many frames, so the level is tested again through its Ref, not
    // the raw pointer taken above.
    if (!currentLevel) co_return;
    const engine::Vec3 from{0, -4, 0};
    // The holder is chosen from where the bird is now, so this must come before the bird is moved
    // to its entry point.
    engine::Ref<engine::Node> anchor = currentLevel->GetHenHolder(hen ? hen->GetNode()->GetPosition() : from);
    if (hen) hen->GetNode()->SetPosition(from);
    float elapsed = 0;
    // The anchor's position is read anew on each frame, so the bird still meets it if the fruit
    // moves. After 0.25 seconds the factor is 0.5, halfway; the cap on elapsed makes the last
    // factor exactly 1, which puts the bird on the anchor.
    while (elapsed < 0.5f && hen && anchor) {
        co_await engine::NextFrame{};
        elapsed = std::min(elapsed + engine::Time::DeltaTime(), 0.5f);
        hen->GetNode()->SetPosition(engine::Lerp(from, anchor->GetPosition(), elapsed / 0.5f));
    }
    if (hen && anchor) hen->GetNode()->SetParent(anchor.Get(), true);
    isPaused = false;
    landed = true;
}

// A peck, from input or from fire, can end with the level gone, so currentLevel is tested again
// after both steps; UpdateStars reads it without a test of its own.
void Gameplay::Update() {
    if (isPaused || !currentLevel) return;
    ReadInput();
    if (!currentLevel) return;
    if (isUFOInTheSky) RememberPath();
    UpdateFreezeAndFire();
    if (!currentLevel) return;
    if (Hud* h = GetHud()) {
        h->SetPowerups(currentLevel->GetColorSwichProgress(), freezeTimer / freezeLength,
                       float(fireCounter) / float(fireAmount));
        if (currentLevelNumber == 0) h->SetTapVisible(currentLevel->goodSeedCounter == currentLevel->goodSeedsOnStart);
    }
    UpdateStars();
}

// A press within tapRadius of the pause button is left to that button; if the button's place
// cannot be worked out, the press counts as a peck. Manual pecks are ignored during fire, when
// UpdateFreezeAndFire does the pecking, and in the second after a win.
void Gameplay::ReadInput() {
    bool peck = engine::Input::GetKeyDown(engine::KeyCode::Space);
    if (!peck && engine::Input::GetPointerDown()) {
        engine::Vec2 button;
        const bool placed = pauseButton && ScreenPosition(*pauseButton, button);
        peck = !placed || engine::Vec2::Distance(engine::Input::GetPointerPosition(), button) > tapRadius;
    }
    if (peck && fireCounter == 0 && !trimphSecond) Attack();
}

// The clock stands still in the second after a win, so the celebration costs no stars. With limits
// of 10 and 20 seconds, a timer of 4 shows three stars with 0.6 left, 15 shows two with 0.5 left
// and 25 shows one with nothing left. Neither divisor can be zero: the first branch needs t3 above
// the timer, the second needs t2 above t3.
void Gameplay::UpdateStars() {
    if (trimphSecond) return;
    timer += engine::Time::DeltaTime();
    const float t3 = currentLevel->timeFor3Stars, t2 = currentLevel->timeFor2Stars;
    Hud* h = GetHud();
    if (h == nullptr) return;
    if (timer < t3) {
        h->SetStarsProgress(3, (t3 - timer) / t3);
    } else if (timer < t2) {
        h->SetStarsProgress(2, (t2 - timer) / (t2 - t3));
    } else {
        h->SetStarsProgress(1, 0);
    }
}

// Both limits are inclusive, as in ShowFinalScreen: with 10 and 20 seconds, a timer of 10 gives 3,
// 12 gives 2 and 25 gives 1. Zero means there is no fruit.
int32_t Gameplay::StarsInReach() const {
    const Level* level = currentLevel.Get();
    if (level == nullptr) return 0;
    return timer <= level->timeFor3Stars ? 3 : timer <= level->timeFor2Stars ? 2 : 1;
}

// The reach starts at seedsWidth and shrinks to each hit, so the closest seed wins and a tie goes
// to the earlier one: with a width of 1, distances 0.8, 0.5 and 0.5 pick the second seed. Fire
// sets skipClosed to pass over closed seeds; a player's peck does not, so it can land on one and
// fail the attempt.
Seed* Gameplay::FindTarget(engine::Vec3 beak, bool skipClosed) const {
    const Level* level = currentLevel.Get();
    if (level == nullptr) return nullptr;
    float reach = level->seedsWidth;
    Seed* target = nullptr;
    for (const engine::Ref<Seed>& ref : level->seeds) {
        Seed* seed = ref.Get();
        if (seed == nullptr || seed->seedState == State::Eaten || seed->seedState == State::Respawn) continue;
        if (!level->IsSeedAccesible(seed) || (skipClosed && !seed->IsOpened())) continue;
        const float d = seed->HowIsPointIn(beak);
        if (d < reach) {
            target = seed;
            reach = d;
        }
    }
    return target;
}

Seed* Gameplay::SeedInReach() const {
    const Hen* hen = Hen::Instance();
    return hen != nullptr ? FindTarget(hen->BeakPoint(), false) : nullptr;
}

bool Gameplay::InsectInReach() const {
    const Level* level = currentLevel.Get();
    const Hen* hen = Hen::Instance();
    const Insect* visitor = level != nullptr ? level->GetInsect() : nullptr;
    return visitor != nullptr && hen != nullptr && visitor->HowIsPointIn(hen->GetNode()->GetPosition()) < 1;
}

// The order decides what a peck hits: a visiting insect, then the hull, then the closest seed, and
// otherwise it is a miss. The first three return at once, so no seed can be pecked while the hull
// is present or an insect is in reach.
void Gameplay::Attack() {
    Level* level = currentLevel.Get();
    Hen* hen = Hen::Instance();
    if (level == nullptr || hen == nullptr) return;
    GameSettings::Buzz(12);
    const engine::Vec3 bird = hen->GetNode()->GetPosition();
    if (InsectInReach()) {
        Insect* visitor = level->GetInsect();
        visitor->WasEaten();
        if (visitor->IsGood()) {
            hen->TakeWorn();
            level->WormEaten(3);
        } else {
            hen->FailFly();
            Finish(true);
        }
        return;
    }
    // The rotator is kicked by every attack, hit or miss, before anything is looked for.
    if (level->GetFruitType() == FruitType::Rotator) {
        if (auto* rotator = dynamic_cast<Rotator*>(level)) rotator->Pecked();
    }
    if (level->HullPresent()) {
        if (level->HullPecked(bird)) {
            hen->Fail();
            Finish(true);
        } else {
            hen->Attack();
        }
        return;
    }
    if (Seed* target = FindTarget(hen->BeakPoint(), false)) {
        SeedPecked(target);
        return;
    }
    hen->Attack();
    if (!QuietMiss(level->GetFruitType())) {
        level->FailAttack();
        PlaySound(wood);
        PlayParticles(hen->dust);
    }
}

// The test is <= 0, so a counter that overshoots still wins. Finish drops calls while isPaused is
// set, which is why Revive and UnPause clear that flag before they come here.
void Gameplay::WinCheck() {
    if (currentLevel && currentLevel->goodSeedCounter <= 0) Finish(false);
}

void Gameplay::SeedPecked(Seed* seed) {
    Level* level = currentLevel.Get();
    Hen* hen = Hen::Instance();
    if (level == nullptr || seed == nullptr) return;
    // The level may destroy seeds while it handles a bomb or a laser; this Ref then tells whether
    // the pecked one still exists, which the raw pointer cannot.
    const engine::Ref<Seed> keep(seed);
    auto attack = [hen] {
        if (hen != nullptr) hen->Attack();
    };
    if (!seed->IsOpened()) {
        if (hen != nullptr) hen->Fail();
        Finish(true);
        return;
    }
    // A seed in its hull spends the peck on the hull alone. Its type has no effect until a later
    // peck finds it in another state.
    if (seed->seedState == State::Hull) {
        seed->KickHull();
        attack();
        return;
    }
    CameraBehavior* camera = CameraBehavior::Instance();
    switch (seed->seedType) {
    case Type::Good:
        seed->WasEaten();
        level->GoodSeedEaten();
        level->ShrinkFruit(seed);
        WinCheck();
        attack();
        break;
    case Type::Bad:
        // In the Worm state a Bad seed is a reward, and the break keeps it away from the failing
        // lines below.
        if (seed->seedState == State::Worm) {
            if (hen != nullptr) hen->TakeWorn();
            seed->WormEaten();
            level->WormEaten(seed->wormSize);
            PlayRandomSound(eatSounds);
            break;
        }
        if (hen != nullptr) hen->Fail();
        // A weapon gets the seed eaten but does not save the attempt: Finish(true) follows either
        // way.
        if (!Unarmed()) {
            seed->WasEaten();
            if (hen != nullptr) hen->BadPshik();
        }
        Finish(true);
        break;
    case Type::Bomb:
        level->BombExplode(seed);
        if (keep) seed->WasEaten();
        if (camera != nullptr) camera->Shake();
        WinCheck();
        attack();
        break;
    case Type::Laser:
        level->LaserHuyak(seed);
        if (keep) seed->WasEaten();
        if (camera != nullptr) camera->Shake();
        attack();
        break;
    case Type::Respawn:
        seed->WasEaten();
        level->GoodSeedEaten();
        WinCheck();
        attack();
        break;
    case Type::Color:
        level->ShrinkFruit(seed);
        level->ColorSwitch();
        seed->WasEaten();
        attack();
        break;
    case Type::UFO:
        level->ShrinkFruit(seed);
        // The saucer is taken from the seed before WasEaten runs, and a flight already under way
        // is stopped so that two sequences never steer UFO at once.
        UFO = seed->TakeUFO();
        StopSequence(ufoSequence);
        ufoSequence = StartSequence(LaunchUFOSequence());
        seed->WasEaten();
        attack();
        break;
    case Type::Freeze:
        level->ShrinkFruit(seed);
        StartFreeze();
        seed->WasEaten();
        attack();
        break;
    case Type::Fire:
        level->ShrinkFruit(seed);
        StartFire();
        seed->WasEaten();
        attack();
        break;
    }
}

// Repeated calls are dropped once a fail has set isPaused or a win has set trimphSecond. With
// attemptEnded set, CanPause refuses and UnPause makes no second win check.
void Gameplay::Finish(bool isFailed) {
    if (isPaused || trimphSecond) return;
    attemptEnded = true;
    GameSettings::Buzz(isFailed ? 250 : 80); // a long buzz for a fail, a short one for a win
    StartSequence(FinishSequence(isFailed));
}

engine::Task Gameplay::FinishSequence(bool isFailed) {
    // Power-ups are closed before either outcome. Freeze matters most: it has changed the engine's
    // time scale, which would otherwise carry over into the waits and screens that follow.
    EndColorSwitch();
    DisableColorSwitch();
    StopSequence(ufoSequence);
    if (fireCounter > 0) FinishFire();
    if (freezeTimer > 0) FinishFreeze();
    if (isUFOInTheSky) FinishUFO();
    Level* level = currentLevel.Get();
    CameraBehavior* camera = CameraBehavior::Instance();
    const bool watermelon = level != nullptr && level->GetFruitType() == FruitType::Watermelon;
    if (isFailed) {
        isPaused = true;
        const AdsManager* ads = AdsManager::GetInstance();
        const bool videoReady = ads != nullptr && ads->isVideoReady;
        // A revival is offered only when few good seeds are left, at most a quarter of the
        // starting number, rounded up: 10 seeds give 2.5, so 3 or fewer must remain.
        const int32_t quarter = level != nullptr ? int32_t(std::ceil(level->goodSeedsOnStart * 0.25)) : 0;
        if (!revived && level != nullptr && quarter >= level->goodSeedCounter && videoReady) {
            // Set before the offer, so a second fail in the same attempt goes straight to the
            // results; the next arrival clears it. This branch returns with isPaused and
            // attemptEnded still set, and Revive clears both.
            revived = true;
            co_await engine::WaitSeconds{0.25f};
            if (Hud* h = GetHud()) h->ShowRevive();
            if (!watermelon && camera != nullptr) camera->Up();
            co_return;
        }
        if (Hud* h = GetHud()) h->Failed();
        co_await engine::WaitSeconds{1};
        ShowFinalScreen(true);
        co_return;
    }
    if (Hud* h = GetHud()) h->Completed();
    if (level != nullptr) {
        level->Clean();
        if (engine::Node* blast = finalExplosion.Get()) {
            blast->SetActive(true);
            blast->SetPosition(level->GetCenterOfExplosion()->GetPosition());
            PlayAnimation(finalExplosion, 0, "explode_big", false);
        }
    }
    PlaySound(finalExplosionSound);
    PlayParticles(fruitParts);
    PlayParticles(fruitParts2);
    if (camera != nullptr) camera->Shake();
    // Update keeps running during this second because isPaused is still false; trimphSecond is
    // what blocks input, the star clock and further Finish calls. The two flags change over with
    // no wait between them, so no frame is open to play.
    trimphSecond = true;
    co_await engine::WaitSeconds{1};
    trimphSecond = false;
    isPaused = true;
    ShowFinalScreen(false);
}

void Gameplay::Revive() {
    isPaused = false;
    attemptEnded = false;
    if (Hen* hen = Hen::Instance()) hen->Run();
    const Level* level = currentLevel.Get();
    CameraBehavior* camera = CameraBehavior::Instance();
    if (camera != nullptr && level != nullptr && level->GetFruitType() != FruitType::Watermelon) camera->Down();
    // The last good seed may have gone after the fail was declared, so a revived attempt can be
    // won on the spot.
    WinCheck();
}

void Gameplay::DestroyAttempt() {
    engine::World& world = engine::World::Current();
    Level* level = currentLevel.Get();
    if (level == nullptr) return;
    // The bird rides on the fruit's anchor; it stays in the scene when the fruit goes.
    if (Hen* hen = Hen::Instance(); hen != nullptr && hen->GetNode()->IsDescendantOf(level->GetNode())) {
        hen->GetNode()->SetParent(nullptr, true);
    }
    // The insect is reached through the level, so it is destroyed first. Resetting currentLevel at
    // the end makes the tests on it fail from here on.
    if (Insect* visitor = level->GetInsect()) world.Destroy(visitor->GetNode());
    world.Destroy(level->GetNode());
    currentLevel.Reset();
}

void Gameplay::ShowFinalScreen(bool isFailed) {
    if (!isFailed) RatePrompt::CountCustomEvent();
    // The results screen must come: it takes over from any change of screen under way.
    StopSequence(fadeSequence);
    FadeOutIn([this, isFailed] {
        // The limits are copied before DestroyAttempt clears the level they belong to; 10 and 20
        // stand in if it has already gone.
        const Level* level = currentLevel.Get();
        const float t3 = level != nullptr ? level->timeFor3Stars : 10;
        const float t2 = level != nullptr ? level->timeFor2Stars : 20;
        DestroyAttempt();
        Show(hud, false);
        result.shown = true;
        result.failed = isFailed;
        result.time = timer;
        // Read before SaveStars so the results screen can compare old with new. The later value is
        // read back from the stored stars, not assumed to equal starsWon.
        result.starsBefore = GetStarsOnLevel(currentLevelNumber);
        result.starsWon = 0;
        if (!isFailed) {
            result.starsWon = timer <= t3 ? 3 : timer <= t2 ? 2 : 1;
            SaveStars(result.starsWon);
            UnlockLevel(currentLevelNumber + 1);
            ReportWin();
        }
        result.starsAfter = GetStarsOnLevel(currentLevelNumber);
        Show(finalScreen, true);
        if (FinalScreen* screen = finalScreen ? finalScreen->GetComponent<FinalScreen>() : nullptr) {
            screen->Init(isFailed, result.starsBefore, result.starsAfter);
        }
    });
}

void Gameplay::Pause() {
    isPaused = true;
    Show(moneyBar, false);
}

void Gameplay::UnPause() {
    isPaused = false;
    Show(moneyBar, true);
    // A saucer shot, a beam or the end of a colour switch may have taken the last good seed
    // while play was halted; that win is not lost.
    if (landed && !attemptEnded) WinCheck();
}

void Gameplay::SetMoneyColor(engine::Color c) {
    if (MoneyBar* bar = MoneyBar::Instance()) bar->SetTextColor(c);
}

Hud* Gameplay::GetHud() const { return hud ? hud->GetComponent<Hud>() : nullptr; }

} // namespace game
