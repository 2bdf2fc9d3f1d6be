/*
 * Holds a float colour with its tinting and blending maths, left unclamped until
 * PremultipliedRgba8 packs it into bytes.
 */
#pragma once
#include <algorithm>
#include <cstdint>

namespace engine {

// Straight (not premultiplied) RGBA in 0..1; the renderer premultiplies when it writes vertices.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color FromBytes(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }

    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    // Packed premultiplied bytes in memory order R, G, B, A (a little-endian uint32).
    uint32_t PremultipliedRgba8() const {
        const float alpha = std::clamp(a, 0.0f, 1.0f);
        // Adding 0.5 rounds to the nearest byte instead of truncating: red 1 at alpha 0.5 gives
        // 127.5 + 0.5, so 128. The clamp keeps each value within eight bits, so no channel spills
        // into its neighbour when shifted.
        auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return byte(r * alpha) | (byte(g * alpha) << 8) | (byte(b * alpha) << 16) | (byte(alpha) << 24);
    }
};

// `t` is not clamped, so values outside 0..1 extrapolate past the end colours.
inline Color Lerp(const Color& from, const Color& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}

} // namespace engine
