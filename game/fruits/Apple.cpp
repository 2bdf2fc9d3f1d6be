/*
 * Makes the ring of seeds swing back and forth instead of turning steadily. Corn::Init calls the
 * fruit hook here, which starts an endless sequence whose sole output is speedMultiplicator;
 * Corn::UpdateMovement multiplies the seed holder's speed by it. The bird's pivot and the insect
 * do not use that factor, so they keep their pace while the ring slows and reverses.
 */
#include "game/fruits/Apple.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/fruits/DurianSeed.h"
#include "game/fruits/KindParts.h"

namespace game {

bool Apple::CheckSection(const nlohmann::json& section, std::string& field, std::string& problem) {
    if (!Corn::CheckSection(section, field, problem)) return false;
    if (auto it = section.find("period"); it != section.end()) {
        if (!it->is_number() || !(it->get<double>() > 0.05) || it->get<double>() > 1000) {
            field = "period";
            problem = "must be a number of seconds above 0.05";
            return false;
        }
    }
    return true;
}

void Apple::ApplySettings(const LevelSettings& settings) {
    Corn::ApplySettings(settings);
    period = settings.fruit.value("period", 4.0f);
}

void Apple::SpecialFruitSetup() { StartSequence(ChangeSpeedSequence()); }

void Apple::SpecialSeedSetup(Seed* seed, int n) {
    // Corn's setup overwrites the scale along with place and turn, so the template's own scale is
    // saved first and put back after.
    const engine::Vec3 scale = seed->Owner().localScale;
    Corn::SpecialSeedSetup(seed, n);
    seed->Owner().localScale = scale;
    if (auto* pip = dynamic_cast<DurianSeed*>(seed)) pip->InitForm(std::max(seedsAmount, 1), radius, n % 3);
}

// A full cycle lasts two periods and two ramps: with period 4 a ramp is about 0.67 s and the cycle
// about 9.3 s. Clamping the timer to the ramp's ends makes the holds run at exactly -1 and exactly
// 1.
engine::Task Apple::ChangeSpeedSequence() {
    const float ramp = period / 6;
    co_await engine::WaitSeconds{period};
    while (true) {
        float timer = 0;
        while (timer < ramp) {
            timer = std::min(timer + engine::Time::DeltaTime(), ramp);
            speedMultiplicator = 1 - 2 * timer / ramp;
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{period};
        timer = ramp;
        while (timer > 0) {
            timer = std::max(timer - engine::Time::DeltaTime(), 0.0f);
            speedMultiplicator = 1 - 2 * timer / ramp;
            co_await engine::NextFrame{};
        }
        co_await engine::WaitSeconds{period};
    }
}

void Apple::BuildTemplate(engine::Node& root) {
    using kind::Child;
    root.SetActive(false);
    auto* apple = root.AddComponent<Apple>();
    // The apple cut across: the seeds sit round its core. Scaled to the seed circle at layout.
    engine::Node* body = Child(root, "Back");
    kind::Sprite(*body, "movers", "apple/half", {1.5f, 1.4f}, -2);
    engine::Node* stem = Child(*body, "Top");
    kind::Sprite(*stem, "fruits", "apple/top", {0.3f, 0.25f}, -3);
    stem->localPosition = {0.03f, 0.62f, 0};
    engine::Node* holder = Child(root, "SeedHolder");
    engine::Node* pivot = Child(root, "HenPivot");
    engine::Node* anchor = Child(*pivot, "HenHolder");
    // Corn::Init scales this node to twice the radius, and the stem follows as its child.
    apple->back = body;
    apple->seedHolder = holder;
    apple->henHolder = anchor;
}

} // namespace game
