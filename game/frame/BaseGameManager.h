#pragma once
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// A manager that lives for the whole run: made on first use from the template named after
// its class, parked under the persistent "GameManagers" object. T names itself in `className`.
template <class T>
class BaseGameManager {
public:
    static T* GetInstance() {
        if (T* live = instance.Get()) return live;
        engine::World& world = engine::World::Current();
        engine::Node* prototype = world.LoadTemplate(T::className);
        if (prototype == nullptr || prototype->GetComponent<T>() == nullptr) {
            engine::Log::Error(std::string("Prefab for game manager ") + T::className + " is not found");
            return nullptr;
        }
        engine::Node* holder = world.FindNode("GameManagers");
        if (holder == nullptr) {
            holder = world.CreateNode("GameManagers");
            world.DontDestroyOnLoad(holder);
        }
        engine::Node* copy = world.Instantiate(*prototype, holder);
        instance = copy->GetComponent<T>();
        return instance.Get();
    }

private:
    static inline engine::Ref<T> instance;
};

// The one component of its class in the current scene, found on first use and again after
// a scene switch (the cached one is dead by then).
template <class T>
class BaseSceneManager {
public:
    static T* Instance() {
        if (T* live = instance.Get()) return live;
        instance = engine::World::Current().FindFirstComponent<T>();
        return instance.Get();
    }

private:
    static inline engine::Ref<T> instance;
};

} // namespace game
