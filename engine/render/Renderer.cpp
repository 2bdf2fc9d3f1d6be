/*
 * Runs the frame side of drawing: it records items, orders them, merges them into batches and
 * issues the GL calls. Begin picks the framebuffer and viewport, and each Submit appends vertices
 * and indices between OpenItem and CloseItem. End then runs Sort, BuildBatches, Upload and Draw in
 * that order, each reading what the one before it left in the shared vectors. Nothing submitted
 * reaches GL before End, but Clear acts at once. Init must have succeeded before End can draw.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Log.h"
#include "engine/render/RenderTarget.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

const char* kVertexShader = R"(
attribute vec2 aPosition;
attribute vec2 aUv;
attribute vec4 aColor;
uniform mat3 uViewProjection;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec3 p = uViewProjection * vec3(aPosition, 1.0);
    gl_Position = vec4(p.xy, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
}
)";

// Texture and vertex colour are both premultiplied, so a plain product stays premultiplied.
const char* kColourFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    gl_FragColor = texture2D(uTexture, vUv) * vColor;
}
)";

// Masks only mark the stencil; discarded fragments leave it alone.
const char* kMaskFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D uTexture;
uniform float uCutoff;
varying vec2 vUv;
varying vec4 vColor;
void main() {
    vec4 c = texture2D(uTexture, vUv) * vColor;
    if (c.a <= uCutoff) discard;
    gl_FragColor = c;
}
)";

constexpr size_t kMaxBatchVertices = 65535; // 16-bit indices: all WebGL 1 guarantees

// Tells whether two records can share one draw call. Layer and order are left out because sorting
// has already settled them.
bool SameState(const auto& a, const auto& b) {
    return a.texture == b.texture && a.blend == b.blend && a.stencil == b.stencil && a.maskBit == b.maskBit &&
           a.cutoff == b.cutoff;
}

// Source colours arrive premultiplied, hence GL_ONE instead of GL_SRC_ALPHA. Multiply gives src *
// dst + dst * (1 - a), so a fully transparent texel (all zeros) leaves the destination unchanged,
// and an opaque one gives src * dst.
void SetBlend(BlendMode mode) {
    switch (mode) {
    case BlendMode::Alpha: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); return;
    case BlendMode::Additive: glBlendFunc(GL_ONE, GL_ONE); return;
    case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA); return;
    }
}

} // namespace

Renderer::~Renderer() {
    if (vertexBuffer != 0) glDeleteBuffers(1, &vertexBuffer);
    if (indexBuffer != 0) glDeleteBuffers(1, &indexBuffer);
}

// Does nothing once it has succeeded. A shader failure returns before ready is set, so a later
// call tries again.
bool Renderer::Init() {
    if (ready) return true;
    colourProgram = GlProgram::Build("sprite shader", kVertexShader, kColourFragment);
    maskProgram = GlProgram::Build("mask shader", kVertexShader, kMaskFragment);
    if (!colourProgram.Valid() || !maskProgram.Valid()) return false;
    colourViewProjection = colourProgram.Uniform("uViewProjection");
    maskViewProjection = maskProgram.Uniform("uViewProjection");
    maskCutoff = maskProgram.Uniform("uCutoff");
    for (const GlProgram* program : {&colourProgram, &maskProgram}) {
        // glUniform1i writes to the program in use, so each one is bound in turn. Sampler 0
        // matches the GL_TEXTURE0 unit that Draw activates.
        glUseProgram(program->Id());
        glUniform1i(program->Uniform("uTexture"), 0);
    }
    const uint8_t pixel[4] = {255, 255, 255, 255};
    // Untextured shapes sample this single white texel, which lets them use the same shader as
    // sprites and leaves their colour unchanged.
    white = Texture::FromPixels(1, 1, pixel);
    glGenBuffers(1, &vertexBuffer);
    glGenBuffers(1, &indexBuffer);
    // Room for a busy frame up front, so the first frames do not regrow.
    ready = true;
    records.reserve(4096);
    itemVertices.reserve(32768);
    itemIndices.reserve(49152);
    sorted.reserve(4096);
    frameVertices.reserve(32768);
    frameIndices.reserve(49152);
    batches.reserve(256);
    return true;
}

// Logs a problem the first time only, so a mistake repeated every frame does not flood the log.
// Callers sharing a flag share that one message.
void Renderer::Warn(bool& once, const char* message) {
    if (once) return;
    once = true;
    Log::Warning(std::string("renderer: ") + message);
}

// Keeps a copy of the camera but only a pointer to the target, which must therefore outlive the
// calls up to End.
void Renderer::Begin(const Camera2D& camera_, const RenderTarget* target_) {
    if (inPass) Warn(warnedOutsidePass, "Begin without End; the unfinished pass is dropped");
    inPass = true;
    camera = camera_;
    target = target_;
    records.clear();
    itemVertices.clear();
    itemIndices.clear();
    if (target != nullptr && !target->Valid()) Warn(warnedBadTarget, "invalid render target; drawing to the screen");
    const bool offscreen = target != nullptr && target->Valid();
    glBindFramebuffer(GL_FRAMEBUFFER, offscreen ? target->Framebuffer() : 0);
    // On screen the game may fill only part of the window (bars beside a portrait game).
    const int x = offscreen ? 0 : camera.viewportX, y = offscreen ? 0 : camera.viewportY;
    glViewport(x, y, offscreen ? target->Width() : camera.viewportWidth,
               offscreen ? target->Height() : camera.viewportHeight);
}

// Uses the camera and target stored by Begin, so call it after Begin. The colour mask is opened
// first because glClear obeys it.
void Renderer::Clear(const Color& color) {
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    const float a = std::clamp(color.a, 0.0f, 1.0f);
    // The framebuffer holds premultiplied colour, so the clear colour is multiplied too: red 1 at
    // alpha 0.5 is stored as 0.5.
    glClearColor(color.r * a, color.g * a, color.b * a, a);
    const bool partial = (target == nullptr || !target->Valid()) && (camera.viewportX != 0 || camera.viewportY != 0);
    // glClear ignores the viewport; the scissor box keeps an offset game view from wiping the bars
    // beside it.
    if (partial) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(camera.viewportX, camera.viewportY, camera.viewportWidth, camera.viewportHeight);
    }
    glClear(GL_COLOR_BUFFER_BIT);
    if (partial) glDisable(GL_SCISSOR_TEST);
}

// Starts a record at the current end of the item vectors. After a true result the caller appends
// its geometry and must call CloseItem; after false it must append nothing.
bool Renderer::OpenItem(const DrawState& state, unsigned int texture) {
    if (!inPass) {
        Warn(warnedOutsidePass, "item submitted outside Begin/End; not drawn");
        return false;
    }
    const bool usesMask = state.isMask || state.maskInteraction != MaskInteraction::None;
    if (usesMask && (state.maskId < 1 || state.maskId > 8)) {
        Warn(warnedMaskId, "mask id outside 1..8; item not drawn");
        return false;
    }
    Record record{};
    record.layer = state.layer;
    record.order = state.order;
    // Submission number, used by Sort to settle ties.
    record.sequence = static_cast<uint32_t>(records.size());
    record.firstVertex = static_cast<uint32_t>(itemVertices.size());
    record.firstIndex = static_cast<uint32_t>(itemIndices.size());
    record.texture = texture != 0 ? texture : white.Id();
    record.blend = state.blend;
    record.stencil = state.isMask ? Stencil::Write
                     : state.maskInteraction == MaskInteraction::VisibleInsideMask  ? Stencil::Inside
                     : state.maskInteraction == MaskInteraction::VisibleOutsideMask ? Stencil::Outside
                                                                                    : Stencil::None;
    // Each mask id owns one of the eight stencil bits: id 3 gives 1 << 2 = 4. Items without
    // masking get 0.
    record.maskBit = usesMask ? static_cast<uint8_t>(1u << (state.maskId - 1)) : 0;
    // Only masks use the cutoff. Zero elsewhere keeps a stray value in the state from splitting
    // batches.
    record.cutoff = state.isMask ? state.maskAlphaCutoff : 0.0f;
    if (state.isMask) record.blend = BlendMode::Alpha; // draws no colour: blending must not split batches
    records.push_back(record);
    return true;
}

// Fills in the counts from how far the vectors have grown since OpenItem, so everything appended
// in between belongs to this item.
void Renderer::CloseItem() {
    Record& record = records.back();
    record.vertexCount = static_cast<uint32_t>(itemVertices.size()) - record.firstVertex;
    record.indexCount = static_cast<uint32_t>(itemIndices.size()) - record.firstIndex;
    const bool tooBig = record.vertexCount > kMaxBatchVertices;
    if (tooBig) Warn(warnedHugeItem, "item with more than 65535 vertices not drawn");
    // Rolls back to the state before OpenItem. Indices that wrapped past 16 bits while an
    // oversized item was built are thrown away here, so they never reach a batch.
    if (record.indexCount == 0 || tooBig) {
        itemVertices.resize(record.firstVertex);
        itemIndices.resize(record.firstIndex);
        records.pop_back();
    }
}

// Sorts indices, not the records themselves, so records stay in submission order. std::sort is not
// stable; comparing sequence last keeps items of equal layer and order in the order they were
// submitted.
void Renderer::Sort() {
    sorted.resize(records.size());
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i] = static_cast<uint32_t>(i);
    // Masks first: they must be in the stencil before anything they clip, whatever their layer.
    std::sort(sorted.begin(), sorted.end(), [this](uint32_t l, uint32_t r) {
        const Record& a = records[l];
        const Record& b = records[r];
        const bool maskA = a.stencil == Stencil::Write, maskB = b.stencil == Stencil::Write;
        if (maskA != maskB) return maskA;
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
}

// Copies items in sorted order into the frame vectors and extends the last batch while state and
// size allow. Only neighbours merge, because joining items further apart would change what is
// drawn on top. Batches point into records, which must not change until Draw is done.
void Renderer::BuildBatches() {
    frameVertices.clear();
    frameIndices.clear();
    batches.clear();
    for (uint32_t index : sorted) {
        const Record& record = records[index];
        // With 65,000 vertices in the batch, an item of 600 would make 65,600, over the 65,535
        // limit, so it starts a new batch.
        const bool fits = !batches.empty() &&
                          frameVertices.size() - batches.back().baseVertex + record.vertexCount <= kMaxBatchVertices;
        if (!fits || !SameState(*batches.back().state, record)) {
            batches.push_back({&record, static_cast<uint32_t>(frameIndices.size()), 0,
                               static_cast<uint32_t>(frameVertices.size())});
        }
        Batch& batch = batches.back();
        // Item indices count from the item's first vertex; adding this makes them count from the
        // batch's. An item that follows 100 vertices turns 0, 1, 2 into 100, 101, 102.
        const uint16_t offset = static_cast<uint16_t>(frameVertices.size() - batch.baseVertex);
        frameVertices.insert(frameVertices.end(), itemVertices.begin() + record.firstVertex,
                             itemVertices.begin() + record.firstVertex + record.vertexCount);
        for (uint32_t i = 0; i < record.indexCount; ++i) {
            frameIndices.push_back(static_cast<uint16_t>(itemIndices[record.firstIndex + i] + offset));
        }
        batch.indexCount += record.indexCount;
    }
}

void Renderer::Upload() {
    const size_t vertexBytes = frameVertices.size() * sizeof(Vertex);
    const size_t indexBytes = frameIndices.size() * sizeof(uint16_t);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    // Capacities only grow, from a floor of 65,536 bytes for vertices and 32,768 for indices, so
    // buffer sizes settle after the busiest pass.
    vertexCapacity = std::max({vertexCapacity, vertexBytes, size_t{1} << 16});
    indexCapacity = std::max({indexCapacity, indexBytes, size_t{1} << 15});
    // Fresh storage each pass so the driver never waits on last frame's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), frameVertices.data());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), frameIndices.data());
}

// Draws the batches from the buffers Upload left bound. GL state is set only where it differs from
// the previous batch; a null current forces all of it for the first.
void Renderer::Draw() {
    const Affine2 m = camera.ViewProjection();
    // Column by column, as GL expects; ES 2 does not accept a transpose request.
    const float matrix[9] = {m.a, m.b, 0, m.c, m.d, 0, m.tx, m.ty, 1};
    glDisable(GL_DEPTH_TEST);
    // Flipped sprites and mirrored transforms reverse the winding, so culling would drop them.
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
    for (GLuint slot = 0; slot < 3; ++slot) glEnableVertexAttribArray(slot);
    glUseProgram(maskProgram.Id());
    glUniformMatrix3fv(maskViewProjection, 1, GL_FALSE, matrix);
    glUseProgram(colourProgram.Id());
    glUniformMatrix3fv(colourViewProjection, 1, GL_FALSE, matrix);

    if (stats.maskItems > 0) {
        // glClear obeys the stencil mask, so all eight bits must be writable before the clear.
        glStencilMask(0xFF);
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
    }
    const Record* current = nullptr;
    for (const Batch& batch : batches) {
        const Record& state = *batch.state;
        const bool writes = state.stencil == Stencil::Write;
        // Masks sort first, so the program and colour mask change at most once after the first
        // batch. Masks write no colour, only stencil.
        if (current == nullptr || (current->stencil == Stencil::Write) != writes) {
            glUseProgram(writes ? maskProgram.Id() : colourProgram.Id());
            glColorMask(!writes, !writes, !writes, !writes);
        }
        if (writes && (current == nullptr || current->cutoff != state.cutoff)) glUniform1f(maskCutoff, state.cutoff);
        if (current == nullptr || current->texture != state.texture) glBindTexture(GL_TEXTURE_2D, state.texture);
        if (current == nullptr || current->blend != state.blend) SetBlend(state.blend);
        if (current == nullptr || current->stencil != state.stencil || current->maskBit != state.maskBit) {
            if (state.stencil == Stencil::None) {
                glDisable(GL_STENCIL_TEST);
            } else {
                glEnable(GL_STENCIL_TEST);
                glStencilMask(writes ? state.maskBit : 0);
                glStencilOp(GL_KEEP, GL_KEEP, writes ? GL_REPLACE : GL_KEEP);
                // Only the item's own bit is compared. For id 3, Inside passes where stencil & 4
                // equals 4 and Outside where it equals 0. A mask always passes, and GL_REPLACE
                // sets just its bit.
                const GLint ref = state.stencil == Stencil::Outside ? 0 : state.maskBit;
                glStencilFunc(writes ? GL_ALWAYS : GL_EQUAL, ref, state.maskBit);
            }
        }
        current = &state;
        // ES 2 has no base vertex in its draw call, so the attribute pointers move to the batch's
        // first vertex instead. The offsets 0, 8 and 16 follow Vertex: position, uv, colour bytes.
        const uintptr_t base = batch.baseVertex * sizeof(Vertex);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(base));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(base + 8));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<const void*>(base + 16));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_SHORT,
                       reinterpret_cast<const void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint16_t)));
        ++stats.drawCalls;
    }
    // Masks left open here would limit the next glClear, which obeys both the colour and the
    // stencil mask.
    glDisable(GL_STENCIL_TEST);
    glStencilMask(0xFF);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
}

void Renderer::End() {
    if (!inPass) {
        Warn(warnedOutsidePass, "End without Begin");
        return;
    }
    inPass = false;
    // The counts are filled before drawing because Draw reads maskItems to decide whether to clear
    // the stencil. They stay valid even when nothing is drawn.
    stats = {};
    stats.items = static_cast<int>(records.size());
    for (const Record& record : records) stats.maskItems += record.stencil == Stencil::Write ? 1 : 0;
    Sort();
    BuildBatches();
    stats.vertices = static_cast<int>(frameVertices.size());
    stats.indices = static_cast<int>(frameIndices.size());
    // Also avoids uploading when every item was rejected or none was submitted.
    if (batches.empty()) return;
    if (!ready) {
        Warn(warnedNotReady, "End before a successful Init; nothing drawn");
        return;
    }
    Upload();
    Draw();
}

} // namespace engine
