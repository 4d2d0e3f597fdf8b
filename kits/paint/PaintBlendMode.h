#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/FieldCodec.h"

namespace engine {
template <class R>
class RecordBuilder;
}  // namespace engine

namespace kits {

// What a brush lays down: a flat colour, or the texel of `Texture` at the same UV (a clean
// skin painted over a dirty one). `Opacity` is the share of the way each stroke moves a texel
// towards the brush, so 1 paints fully in one pass and 0.25 needs several.
//   {"Mode": "Texture", "Texture": "textures/carwash/clean.png", "Opacity": 1}
struct PaintBlendMode {
    enum class Kind { Color = 0, Texture = 1 };

    Kind Mode = Kind::Color;
    engine::Color Color = engine::Color::White();
    std::string Texture;  // image path under assets
    float Opacity = 1.0f;

    static void Bind(engine::RecordBuilder<PaintBlendMode>& b);
};

}  // namespace kits
