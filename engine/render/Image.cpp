/*
 * Holds the pixel buffer operations and moves images between memory, PNG bytes and files. Loading
 * reads the whole file with ReadFileBytes and hands the bytes to DecodePng; saving goes through
 * EncodePng and writes its result in one piece. stb is built without its own file access, so file
 * traffic here uses the standard streams. The buffer is tightly packed at four bytes per pixel,
 * which the offsets, the row copies and the PNG stride all rely on.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

// Static copies of stb: another module may compile its own without a clash at link time.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// Negative sizes become 0, which gives an image with no pixels rather than a huge allocation.
Image::Image(int width_, int height_, Rgba8 fill) : width(std::max(width_, 0)), height(std::max(height_, 0)) {
    pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    for (size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = fill.r;
        pixels[i + 1] = fill.g;
        pixels[i + 2] = fill.b;
        pixels[i + 3] = fill.a;
    }
}

Rgba8 Image::At(int x, int y) const {
    // Reads outside the image give transparent black, and Set ignores writes there, so callers may
    // run over the edges.
    if (x < 0 || y < 0 || x >= width || y >= height) return {};
    const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

void Image::Set(int x, int y, Rgba8 colour) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Image::FlipVertically() {
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> swap(row);
    // Stops at half the height, as going further would swap the rows back. With 5 rows it swaps 0
    // with 4 and 1 with 3, and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* top = &pixels[y * row];
        uint8_t* bottom = &pixels[(height - 1 - y) * row];
        std::memcpy(swap.data(), top, row);
        std::memcpy(top, bottom, row);
        std::memcpy(bottom, swap.data(), row);
    }
}

std::optional<Image> Image::DecodePng(std::span<const uint8_t> bytes, std::string* error) {
    int w = 0, h = 0, channels = 0;
    // The last argument makes stb expand every PNG to RGBA, whatever channels the file has, so the
    // result is w * h * 4 bytes.
    stbi_uc* data = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (data == nullptr) {
        if (error != nullptr) *error = std::string("not a readable PNG (") + stbi_failure_reason() + ")";
        return std::nullopt;
    }
    Image image;
    image.width = w;
    image.height = h;
    // The pixels are copied out because the buffer belongs to stb and is freed next.
    image.pixels.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

std::optional<Image> Image::LoadPng(const std::string& path, std::string* error) {
    std::optional<std::vector<uint8_t>> bytes = ReadFileBytes(path);
    if (!bytes) {
        if (error != nullptr) *error = "cannot be read";
        return std::nullopt;
    }
    return DecodePng(*bytes, error);
}

std::vector<uint8_t> Image::EncodePng() const {
    std::vector<uint8_t> out;
    if (Empty()) return out;
    // stb takes a plain function pointer, so the lambda captures nothing and gets the output
    // vector through context.
    auto append = [](void* context, void* data, int size) {
        auto* target = static_cast<std::vector<uint8_t>*>(context);
        const auto* bytes = static_cast<const uint8_t*>(data);
        target->insert(target->end(), bytes, bytes + size);
    };
    stbi_write_png_to_func(append, &out, width, height, 4, pixels.data(), width * 4);
    return out;
}

bool Image::WritePng(const std::string& path) const {
    const std::vector<uint8_t> bytes = EncodePng();
    // Returning before the stream opens keeps an existing file from being truncated when there is
    // nothing to write.
    if (bytes.empty()) return false;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream in a failed state, so this one test covers both opening
    // and writing.
    return static_cast<bool>(file);
}

std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // Reaching the end of the file does not set badbit, so an empty file returns an empty vector,
    // not null.
    if (file.bad()) return std::nullopt;
    return bytes;
}

} // namespace engine
