/*
 * An RGBA colour of four floats, opaque white by default, with constants, blending and text
 * conversion; components are not clamped on construction.
 */
#pragma once

#include <string>

namespace engine {

struct Color {
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }

    static Color Lerp(const Color& a, const Color& b, float t);
    // Accepts "#RRGGBB", "#RRGGBBAA" and the named colours of rich text ("white", "red", ...).
    static bool Parse(const std::string& text, Color& out);
    std::string ToHex() const;

    // Compares floats exactly, so a trip through ToHex and Parse can break equality: 0.5 comes
    // back as 128/255.
    bool operator==(const Color&) const = default;
};

}  // namespace engine
