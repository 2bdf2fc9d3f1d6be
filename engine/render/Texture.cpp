/*
 * Turns pixel data into GL textures and owns their ids. Each factory ends in MakeTexture; decoded
 * images and the checker pass through FromPixels first, so their colour is premultiplied exactly
 * once. Ownership moves but is not copied: a moved-from texture holds id 0, which Release skips.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"
#include "engine/render/Image.h"

#include <GLES2/gl2.h>

#include <string>
#include <utility>
#include <vector>

namespace engine {
namespace {

// Leaves the new texture bound to GL_TEXTURE_2D, replacing whatever was bound there.
GLuint MakeTexture(int width, int height, GLenum format, const void* data) {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Rows of two-byte texels are not always four-byte aligned.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // GLES 2 requires the internal format to equal the pixel format. Null data only allocates
    // storage.
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format, GL_UNSIGNED_BYTE, data);
    return id;
}

} // namespace

Texture::~Texture() { Release(); }

Texture::Texture(Texture&& other) noexcept
    : id(std::exchange(other.id, 0)), width(std::exchange(other.width, 0)), height(std::exchange(other.height, 0)) {}

Texture& Texture::operator=(Texture&& other) noexcept {
    if (this != &other) {
        // The current GL texture must go before its id is overwritten, or it would leak. The
        // self-check keeps an object from deleting the id it is about to keep.
        Release();
        id = std::exchange(other.id, 0);
        width = std::exchange(other.width, 0);
        height = std::exchange(other.height, 0);
    }
    return *this;
}

void Texture::Release() {
    if (id != 0) glDeleteTextures(1, &id);
    id = 0;
}

Texture Texture::FromPixels(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> premultiplied(rgba, rgba + static_cast<size_t>(width) * height * 4);
    for (size_t i = 0; i < premultiplied.size(); i += 4) {
        const unsigned alpha = premultiplied[i + 3];
        for (size_t c = 0; c < 3; ++c) {
            // Adding 127 rounds to nearest instead of down: colour 3 at alpha 128 is 384 / 255 =
            // 1.5, stored as 2.
            premultiplied[i + c] = static_cast<uint8_t>((premultiplied[i + c] * alpha + 127) / 255);
        }
    }
    return Texture(MakeTexture(width, height, GL_RGBA, premultiplied.data()), width, height);
}

Texture Texture::FromImage(const Image& image) { return FromPixels(image.Width(), image.Height(), image.Pixels()); }

Texture Texture::FromPng(std::span<const uint8_t> png, std::string_view name) {
    std::string error;
    std::optional<Image> image = Image::DecodePng(png, &error);
    if (!image) {
        Log::Error(std::string(name) + ": " + error);
        return {};
    }
    return FromImage(*image);
}

Texture Texture::FromCoverage(int width, int height, const uint8_t* coverage) {
    std::vector<uint8_t> pairs(static_cast<size_t>(width) * height * 2);
    for (size_t i = 0; i < pairs.size() / 2; ++i) {
        // Luminance feeds red, green and blue, so the same byte twice fills all four channels.
        pairs[i * 2] = coverage[i];
        pairs[i * 2 + 1] = coverage[i];
    }
    return Texture(MakeTexture(width, height, GL_LUMINANCE_ALPHA, pairs.data()), width, height);
}

Texture Texture::Blank(int width, int height) {
    return Texture(MakeTexture(width, height, GL_RGBA, nullptr), width, height);
}

Texture Texture::Checker() {
    constexpr int size = 8;
    Image image(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Squares are 4 texels wide: (5, 1) gives 1 + 0, odd, so white; (5, 6) gives 1 + 1,
            // even, so magenta.
            const bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            image.Set(x, y, magenta ? Rgba8{255, 0, 255, 255} : Rgba8{255, 255, 255, 255});
        }
    }
    Texture texture = FromImage(image);
    // Crisp squares, tiled, however large the sprite it stands in for.
    glBindTexture(GL_TEXTURE_2D, texture.id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // WebGL 1 allows repeat only for power-of-two sizes, which 8 satisfies.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    return texture;
}

} // namespace engine
