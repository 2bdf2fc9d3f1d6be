/*
 * Keeps one table that ties a fruit type to its level section, its checks and its template
 * builder. Lookup and template registration both walk this table, so one row makes a fruit known
 * to both. Seed templates are not in it and are registered by name after the fruits.
 */
#include "game/fruits/FruitKinds.h"

#include "game/fruits/Almond.h"
#include "game/fruits/BlackBerry.h"
#include "game/fruits/Corn.h"
#include "game/fruits/Pea.h"
#include "game/fruits/Shrink.h"
#include "game/fruits/FruitPieces.h"
#include "game/fruits/Garnet.h"
#include "game/fruits/Hazelnut.h"
#include "game/fruits/Pistachio.h"
#include "game/fruits/Watermelon.h"
#include "game/fruits/Apple.h"
#include "game/fruits/Durian.h"
#include "game/fruits/DurianSeed.h"
#include "game/fruits/MovingCorn.h"
#include "game/fruits/Rotator.h"
#include "game/fruits/SectorSeed.h"

namespace game {

const std::vector<FruitKind>& FruitKinds() {
    // Built on the first call and kept for the whole run, so pointers into it stay valid. Rows
    // with four entries leave checkEntry null, which a caller has to test for. A section name need
    // not match its type: Cherry reads "shrink" and Raspberry "movingCorn".
    static const std::vector<FruitKind> kinds = {
        {FruitType::Corn, "corn", &Corn::CheckSection, &Corn::BuildTemplate},
        {FruitType::Pea, "pea", &Pea::CheckSection, &Pea::BuildTemplate, &Pea::CheckEntry},
        {FruitType::Cherry, "shrink", &Shrink::CheckSection, &Shrink::BuildTemplate},
        {FruitType::Blackberry, "blackberry", &BlackBerry::CheckSection, &BlackBerry::BuildTemplate, &BlackBerry::CheckEntry},
        {FruitType::Pistachio, "pistachio", &Pistachio::CheckSection, &Pistachio::BuildTemplate, &Pistachio::CheckEntry},
        {FruitType::Almond, "almond", &Almond::CheckSection, &Almond::BuildTemplate},
        {FruitType::Hazelnut, "hazelnut", &Hazelnut::CheckSection, &Hazelnut::BuildTemplate, &Pistachio::CheckEntry},
        {FruitType::Garnet, "garnet", &Garnet::CheckSection, &Garnet::BuildTemplate},
        {FruitType::Watermelon, "watermelon", &Watermelon::CheckSection, &Watermelon::BuildTemplate},
        {FruitType::Durian, "durian", &Durian::CheckSection, &Durian::BuildTemplate},
        {FruitType::Apple, "apple", &Apple::CheckSection, &Apple::BuildTemplate},
        {FruitType::Raspberry, "movingCorn", &MovingCorn::CheckSection, &MovingCorn::BuildTemplate},
        {FruitType::Rotator, "rotator", &Rotator::CheckSection, &Rotator::BuildTemplate},
    };
    return kinds;
}

// A type without a row gives nullptr.
const FruitKind* FindFruitKind(FruitType type) {
    for (const FruitKind& kind : FruitKinds()) {
        if (kind.type == type) return &kind;
    }
    return nullptr;
}

void RegisterFruitTemplates(engine::World& world) {
    for (const FruitKind& kind : FruitKinds()) world.RegisterTemplate(FruitTypeName(kind.type), kind.buildTemplate);
    world.RegisterTemplate("PeaSeed", &PeaSeed::BuildTemplate);
    // Adds the blackberry, pistachio, hazelnut and almond seeds, which share builders of their
    // own.
    RegisterShellSeedTemplates(world);
    world.RegisterTemplate("DurianSeed", &DurianSeed::BuildTemplate);
    world.RegisterTemplate("SectorSeed", &SectorSeed::BuildTemplate);
}

} // namespace game
