/*
 * Loads and saves four-channel PNGs through stb and prepares pixels for atlas pages. A render goes
 * through LoadPng and BleedColour before Blit copies it onto a page for SavePng; bleeding has to
 * come first, since Blit takes the pixels as they are.
 */
#include "tools/atlas/Image.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstring>

namespace atlas {

bool LoadPng(const std::string& path, Image& image, std::string& error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // Asking for four channels makes data w * h * 4 bytes whatever the file holds, which matches
    // the size of image.rgba in the copy below.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        error = std::string("cannot read PNG: ") + stbi_failure_reason();
        return false;
    }
    image = Image(w, h);
    std::memcpy(image.rgba.data(), data, image.rgba.size());
    stbi_image_free(data);
    return true;
}

bool SavePng(const std::string& path, const Image& image, std::string& error) {
    if (stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Each pass spreads colour by one pixel, averaging the known pixels among the eight neighbours:
// reds of 200 and 101 give 301 / 2, stored as 150. Alpha stays 0, so nothing new becomes visible.
void BleedColour(Image& image, int passes) {
    const int w = image.width;
    const int h = image.height;
    std::vector<uint8_t> known(size_t(w) * h);
    for (size_t i = 0; i < known.size(); ++i) known[i] = image.rgba[i * 4 + 3] != 0;
    std::vector<size_t> filled;
    for (int pass = 0; pass < passes; ++pass) {
        filled.clear();
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                if (known[size_t(y) * w + x]) continue;
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx;
                        int ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[size_t(ny) * w + nx]) continue;
                        const uint8_t* p = image.At(nx, ny);
                        for (int c = 0; c < 3; ++c) sum[c] += p[c];
                        ++count;
                    }
                }
                if (count == 0) continue;
                uint8_t* p = image.At(x, y);
                for (int c = 0; c < 3; ++c) p[c] = uint8_t(sum[c] / count);
                filled.push_back(size_t(y) * w + x);
            }
        }
        if (filled.empty()) break;
        // Marked only after the whole image is scanned, so a pass never averages colours it has
        // just written.
        for (size_t i : filled) known[i] = 1;
    }
}

void Blit(Image& page, const Image& source, int x, int y, int extrude) {
    for (int dy = -extrude; dy < source.height + extrude; ++dy) {
        int py = y + dy;
        if (py < 0 || py >= page.height) continue;
        // With extrude 2 and a height of 10, dy runs from -2 to 11: -2 and -1 read row 0, while 10
        // and 11 read row 9. The source needs at least one pixel each way for the clamp to have a
        // valid range.
        int sy = std::clamp(dy, 0, source.height - 1);
        for (int dx = -extrude; dx < source.width + extrude; ++dx) {
            int px = x + dx;
            if (px < 0 || px >= page.width) continue;
            int sx = std::clamp(dx, 0, source.width - 1);
            std::memcpy(page.At(px, py), source.At(sx, sy), 4);
        }
    }
}

} // namespace atlas
