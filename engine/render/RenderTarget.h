#pragma once
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

// An offscreen framebuffer: a colour texture (premultiplied, like every texture here) and a stencil buffer.
class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(RenderTarget&& other) noexcept;
    RenderTarget& operator=(RenderTarget&& other) noexcept;
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Invalid (and logged) when the driver refuses the combination.
    static RenderTarget Create(int width, int height);

    bool Valid() const { return framebuffer != 0; }
    int Width() const { return colour.Width(); }
    int Height() const { return colour.Height(); }
    const Texture& ColourTexture() const { return colour; }
    unsigned int Framebuffer() const { return framebuffer; }

    Image ReadPixels() const;

private:
    void Release();
    Texture colour;
    unsigned int framebuffer = 0;
    unsigned int stencil = 0;
};

// Reads a rectangle of the bound framebuffer (x, y from its bottom-left) into an image with rows from the top.
Image ReadPixels(int x, int y, int width, int height);

} // namespace engine
