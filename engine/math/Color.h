#pragma once
// A linear RGBA colour with float components, normally in [0, 1] (arithmetic does not clamp).
//
// Rules chosen here:
// - Alpha defaults to 1.
// - == is approximate: the squared difference of the four components summed below 9.99999944e-11.
// - The named colours are this engine's fixed values, not always pure primaries: Yellow() is
//   (1, 0.92, 0.016), a warm yellow.
// - FromHex(0xRRGGBBAA) and ParseHex("#RRGGBB" or "#RRGGBBAA", '#' optional, either case) read
//   8-bit channels divided by 255; ParseHex gives nothing for text that is not one of those forms,
//   so a reader can report where the bad colour came from.

#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/math/Mathf.h"

namespace engine {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0f)
        : r(red), g(green), b(blue), a(alpha) {}
    constexpr explicit Color(const glm::vec4& v) : r(v.x), g(v.y), b(v.z), a(v.w) {}

    constexpr glm::vec4 ToGlm() const { return {r, g, b, a}; }

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Yellow() { return {1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    static constexpr Color FromRGBA32(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                      std::uint8_t alpha = 255) {
        return {red / 255.0f, green / 255.0f, blue / 255.0f, alpha / 255.0f};
    }
    static constexpr Color FromHex(std::uint32_t rgba) {
        return FromRGBA32(static_cast<std::uint8_t>(rgba >> 24),
                          static_cast<std::uint8_t>(rgba >> 16),
                          static_cast<std::uint8_t>(rgba >> 8), static_cast<std::uint8_t>(rgba));
    }
    static std::optional<Color> ParseHex(std::string_view text);

    static constexpr Color LerpUnclamped(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    static constexpr Color Lerp(Color x, Color y, float t) {
        return LerpUnclamped(x, y, Mathf::Clamp01(t));
    }
    static constexpr bool ApproximatelyEqual(Color x, Color y) {
        const float dr = x.r - y.r, dg = x.g - y.g, db = x.b - y.b, da = x.a - y.a;
        return dr * dr + dg * dg + db * db + da * da < 9.99999944e-11f;
    }

    friend constexpr Color operator+(Color x, Color y) {
        return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
    }
    friend constexpr Color operator-(Color x, Color y) {
        return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
    }
    friend constexpr Color operator*(Color x, Color y) {
        return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
    }
    friend constexpr Color operator*(Color x, float s) {
        return {x.r * s, x.g * s, x.b * s, x.a * s};
    }
    friend constexpr Color operator*(float s, Color x) {
        return {x.r * s, x.g * s, x.b * s, x.a * s};
    }
    friend constexpr Color operator/(Color x, float s) {
        return {x.r / s, x.g / s, x.b / s, x.a / s};
    }
    friend constexpr bool operator==(Color x, Color y) { return Color::ApproximatelyEqual(x, y); }
    friend constexpr bool operator!=(Color x, Color y) { return !Color::ApproximatelyEqual(x, y); }
};

std::ostream& operator<<(std::ostream& out, Color c);

}  // namespace engine
