/*
 * Paints a small sprite atlas from formulas and saves it with an index, so tests can load art
 * without any asset files. PaintTestAtlas gives each cell a painter function, which Paint calls
 * once per pixel; the painters measure a distance to a shape's edge and Coverage turns that into a
 * soft alpha. WriteTestAtlas then writes the image beside a hand-written JSON index. The
 * rectangles there repeat the cells painted here, so moving or resizing one means changing both.
 */
#include "TestArt.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

namespace engine::test {
namespace {

struct Rgbaf {
    float r, g, b, a;
};

// Fills a w x h cell at (x0, y0) from a painter taking the cell's centred coordinates (y up, -1..1).
void Paint(Image& image, int x0, int y0, int w, int h, const std::function<Rgbaf(float, float)>& painter) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Samples at pixel centres. In a 32 wide cell x = 0 gives u = -0.96875, and v is
            // flipped because image rows run downwards.
            const float u = (x + 0.5f) / w * 2 - 1, v = 1 - (y + 0.5f) / h * 2;
            const Rgbaf c = painter(u, v);
            // Adding a half rounds to nearest, so 0.5 becomes 128.
            auto byte = [](float f) { return static_cast<uint8_t>(std::clamp(f, 0.0f, 1.0f) * 255 + 0.5f); };
            image.Set(x0 + x, y0 + y, {byte(c.r), byte(c.g), byte(c.b), byte(c.a)});
        }
    }
}

// Distance is negative inside a shape. With pixel = 0.06 the result is 1 at -0.03, 0.5 on the edge
// and 0 at 0.03.
float Coverage(float distance, float pixel) { return std::clamp(0.5f - distance / pixel, 0.0f, 1.0f); }

Rgbaf Seed(float u, float v, Rgbaf body, Rgbaf rim) {
    const float d = std::sqrt(u * u + v * v * 0.8f) - 0.9f; // an egg-ish oval
    const float a = Coverage(d, 0.06f);
    // The same oval pulled in by 0.18, which leaves a band of rim colour round the body.
    const float inner = Coverage(d + 0.18f, 0.06f);
    const float shine = Coverage(std::hypot(u + 0.3f, v - 0.4f) - 0.18f, 0.06f);
    Rgbaf c{rim.r + (body.r - rim.r) * inner, rim.g + (body.g - rim.g) * inner, rim.b + (body.b - rim.b) * inner, a};
    c.r += (1 - c.r) * shine * 0.7f;
    c.g += (1 - c.g) * shine * 0.7f;
    c.b += (1 - c.b) * shine * 0.7f;
    return c;
}

} // namespace

Image PaintTestAtlas() {
    Image image(128, 128);
    Paint(image, 0, 0, 32, 48, [](float u, float v) { return Seed(u, v, {1.0f, 0.82f, 0.2f, 1}, {0.55f, 0.3f, 0.05f, 1}); });
    Paint(image, 32, 0, 32, 48, [](float u, float v) { return Seed(u, v, {0.6f, 0.25f, 0.75f, 1}, {0.25f, 0.05f, 0.3f, 1}); });
    Paint(image, 64, 0, 64, 64, [](float u, float v) {
        const float r = std::hypot(u, v);
        const float angle = std::atan2(v, u);
        // Eight bright segments per turn; the factor flesh below keeps them off the rind.
        const float segment = 0.5f + 0.5f * std::cos(angle * 8);
        const float rind = Coverage(r - 0.97f, 0.03f);
        const float flesh = Coverage(r - 0.85f, 0.03f);
        return Rgbaf{0.95f, 0.45f + 0.25f * segment * flesh, 0.1f + 0.2f * flesh, rind};
    });
    Paint(image, 0, 64, 64, 64, [](float u, float v) {
        const float r = std::hypot(u, v);
        // A band 0.2 to either side of radius 0.75, so from 0.55 to 0.95.
        const float ring = Coverage(std::abs(r - 0.75f) - 0.2f, 0.03f);
        return Rgbaf{0.3f + 0.7f * (v * 0.5f + 0.5f), 0.9f, 0.4f, ring};
    });
    Paint(image, 64, 64, 16, 16, [](float u, float v) {
        const float falloff = std::clamp(1 - std::hypot(u, v), 0.0f, 1.0f);
        return Rgbaf{1, 1, 1, falloff * falloff};
    });
    Paint(image, 80, 64, 48, 48, [](float u, float v) {
        const float angle = std::atan2(v, u), r = std::hypot(u, v);
        const float edge = 0.55f + 0.4f * std::cos(5 * (angle - 1.5707963f)); // five points, one up
        return Rgbaf{1, 1, 1, Coverage(r - edge, 0.04f)};
    });
    return image;
}

std::string WriteTestAtlas(const std::string& folder) {
    std::filesystem::create_directories(folder);
    PaintTestAtlas().WritePng(folder + "/test.png");
    const std::string index = folder + "/test.json";
    // The stream is a temporary that closes at the end of this statement, so the index is complete
    // on disk before its path is returned.
    std::ofstream(index) << R"({"format":1,"image":"test.png","width":128,"height":128,"pixelsPerUnit":64,"regions":{)"
                         << R"("seeds/good":{"x":0,"y":0,"w":32,"h":48,"pivotX":0.5,"pivotY":0.5},)"
                         << R"("seeds/bad":{"x":32,"y":0,"w":32,"h":48,"pivotX":0.5,"pivotY":0.5},)"
                         << R"("fruit/slice":{"x":64,"y":0,"w":64,"h":64,"pivotX":0.5,"pivotY":0.5},)"
                         << R"("ui/timer":{"x":0,"y":64,"w":64,"h":64,"pivotX":0.5,"pivotY":0.5},)"
                         << R"("fx/spark":{"x":64,"y":64,"w":16,"h":16,"pivotX":0.5,"pivotY":0.5},)"
                         << R"("shapes/star":{"x":80,"y":64,"w":48,"h":48,"pivotX":0.5,"pivotY":0.0}}})" << "\n";
    return index;
}

} // namespace engine::test
