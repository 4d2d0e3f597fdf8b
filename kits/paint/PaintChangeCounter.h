#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

class PaintableTexture;

// Keeps the fill amount of the Image on its object at the painted share (0..1) of `Texture`,
// each frame. The share is the texture's running count, so a check costs the same on any
// texture size. Without a texture the fill is left as it is.
class PaintChangeCounter : public engine::Component {
  public:
    engine::Ref<PaintableTexture> Texture;

    static void Bind(engine::TypeBuilder<PaintChangeCounter>& t);

    void Update() override;
    // The share now (0 without a texture).
    float Share() const;
};

}  // namespace kits
