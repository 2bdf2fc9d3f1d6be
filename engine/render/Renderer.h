#pragma once
#include "engine/render/Camera2D.h"
#include "engine/render/Color.h"
#include "engine/render/DrawItems.h"
#include "engine/render/GlProgram.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"

#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget;

// Collects draw items for one camera pass, then sorts and batches them into as few draw calls as the
// texture, blend and mask changes allow. Buffers grow to the busiest frame and are reused afterwards.
class Renderer {
public:
    struct Stats {
        int items = 0;
        int maskItems = 0;
        int drawCalls = 0;
        int vertices = 0;
        int indices = 0;
    };

    Renderer() = default;
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Builds the GL objects; needs a current context. False (and logged) if a shader fails.
    bool Init();

    // A null target is the screen (the default framebuffer), sized by the camera's viewport.
    void Begin(const Camera2D& camera, const RenderTarget* target = nullptr);
    void Clear(const Color& color);
    void Submit(const SpriteItem& item);
    void Submit(const MeshItem& item);
    void Submit(const LineItem& item);
    void Submit(const CircleItem& item);
    void Submit(const RectItem& item);
    void Submit(const PolygonItem& item);
    void Submit(const TextItem& item);
    void Submit(const FilledImageItem& item);
    void End();

    // Of the last finished pass.
    const Stats& LastStats() const { return stats; }
    const Camera2D& CurrentCamera() const { return camera; }

private:
    struct Vertex {
        float x, y, u, v;
        uint32_t rgba; // premultiplied
    };
    enum class Stencil : uint8_t { None, Inside, Outside, Write };
    struct Record {
        int layer, order;
        uint32_t sequence;
        uint32_t firstVertex, vertexCount, firstIndex, indexCount;
        unsigned int texture;
        BlendMode blend;
        Stencil stencil;
        uint8_t maskBit;
        float cutoff;
    };
    struct Batch {
        const Record* state;
        uint32_t firstIndex, indexCount, baseVertex;
    };

    bool OpenItem(const DrawState& state, unsigned int texture);
    void CloseItem();
    void Quad(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 uv0, Vec2 uv1, Vec2 uv2, Vec2 uv3, uint32_t rgba);
    void Fan(const Vec2* points, size_t count, const Affine2& world, uint32_t rgba); // convex, in local space
    void Disc(Vec2 centre, float radius, int segments, const Affine2& world, uint32_t rgba);
    int CircleSegments(float radius, const Affine2& world) const;
    void MiterStrip(const LineItem& item, const std::vector<Vec2>& points);
    void RoundStrip(const LineItem& item, const std::vector<Vec2>& points);
    void TextGlyphs(const TextItem& item, Vec2 offset, uint32_t rgba);
    void Sort();
    void BuildBatches();
    void Upload();
    void Draw();
    void Warn(bool& once, const char* message);

    GlProgram colourProgram;
    GlProgram maskProgram;
    int colourViewProjection = -1;
    int maskViewProjection = -1;
    int maskCutoff = -1;
    Texture white;
    unsigned int vertexBuffer = 0;
    unsigned int indexBuffer = 0;
    size_t vertexCapacity = 0; // bytes
    size_t indexCapacity = 0;  // bytes

    bool ready = false;
    bool inPass = false;
    bool warnedOutsidePass = false;
    bool warnedMaskId = false;
    bool warnedHugeItem = false;
    bool warnedNoFont = false;
    bool warnedBadMesh = false;
    bool warnedBadTarget = false;
    bool warnedNotReady = false;
    Camera2D camera;
    const RenderTarget* target = nullptr;
    Stats stats;

    // Per item, as submitted.
    std::vector<Record> records;
    std::vector<Vertex> itemVertices;
    std::vector<uint16_t> itemIndices;
    // Per pass, sorted and batched.
    std::vector<uint32_t> sorted;
    std::vector<Vertex> frameVertices;
    std::vector<uint16_t> frameIndices;
    std::vector<Batch> batches;
    // Scratch reused by the geometry builders.
    std::vector<Vec2> scratchPoints;
    std::vector<GlyphQuad> scratchGlyphs;
};

} // namespace engine
