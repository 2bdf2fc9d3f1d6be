#pragma once
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Drawable.h"

namespace engine {

// A flat shape in one colour: the stand-in art of prototypes and a few effects.
class ShapeRenderer : public Behaviour<ShapeRenderer> {
public:
    enum class Shape { Circle, Rectangle, Polygon };
    Shape shape = Shape::Circle;
    Color color = Color::White();
    float radius = 0.5f;         // circle
    Vec2 size{1, 1};             // rectangle
    std::vector<Vec2> points;    // convex polygon, local units
    DrawSettings draw;
};

// A polyline through local (or world) points.
class LineRenderer : public Behaviour<LineRenderer> {
public:
    std::vector<Vec2> points;
    bool useWorldSpace = false;
    float width = 0.05f;
    Color color = Color::White();
    bool closed = false;
    bool roundJoins = false;
    DrawSettings draw;
};

// Triangles whose vertices game code edits (fruit slices), textured by an atlas page.
class MeshRenderer : public Behaviour<MeshRenderer> {
public:
    std::string atlas; // empty draws plain colour
    std::vector<MeshVertex> vertices; // local units; uvs on the atlas page
    std::vector<uint16_t> indices;
    Color color = Color::White();
    DrawSettings draw;
};

} // namespace engine
