/*
 * Binds the decal's four fields to their names for the type builder, and keeps the component in
 * its type's EnabledList from OnEnable until OnDisable.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/core/TypeBuilder.h"
#include "engine/render/EnabledList.h"

namespace engine {

void SpriteRenderer::Bind(TypeBuilder<SpriteRenderer>& t) {
    t.field("texture", &SpriteRenderer::texture);
    t.field("color", &SpriteRenderer::color);
    t.field("size", &SpriteRenderer::size);
    t.field("unlit", &SpriteRenderer::unlit);
}
ENGINE_REGISTER(SpriteRenderer);

void SpriteRenderer::OnEnable() {
    EnabledList<SpriteRenderer>::Add(this);
}
void SpriteRenderer::OnDisable() {
    EnabledList<SpriteRenderer>::Remove(this);
}

}  // namespace engine
