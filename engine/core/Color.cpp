/*
 * Converts colours between float channels and text, and blends them. Parsing tries a fixed table
 * of names first, then hex digits, and fills the output only on success.
 */
#include "engine/core/Color.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace engine {

Color Color::Lerp(const Color& a, const Color& b, float t) {
    // Clamping keeps the blend between the two colours: t = 1.5 gives b, not a value past it.
    t = std::clamp(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

bool Color::Parse(const std::string& text, Color& out) {
    static const std::map<std::string, Color> named = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},      {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},       {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"orange", {1, 0.65f, 0, 1}}, {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},   {"cyan", {0, 1, 1, 1}},       {"magenta", {1, 0, 1, 1}},
        {"clear", {0, 0, 0, 0}},
    };
    if (auto it = named.find(text); it != named.end()) {
        out = it->second;
        return true;
    }
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    unsigned v[4] = {0, 0, 0, 255};
    // Seven characters give three bytes and leave alpha at 255; nine give four. "#FF8000" becomes
    // 1, 0.502, 0, 1.
    for (size_t i = 0; i < (text.size() - 1) / 2; ++i) {
        unsigned byte = 0;
        if (std::sscanf(text.c_str() + 1 + i * 2, "%2x", &byte) != 1) return false;
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

std::string Color::ToHex() const {
    // Adding 0.5 rounds instead of cutting off: 0.5 gives 128, written 80. The clamp keeps each
    // channel to two digits.
    auto c = [](float f) { return static_cast<unsigned>(std::clamp(f, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char buf[16];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X%02X", c(r), c(g), c(b), c(a));
    return buf;
}

}  // namespace engine
