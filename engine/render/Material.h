#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

template <class R>
class RecordBuilder;

// A surface look that components can keep as a field and hand to a renderer
// (`renderer->SetMaterial(outlined)`), written in scenes as
// {"color": "#FFAA00", "texture": "textures/trash.png", "outline": true}.
struct Material {
    Color color = Color::White();
    std::string texture;  // image path under assets; empty: untextured
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool unlit = false;    // full colour regardless of light and fog
    bool outline = false;  // highlighted: drawn with a bright rim
    Color outlineColor{1.0f, 0.85f, 0.2f, 1.0f};

    static void Bind(RecordBuilder<Material>& b);
    bool operator==(const Material&) const = default;
};

}  // namespace engine
