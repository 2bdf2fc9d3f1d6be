#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

struct Rgba8 {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba8&) const = default;
};

// CPU pixels, RGBA8, rows from the top.
class Image {
public:
    Image() = default;
    Image(int width, int height, Rgba8 fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width == 0 || height == 0; }
    uint8_t* Pixels() { return pixels.data(); }
    const uint8_t* Pixels() const { return pixels.data(); }

    Rgba8 At(int x, int y) const;
    void Set(int x, int y, Rgba8 colour);
    void FlipVertically();

    // Null with a reason in *error when the bytes are not a readable PNG.
    static std::optional<Image> DecodePng(std::span<const uint8_t> bytes, std::string* error = nullptr);
    static std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);
    std::vector<uint8_t> EncodePng() const;
    bool WritePng(const std::string& path) const;

private:
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;
};

// Whole file as bytes; null when it cannot be read.
std::optional<std::vector<uint8_t>> ReadFileBytes(const std::string& path);

} // namespace engine
