/*
 * Holds what to draw and how, copies the surface fields to and from a Material, and computes the
 * box the object fills in the world. The mesh comes from the runtime one if set, otherwise by name
 * from the shared mesh cache.
 */
#include "engine/render/MeshRenderer.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Mesh.h"

namespace engine {

void MeshRenderer::Bind(TypeBuilder<MeshRenderer>& t) {
    t.field("mesh", &MeshRenderer::mesh);
    t.field("model", &MeshRenderer::model);
    t.field("node", &MeshRenderer::node);
    t.field("color", &MeshRenderer::color);
    t.field("texture", &MeshRenderer::texture);
    t.field("textureOffset", &MeshRenderer::textureOffset);
    t.field("textureScale", &MeshRenderer::textureScale);
    t.field("unlit", &MeshRenderer::unlit);
    t.field("outline", &MeshRenderer::outline);
    t.field("outlineColor", &MeshRenderer::outlineColor);
}
ENGINE_REGISTER(MeshRenderer);

Material MeshRenderer::GetMaterial() const {
    Material m;
    m.color = color;
    m.texture = texture;
    m.textureOffset = textureOffset;
    m.textureScale = textureScale;
    m.unlit = unlit;
    m.outline = outline;
    m.outlineColor = outlineColor;
    return m;
}

void MeshRenderer::SetMaterial(const Material& m) {
    color = m.color;
    // A material that names a texture replaces the one set at run time; one with an empty path
    // leaves it in place.
    if (!m.texture.empty()) runtimeTexture_.reset();
    texture = m.texture;
    textureOffset = m.textureOffset;
    textureScale = m.textureScale;
    unlit = m.unlit;
    outline = m.outline;
    outlineColor = m.outlineColor;
}

// On false the outputs are left untouched.
bool MeshRenderer::WorldBounds(Vec3& outMin, Vec3& outMax) const {
    std::shared_ptr<const Mesh> m = runtimeMesh_ ? runtimeMesh_ : Mesh::Get(MeshName());
    if (!m || m->vertices.empty()) return false;
    const Mat4 world = transform().LocalToWorld();
    // Transforming the box's centre and half-size keeps the result tight for rotated boxes.
    const Vec3 c = (m->boundsMin + m->boundsMax) * 0.5f;
    const Vec3 e = (m->boundsMax - m->boundsMin) * 0.5f;
    const Vec3 wc = Vec3(world * Vec4(c, 1));
    Vec3 we(0);
    // Each world axis adds up the absolute share of every local half-size. A 1 x 1 x 1 box turned
    // 45 degrees about Y gets 0.707 * 0.5 + 0.707 * 0.5 = 0.707 on X and Z, and keeps 0.5 on Y.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) we[i] += std::abs(world[j][i]) * e[j];
    outMin = wc - we;
    outMax = wc + we;
    return true;
}

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(this);
}

}  // namespace engine
