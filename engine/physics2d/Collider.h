#pragma once
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec.h"
#include "engine/physics2d/Geometry.h"

namespace engine {

class Rigidbody2D;

// A trigger shape on a node. While enabled in an installed Physics2D it is tested against the
// others each step, and OnTriggerEnter / OnTriggerExit reach the components of both nodes (and of
// the body's node, when the body sits higher up). Shapes follow the node's world transform.
class Collider : public Component {
public:
    Vec2 offset; // local units

    void OnEnable() override;
    void OnDisable() override;

    // The body on this node or the nearest parent, or null (a static shape).
    Rigidbody2D* GetAttachedBody() const;
    bool CompareTag(std::string_view tag) const { return GetNode() != nullptr && GetNode()->tag == tag; }

    // The shape in world units. `sweep` is how far its body moved in this step: circles cover the
    // whole path, so a fast body cannot pass through a thin edge between two steps.
    virtual void GetPieces(std::vector<ShapePiece>& out, Vec2 sweep) const = 0;
};

class CircleCollider final : public Collider {
public:
    float radius = 0.5f; // local units; the node's larger scale applies
    std::unique_ptr<Component> Clone() const override { return std::make_unique<CircleCollider>(*this); }
    void GetPieces(std::vector<ShapePiece>& out, Vec2 sweep) const override;
};

class BoxCollider final : public Collider {
public:
    Vec2 size{1, 1}; // local units, centred on the offset
    std::unique_ptr<Component> Clone() const override { return std::make_unique<BoxCollider>(*this); }
    void GetPieces(std::vector<ShapePiece>& out, Vec2 sweep) const override;
};

// A chain of edges through local points: a border, a floor line. Closed joins the last to the first.
class EdgeCollider final : public Collider {
public:
    std::vector<Vec2> points;
    bool closed = false;
    std::unique_ptr<Component> Clone() const override { return std::make_unique<EdgeCollider>(*this); }
    void GetPieces(std::vector<ShapePiece>& out, Vec2 sweep) const override;
};

} // namespace engine
