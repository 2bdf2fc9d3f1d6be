#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/task/Scheduler.h"

namespace engine {

class Component;
class Node;

// Owns the scenes, the templates and the frame loop. One per run (tests make their own).
class World {
public:
    using SceneBuilder = std::function<void(World&)>;
    using TemplateBuilder = std::function<void(Node& root)>;

    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool Exists();

    // Scenes, built by code from templates and data.
    void RegisterScene(const std::string& name, SceneBuilder builder);
    bool HasScene(const std::string& name) const;
    void LoadScene(const std::string& name);          // at the end of this frame
    bool LoadSceneImmediate(const std::string& name); // start-up and tests
    Scene* GetActiveScene() const { return activeScene.get(); }
    Scene& GetPersistentScene() { return *persistentScene; }
    const std::string& GetPendingScene() const { return pendingScene; }

    // Nodes
    Node* CreateNode(const std::string& name, Node* parent = nullptr);
    Node* Instantiate(const Node& original, Node* parent = nullptr);
    void Destroy(Node* node);           // at the end of the frame
    void Destroy(Component* component); // at the end of the frame
    void DestroyImmediate(Node* node);
    void DontDestroyOnLoad(Node* node);
    Node* FindNode(std::string_view name) const; // active scene, then the persistent one

    template <class T>
    T* FindFirstComponent() const {
        for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
            if (scene == nullptr) continue;
            for (const auto& root : scene->GetRoots()) {
                if (T* t = FindIn<T>(*root)) return t;
            }
        }
        return nullptr;
    }

    // Templates: subtrees registered by name, built once on first load, copied on use.
    void RegisterTemplate(const std::string& name, TemplateBuilder builder);
    Node* LoadTemplate(const std::string& name); // null when unknown

    // Frame loop
    void Step(float realDeltaSeconds);
    void SetApplicationPaused(bool paused);
    bool IsApplicationPaused() const { return applicationPaused; }
    std::function<void()> onRender;        // between late update and end of frame
    std::vector<std::function<void()>> preUpdate; // systems such as UI pointer routing

    Input& GetInput() { return input; }
    Scheduler& GetScheduler() { return scheduler; }
    size_t ListedComponentCount() const;

private:
    friend class Node;
    friend class Component;

    template <class T>
    static T* FindIn(const Node& node);
    static std::unique_ptr<Node> CloneTree(const Node& original, Node* parent);

    void List(Component* component);
    void Unlist(Component* component);
    void ActivateComponent(Component& component);
    void DeactivateComponent(Component& component);
    void DestroyNow(Node* node);
    void DestroyComponentNow(Component* component);
    void CallDestroyHooks(Node& node);
    void CallStarts();
    void CallUpdates(bool late);
    void ProcessDestroyQueue();
    void ProcessSceneLoad();
    Scene& SceneForNewNodes();

    Scheduler scheduler;
    Input input;
    std::map<std::string, SceneBuilder> sceneBuilders;
    std::map<std::string, TemplateBuilder> templateBuilders;
    std::map<std::string, Node*> builtTemplates;
    std::unique_ptr<Scene> activeScene;
    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> templateScene;
    Scene* buildingScene = nullptr;
    std::string pendingScene;
    std::vector<Component*> listed;
    bool listedHasHoles = false;
    std::vector<Ref<Component>> pendingStart;
    std::vector<Ref<Node>> destroyNodes;
    std::vector<Ref<Component>> destroyComponents;
    // What a round of the destroy queue works through; swapped with the queue, so both keep
    // their capacity and a steady frame does not touch the heap.
    std::vector<Ref<Node>> destroyingNodes;
    std::vector<Ref<Component>> destroyingComponents;
    bool applicationPaused = false;
    World* previous = nullptr;
};

template <class T>
T* World::FindIn(const Node& node) {
    if (!node.IsActiveInHierarchy()) return nullptr;
    for (const auto& c : node.GetComponents()) {
        auto* t = dynamic_cast<T*>(c.get());
        if (t != nullptr && c->IsEnabled()) return t;
    }
    for (const auto& child : node.GetChildren()) {
        if (T* t = FindIn<T>(*child)) return t;
    }
    return nullptr;
}

} // namespace engine
