#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace atlas {

// Straight (not premultiplied) RGBA, rows top to bottom.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(size_t(w) * h * 4, 0) {}
    uint8_t* At(int x, int y) { return rgba.data() + (size_t(y) * width + x) * 4; }
    const uint8_t* At(int x, int y) const { return rgba.data() + (size_t(y) * width + x) * 4; }
};

bool LoadPng(const std::string& path, Image& image, std::string& error);
bool SavePng(const std::string& path, const Image& image, std::string& error);

// Gives fully transparent pixels the colour of their opaque neighbours, so that filtering
// at a shape's edge blends towards its own colour instead of black.
void BleedColour(Image& image, int passes);

// Copies source onto page at (x, y) and repeats its edge pixels outwards by extrude pixels,
// so that sampling just outside a region still reads that region.
void Blit(Image& page, const Image& source, int x, int y, int extrude);

} // namespace atlas
