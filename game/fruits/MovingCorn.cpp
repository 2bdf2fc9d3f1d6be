/*
 * Moves a cob's seeds and the bird's pivot along a shared path made of two sine waves while each
 * turns at its own speed. CheckSection vets the amplitudes and periods, ApplySettings copies them
 * into the fields, and UpdateMovement reads them every time it runs. BuildTemplate lays out the
 * node tree that UpdateMovement relies on.
 */
#include "game/fruits/MovingCorn.h"

#include <cmath>

#include "engine/core/Time.h"
#include "game/fruits/FruitInsect.h"
#include "game/fruits/FruitSection.h"
#include "game/fruits/KindParts.h"
#include "game/level/Insect.h"

namespace game {

bool MovingCorn::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    if (!Corn::CheckSection(section, field, problem)) return false;
    auto amplitude = [](double v) { return std::isfinite(v) && std::fabs(v) <= 1000; };
    // UpdateMovement divides by the periods, so values nearer zero than 0.05 are refused. A
    // negative period passes and runs its wave in the opposite direction.
    auto period = [](double v) { return std::isfinite(v) && std::fabs(v) <= 1000 && std::fabs(v) >= 0.05; };
    const char* number = "must be a number";
    const char* seconds = "must be a number of seconds, not 0";
    return CheckNumberRules(section,
                            {{"verticalAmplitude", amplitude, number}, {"verticalPeriod", period, seconds},
                             {"horizontalAmplitude", amplitude, number}, {"horizontalPeriod", period, seconds}},
                            field, problem);
}

// A key absent from the section leaves its field at the current value, so the template's defaults
// survive.
void MovingCorn::ApplySettings(const LevelSettings& settings) {
    Corn::ApplySettings(settings);
    const nlohmann::json& s = settings.fruit;
    verticalAmplitude = s.value("verticalAmplitude", verticalAmplitude);
    verticalPeriod = s.value("verticalPeriod", verticalPeriod);
    horizontalAmplitude = s.value("horizontalAmplitude", horizontalAmplitude);
    horizontalPeriod = s.value("horizontalPeriod", horizontalPeriod);
}

void MovingCorn::UpdateMovement() {
    const float dt = engine::Time::DeltaTime();
    engine::Node* holder = seedHolder.Get();
    engine::Node* pivot = henHolder ? henHolder->GetParent() : nullptr;
    if (holder != nullptr) holder->localRotation += speed * dt;
    if (pivot != nullptr) pivot->localRotation += henSpeed * dt;
    // The offset is computed from total elapsed time rather than summed per frame, so uneven
    // frames add no drift. With the default amplitudes and periods, t = 1 gives x = 0.4 and y =
    // 0.3 * sin(120 degrees), about 0.26; the path repeats every 12 seconds.
    const float t = timeSinceStart + dt;
    timeSinceStart = t;
    constexpr float tau = 2 * engine::kPi;
    positionUpdated = {horizontalAmplitude * std::sin(tau * t / horizontalPeriod),
                       verticalAmplitude * std::sin(tau * t / verticalPeriod), 0};
    if (holder != nullptr) holder->localPosition = positionUpdated + shift;
    // Runs after the holder has moved, so the insect circles this frame's centre and not the last
    // one.
    if (holder != nullptr) CircleInsect(insect.Get(), holder->GetPosition(), radius, dt * speed * 2.5f);
    if (pivot != nullptr) pivot->localPosition = positionUpdated;
}

void MovingCorn::BuildTemplate(engine::Node& root) {
    using kind::Child;
    root.SetActive(false);
    auto* berry = root.AddComponent<MovingCorn>();
    engine::Node* holder = Child(root, "SeedHolder");
    // The berry itself rides with the seeds, so it wobbles and turns with them.
    engine::Node* body = Child(*holder, "Back");
    kind::Sprite(*body, "fruits", "raspberry/body", {1.45f, 1.6f}, -2);
    engine::Node* core = Child(*holder, "Middle");
    kind::Sprite(*core, "movers", "raspberry/core", {0.75f, 0.75f}, -1);
    // The pivot hangs from the root, not the seed holder, so the bird does not turn with the
    // seeds. UpdateMovement finds it as the parent of HenHolder, so nothing may be put between the
    // two.
    engine::Node* pivot = Child(root, "HenPivot");
    engine::Node* anchor = Child(*pivot, "HenHolder");
    berry->back = body;
    berry->middle = core;
    berry->seedHolder = holder;
    berry->henHolder = anchor;
}

} // namespace game
