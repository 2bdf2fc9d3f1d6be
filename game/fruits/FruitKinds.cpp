#include "game/fruits/FruitKinds.h"

#include "game/fruits/Corn.h"
#include "game/fruits/Pea.h"
#include "game/fruits/Shrink.h"

namespace game {

const std::vector<FruitKind>& FruitKinds() {
    static const std::vector<FruitKind> kinds = {
        {FruitType::Corn, "corn", &Corn::CheckSection, &Corn::BuildTemplate},
        {FruitType::Pea, "pea", &Pea::CheckSection, &Pea::BuildTemplate, &Pea::CheckEntry},
        {FruitType::Cherry, "shrink", &Shrink::CheckSection, &Shrink::BuildTemplate},
    };
    return kinds;
}

const FruitKind* FindFruitKind(FruitType type) {
    for (const FruitKind& kind : FruitKinds()) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

void RegisterFruitTemplates(engine::World& world) {
    for (const FruitKind& kind : FruitKinds()) world.RegisterTemplate(FruitTypeName(kind.type), kind.buildTemplate);
    world.RegisterTemplate("PeaSeed", &PeaSeed::BuildTemplate);
}

} // namespace game
