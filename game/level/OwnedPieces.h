#pragma once
#include <vector>

#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace game {

// Loose scene objects a timed sequence made (flung seeds, beams, blasts). They go when the
// sequence ends, also when it is cut short because its fruit went first.
class OwnedPieces {
public:
    OwnedPieces() = default;
    OwnedPieces(const OwnedPieces&) = delete;
    OwnedPieces& operator=(const OwnedPieces&) = delete;
    ~OwnedPieces() { Clear(); }

    void Add(engine::Node* node) { nodes.emplace_back(node); }
    const std::vector<engine::Ref<engine::Node>>& Nodes() const { return nodes; }
    size_t Size() const { return nodes.size(); }
    void Clear() {
        if (engine::World::Exists()) {
            for (const auto& ref : nodes) {
                engine::Node* node = ref.Get();
                if (node != nullptr && !node->IsPendingDestroy()) engine::World::Current().Destroy(node);
            }
        }
        nodes.clear();
    }

private:
    std::vector<engine::Ref<engine::Node>> nodes;
};

} // namespace game
