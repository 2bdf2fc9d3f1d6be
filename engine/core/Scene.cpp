/*
 * Owns a scene's root nodes and searches them in order. AddRoot and RemoveRoot move whole subtrees
 * in and out, and leave refreshing activation to the caller.
 */
#include "engine/core/Scene.h"

#include "engine/core/Node.h"

namespace engine {

Scene::Scene(std::string name_, bool awake_) : name(std::move(name_)), awake(awake_) {}

Scene::~Scene() {
    // Children go before parents' components see them gone; the world has already run the hooks.
    while (!roots.empty()) roots.pop_back();
}

Node* Scene::FindRoot(std::string_view nodeName) const {
    for (const auto& root : roots) {
        if (root->name == nodeName) return root.get();
    }
    return nullptr;
}

Node* Scene::Find(std::string_view nodeName) const {
    for (const auto& root : roots) {
        if (Node* found = root->FindDescendant(nodeName)) return found;
    }
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<Node> node) {
    node->parent = nullptr;
    node->SetSceneRecursive(this);
    roots.push_back(std::move(node));
}

std::unique_ptr<Node> Scene::RemoveRoot(Node* node) {
    for (auto it = roots.begin(); it != roots.end(); ++it) {
        if (it->get() == node) {
            // Taken out before the erase, which would otherwise delete the node.
            std::unique_ptr<Node> owned = std::move(*it);
            roots.erase(it);
            return owned;
        }
    }
    return nullptr;
}

void Scene::Wake() {
    awake = true;
    // Indexed, with the size read anew each turn, because code run by activation may add roots and
    // reallocate the vector.
    for (size_t i = 0; i < roots.size(); ++i) roots[i]->RefreshActivation();
}

} // namespace engine
