/*
 * Runs the frame loop and owns the scenes, templates and queues behind it. Step drives a frame in
 * a fixed order, and queued destroy requests and scene loads wait until its end, after the
 * updates. Enabled components on active nodes sit in the listed vector, which the update passes
 * walk by index; disabling leaves a hole there that ProcessDestroyQueue closes later. Copies are
 * made with their ids reserved first, then linked into a scene and only then activated.
 */
#include "engine/core/World.h"

#include <cassert>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
World*& CurrentWorld() {
    static World* world = nullptr;
    return world;
}

// All ids are reserved before anything is copied, so a reference can be remapped even when its
// target is copied later. The walk must cover the same nodes and components as CloneTree.
void ReserveIds(const Node& node, std::unordered_map<uint64_t, ObjectId>& map) {
    map[CloneContext::Key(node.GetId())] = ObjectRegistry::Reserve();
    for (const auto& c : node.GetComponents()) map[CloneContext::Key(c->GetId())] = ObjectRegistry::Reserve();
    for (const auto& child : node.GetChildren()) ReserveIds(*child, map);
}
} // namespace

// Worlds nest: the newest becomes current and restores the previous one when destroyed, so they
// must go in reverse order.
World::World()
    : persistentScene(std::make_unique<Scene>("DontDestroyOnLoad", true)),
      templateScene(std::make_unique<Scene>("Templates", false)), previous(CurrentWorld()) {
    CurrentWorld() = this;
    Time::Reset();
}

World::~World() {
    // Tear down with the hooks, as at a scene unload, so components can let go of what they hold.
    if (activeScene) {
        while (!activeScene->roots.empty()) DestroyNow(activeScene->roots.back().get());
    }
    while (!persistentScene->roots.empty()) DestroyNow(persistentScene->roots.back().get());
    activeScene.reset();
    // Templates are freed without hooks, and while this world is still current, in case a
    // destructor asks for it.
    templateScene.reset();
    CurrentWorld() = previous;
}

World& World::Current() {
    assert(CurrentWorld() != nullptr);
    return *CurrentWorld();
}

bool World::Exists() { return CurrentWorld() != nullptr; }

void World::RegisterScene(const std::string& name, SceneBuilder builder) { sceneBuilders[name] = std::move(builder); }

bool World::HasScene(const std::string& name) const { return sceneBuilders.count(name) != 0; }

void World::LoadScene(const std::string& name) { pendingScene = name; }

bool World::LoadSceneImmediate(const std::string& name) {
    auto it = sceneBuilders.find(name);
    if (it == sceneBuilders.end()) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    if (activeScene) {
        while (!activeScene->roots.empty()) DestroyNow(activeScene->roots.back().get());
        activeScene.reset();
    }
    scheduler.StopOrphans();
    // Built asleep and woken after the builder returns, so no Awake runs on a half-built scene.
    activeScene = std::make_unique<Scene>(name, false);
    buildingScene = activeScene.get();
    SceneBuilder builder = it->second; // the builder may register scenes
    builder(*this);
    buildingScene = nullptr;
    activeScene->Wake();
    return true;
}

Scene& World::SceneForNewNodes() {
    if (buildingScene != nullptr) return *buildingScene;
    if (!activeScene) activeScene = std::make_unique<Scene>("Untitled", true);
    return *activeScene;
}

Node* World::CreateNode(const std::string& name, Node* parent) {
    auto owned = std::make_unique<Node>(name);
    Node* node = owned.get();
    if (parent != nullptr) {
        node->parent = parent;
        node->SetSceneRecursive(parent->scene);
        parent->children.push_back(std::move(owned));
    } else {
        SceneForNewNodes().AddRoot(std::move(owned));
    }
    node->RefreshActivation();
    return node;
}

Node* World::Instantiate(const Node& original, Node* parent) {
    std::unordered_map<uint64_t, ObjectId> map;
    ReserveIds(original, map);
    std::unique_ptr<Node> copy;
    {
        // The context ends before linking and activation, so references copied by Awake or
        // OnEnable are not remapped to this clone.
        CloneContext context(std::move(map));
        copy = CloneTree(original, parent);
    }
    Node* node = copy.get();
    if (parent != nullptr) {
        node->SetSceneRecursive(parent->scene);
        parent->children.push_back(std::move(copy));
    } else {
        SceneForNewNodes().AddRoot(std::move(copy));
    }
    node->RefreshActivation();
    return node;
}

std::unique_ptr<Node> World::CloneTree(const Node& original, Node* parent) {
    auto node = std::unique_ptr<Node>(new Node(Node::CloneTag{}, original));
    node->parent = parent;
    for (const auto& c : original.GetComponents()) {
        std::unique_ptr<Component> copy = c->Clone();
        copy->node = node.get();
        node->components.push_back(std::move(copy));
    }
    for (const auto& child : original.GetChildren()) node->children.push_back(CloneTree(*child, node.get()));
    return node;
}

// Marks the whole subtree at once, so starts and updates skip it for the rest of the frame, but
// queues only the top node. Calling it on a child of a marked node does nothing.
void World::Destroy(Node* node) {
    if (node == nullptr || node->pendingDestroy) return;
    std::function<void(Node&)> mark = [&](Node& n) {
        n.pendingDestroy = true;
        for (auto& child : n.children) mark(*child);
    };
    mark(*node);
    destroyNodes.emplace_back(node);
}

void World::Destroy(Component* component) {
    if (component == nullptr || component->pendingDestroy) return;
    component->pendingDestroy = true;
    destroyComponents.emplace_back(component);
}

void World::DestroyImmediate(Node* node) { DestroyNow(node); }

void World::DontDestroyOnLoad(Node* node) {
    if (node == nullptr || node->scene == persistentScene.get()) return;
    if (node->parent != nullptr) {
        Log::Warning("DontDestroyOnLoad works on root objects only: '" + node->name + "'");
        return;
    }
    std::unique_ptr<Node> owned = node->scene->RemoveRoot(node);
    persistentScene->AddRoot(std::move(owned));
    node->RefreshActivation();
}

Node* World::FindNode(std::string_view name) const {
    if (activeScene) {
        if (Node* n = activeScene->Find(name)) return n;
    }
    return persistentScene->Find(name);
}

void World::RegisterTemplate(const std::string& name, TemplateBuilder builder) {
    templateBuilders[name] = std::move(builder);
}

Node* World::LoadTemplate(const std::string& name) {
    auto built = builtTemplates.find(name);
    if (built != builtTemplates.end()) return built->second;
    auto it = templateBuilders.find(name);
    if (it == templateBuilders.end()) return nullptr;
    auto owned = std::make_unique<Node>(name);
    Node* root = owned.get();
    templateScene->AddRoot(std::move(owned));
    // Stored before the builder runs, so a builder that asks for its own name gets this unfinished
    // root instead of recursing.
    builtTemplates[name] = root;
    it->second(*root);
    return root;
}

void World::List(Component* component) {
    component->listed = true;
    component->listIndex = int32_t(listed.size());
    listed.push_back(component);
}

// Leaves a hole instead of erasing, since a pass may be walking the vector and other components
// rely on their listIndex.
void World::Unlist(Component* component) {
    if (!component->listed) return;
    if (component->listIndex >= 0 && size_t(component->listIndex) < listed.size()) {
        listed[size_t(component->listIndex)] = nullptr;
    }
    component->listed = false;
    component->listIndex = -1;
    listedHasHoles = true;
}

size_t World::ListedComponentCount() const {
    size_t n = 0;
    for (Component* c : listed) n += c != nullptr ? 1 : 0;
    return n;
}

void World::ActivateComponent(Component& c) {
    if (c.node == nullptr || !c.node->activeInHierarchy || c.pendingDestroy) return;
    if (!c.awoken) {
        c.awoken = true;
        c.Awake();
        // Awake may have switched the node off.
        if (!c.node->activeInHierarchy) return;
    }
    if (c.enabled && !c.listed) {
        // Listed before OnEnable, so disabling from inside that hook finds the component listed
        // and undoes it.
        List(&c);
        if (!c.started) pendingStart.emplace_back(&c);
        c.OnEnable();
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c.listed) return;
    Unlist(&c);
    c.OnDisable();
}

// Components that never ran Awake get no OnDestroy. Parents come before children, and the loops
// use indexes because hooks may add to the vectors.
void World::CallDestroyHooks(Node& node) {
    for (size_t i = 0; i < node.components.size(); ++i) {
        Component& c = *node.components[i];
        if (c.awoken) c.OnDestroy();
    }
    for (size_t i = 0; i < node.children.size(); ++i) CallDestroyHooks(*node.children[i]);
}

void World::DestroyNow(Node* node) {
    if (node == nullptr || node->destroying) return;
    std::function<void(Node&)> mark = [&](Node& n) {
        n.destroying = true;
        n.pendingDestroy = true;
        for (auto& child : n.children) mark(*child);
    };
    mark(*node);
    // A hook may destroy an ancestor and this node with it; the handle then reads as none and the
    // pointer must not be used.
    Ref<Node> alive(node);
    node->RefreshActivation(); // OnDisable for whatever was enabled
    if (alive) CallDestroyHooks(*node);
    if (!alive) return;
    std::unique_ptr<Node> owned =
        node->parent != nullptr ? node->DetachFromParent() : node->scene->RemoveRoot(node);
    scheduler.StopOrphans();
    // A destroyed template is forgotten, so LoadTemplate builds it again. Erasing invalidates the
    // loop's iterator, hence the break.
    for (auto& entry : builtTemplates) {
        if (entry.second == node) {
            builtTemplates.erase(entry.first);
            break;
        }
    }
    owned.reset();
}

// OnDisable comes before OnDestroy, and the scheduler needs the id, so deletion is last. The
// position is searched for after the hooks, which may have changed the list.
void World::DestroyComponentNow(Component* component) {
    Node* node = component->node;
    DeactivateComponent(*component);
    if (component->awoken) component->OnDestroy();
    scheduler.StopOwnedBy(component->GetId());
    auto& list = node->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == component) {
            list.erase(it);
            break;
        }
    }
}

void World::CallStarts() {
    std::vector<Ref<Component>> due;
    // Swapped out so that components enabled during a Start wait for the next frame. One skipped
    // for being disabled is queued again when enabled, and a duplicate entry stops at started.
    due.swap(pendingStart);
    for (Ref<Component>& ref : due) {
        Component* c = ref.Get();
        if (c == nullptr || c->started || !c->listed || c->node->pendingDestroy) continue;
        c->started = true;
        c->Start();
    }
}

void World::CallUpdates(bool late) {
    // The count is fixed at the start, so components listed during the pass are not visited in it.
    const size_t count = listed.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = listed[i];
        if (c == nullptr || !c->started || c->node->pendingDestroy) continue;
        if (late) {
            c->LateUpdate();
        } else {
            c->Update();
        }
    }
}

void World::ProcessDestroyQueue() {
    // Hooks can queue more destruction, which lands in the emptied vector and is handled in the
    // next round. After 16 rounds the rest waits for the next frame.
    for (int round = 0; round < 16 && (!destroyNodes.empty() || !destroyComponents.empty()); ++round) {
        destroyingComponents.swap(destroyComponents);
        for (Ref<Component>& ref : destroyingComponents) {
            if (Component* c = ref.Get()) DestroyComponentNow(c);
        }
        destroyingComponents.clear();
        destroyingNodes.swap(destroyNodes);
        for (Ref<Node>& ref : destroyingNodes) {
            if (Node* n = ref.Get()) DestroyNow(n);
        }
        destroyingNodes.clear();
    }
    if (listedHasHoles) {
        // Closes holes in place and keeps the order: [first, null, third] becomes [first, third],
        // and the third's listIndex drops from 2 to 1.
        size_t out = 0;
        for (Component* c : listed) {
            if (c == nullptr) continue;
            c->listIndex = int32_t(out);
            listed[out++] = c;
        }
        listed.resize(out);
        listedHasHoles = false;
    }
}

void World::ProcessSceneLoad() {
    if (pendingScene.empty()) return;
    const std::string name = std::move(pendingScene);
    // Cleared before loading, so a LoadScene call from a hook or builder survives for the next
    // frame.
    pendingScene.clear();
    LoadSceneImmediate(name);
}

// Start precedes a component's first Update, and LateUpdate follows both the Update pass and
// TickUpdate. The destroy queue runs before the scene load, while the old scene still exists.
void World::Step(float realDeltaSeconds) {
    Time::Advance(realDeltaSeconds);
    input.BeginFrame();
    for (auto& system : preUpdate) system();
    CallStarts();
    CallUpdates(false);
    scheduler.TickUpdate();
    CallUpdates(true);
    if (onRender) onRender();
    scheduler.TickEndOfFrame();
    ProcessDestroyQueue();
    ProcessSceneLoad();
}

// Components whose Start has not run yet are told as well; repeating the same state does nothing.
void World::SetApplicationPaused(bool paused) {
    if (applicationPaused == paused) return;
    applicationPaused = paused;
    const size_t count = listed.size();
    for (size_t i = 0; i < count; ++i) {
        if (Component* c = listed[i]) c->OnApplicationPause(paused);
    }
}

} // namespace engine
