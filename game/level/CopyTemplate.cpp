/*
 * Instantiates a template, looked up by name in the current world, under the given parent; callers
 * must be ready for null.
 */
#include "game/level/CopyTemplate.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace game {

engine::Node* CopyTemplate(const std::string& name, engine::Node* parent) {
    engine::World& world = engine::World::Current();
    engine::Node* prototype = world.LoadTemplate(name);
    if (prototype == nullptr) {
        engine::Log::Error("Template " + name + " is not found");
        return nullptr;
    }
    return world.Instantiate(*prototype, parent);
}

} // namespace game
