#pragma once
#include <cstdint>
#include <span>
#include <string_view>

namespace engine {

class Image;

// A GL texture holding premultiplied alpha, linear filtering, clamped edges (safe for any size on WebGL 1).
// Needs a current GL context to create and to destroy.
class Texture {
public:
    Texture() = default;
    ~Texture();
    Texture(Texture&& other) noexcept;
    Texture& operator=(Texture&& other) noexcept;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Straight-alpha RGBA8, rows from the top; premultiplied on the way in.
    static Texture FromPixels(int width, int height, const uint8_t* rgba);
    static Texture FromImage(const Image& image);
    // Invalid texture (and a log line naming `name`) when the bytes are not a PNG.
    static Texture FromPng(std::span<const uint8_t> png, std::string_view name);
    // Coverage bytes; each texel samples as (c, c, c, c): white, already premultiplied.
    static Texture FromCoverage(int width, int height, const uint8_t* coverage);
    // An empty RGBA texture to render into.
    static Texture Blank(int width, int height);
    // Magenta and white squares, repeating: what a missing image looks like.
    static Texture Checker();

    bool Valid() const { return id != 0; }
    unsigned int Id() const { return id; }
    int Width() const { return width; }
    int Height() const { return height; }

private:
    Texture(unsigned int id_, int width_, int height_) : id(id_), width(width_), height(height_) {}
    void Release();
    unsigned int id = 0;
    int width = 0;
    int height = 0;
};

} // namespace engine
