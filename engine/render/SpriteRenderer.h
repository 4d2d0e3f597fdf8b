#pragma once

#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

// A textured rectangle lying flat in its object's XZ plane, facing +Y: ground decals such as
// footprints, oil stains and parking marks. Decals sharing a texture are drawn together, each
// with its own colour.
class SpriteRenderer final : public Component {
  public:
    std::string texture;  // image path under assets; empty: a plain rectangle
    Color color = Color::White();
    Vec2 size{1, 1};  // metres along local X and Z, before the object's scale
    bool unlit = false;

    static void Bind(TypeBuilder<SpriteRenderer>& t);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
