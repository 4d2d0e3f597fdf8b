/*
 * Ties the blend settings and the two Mode values to the names used for them in data, so renaming
 * a string here breaks data that uses it.
 */
#include "kits/paint/PaintBlendMode.h"

#include "engine/core/TypeBuilder.h"

namespace kits {

ENGINE_ENUM_NAMES(PaintBlendMode::Kind, {"Color", PaintBlendMode::Kind::Color},
                  {"Texture", PaintBlendMode::Kind::Texture});

void PaintBlendMode::Bind(engine::RecordBuilder<PaintBlendMode>& b) {
    b.field("Mode", &PaintBlendMode::Mode);
    b.field("Color", &PaintBlendMode::Color);
    b.field("Texture", &PaintBlendMode::Texture);
    b.field("Opacity", &PaintBlendMode::Opacity);
}

}  // namespace kits
