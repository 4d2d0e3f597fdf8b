/*
 * Registers the surface fields under the keys that scene data uses, so changing a string here
 * changes what a scene has to write.
 */
#include "engine/render/Material.h"

#include "engine/core/TypeBuilder.h"

namespace engine {

void Material::Bind(RecordBuilder<Material>& b) {
    b.field("color", &Material::color);
    b.field("texture", &Material::texture);
    b.field("textureOffset", &Material::textureOffset);
    b.field("textureScale", &Material::textureScale);
    b.field("unlit", &Material::unlit);
    b.field("outline", &Material::outline);
    b.field("outlineColor", &Material::outlineColor);
}

}  // namespace engine
