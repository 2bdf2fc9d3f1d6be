/*
 * Brings a fruit's insect in and moves it round the fruit. The drop task hands the insect to the
 * fruit only on landing, and CircleInsect then reads its place on the circle from the node's own
 * rotation.
 */
#include "game/fruits/FruitInsect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/task/Wait.h"
#include "game/level/CopyTemplate.h"
#include "game/level/Insect.h"

namespace game {

engine::Task InsectDrop(Level& fruit, std::string insectTemplate, engine::Vec3 to, float rotation) {
    const engine::Vec3 from = fruit.GetNode()->GetPosition() + engine::Vec3{0, 3, 0};
    engine::Ref<engine::Node> node = CopyTemplate(insectTemplate, nullptr);
    if (!node) co_return;
    node->SetPosition(from);
    node->SetRotation(rotation);
    constexpr float duration = 0.33f;
    float timer = 0;
    while (timer < duration) {
        // Capped so the last step lands exactly on `to`: frames of 0.2 s give 0.2, then 0.33.
        timer = std::min(timer + engine::Time::DeltaTime(), duration);
        if (node) node->SetPosition(engine::Lerp(from, to, timer / duration));
        co_await engine::NextFrame{};
    }
    if (node) fruit.insect = node->GetComponent<Insect>();
}

engine::Task InsectAppear(Level& fruit, std::string insectTemplate) {
    const engine::Vec3 p = fruit.GetNode()->GetPosition();
    return InsectDrop(fruit, std::move(insectTemplate), {0, p.y + fruit.radius, 0}, 90);
}

void CircleInsect(Insect* insect, engine::Vec3 centre, float distance, float turn) {
    if (insect == nullptr) return;
    engine::Node& node = insect->Owner();
    // The rotation doubles as the angle on the circle, so the 90 degrees given by InsectAppear
    // start it at the top.
    const float angle = node.GetRotation() + turn;
    const float rad = angle * engine::kDegToRad;
    node.SetPosition(centre + engine::Vec3{std::cos(rad), std::sin(rad), 0} * distance);
    node.SetRotation(angle);
}

} // namespace game
