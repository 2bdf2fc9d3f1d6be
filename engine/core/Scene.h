#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

// The roots of one loaded scene. Nodes in a scene that is not awake (being built, or the
// template store) exist but never run.
class Scene {
public:
    explicit Scene(std::string name, bool awake = false);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& GetName() const { return name; }
    bool IsAwake() const { return awake; }
    const std::vector<std::unique_ptr<Node>>& GetRoots() const { return roots; }
    Node* FindRoot(std::string_view nodeName) const;
    Node* Find(std::string_view nodeName) const; // depth-first over the whole scene

private:
    friend class Node;
    friend class World;

    void AddRoot(std::unique_ptr<Node> node);
    std::unique_ptr<Node> RemoveRoot(Node* node);
    void Wake();

    std::string name;
    std::vector<std::unique_ptr<Node>> roots;
    bool awake;
};

} // namespace engine
