/*
 * Paints strokes into a CPU-side layer with the help of a texel map, which tells where on the mesh
 * each texel lies. Prepare makes the layer and the map, at Start or on the first stroke if that
 * comes earlier. PaintSphere then asks the map for texels near the brush, tests and blends them,
 * and applies the pixels once at the end. painted_ rises as texels reach PaintedAlpha and Clear
 * resets it, so new code that writes pixels must keep it in step.
 */
#include "kits/paint/PaintableTexture.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "kits/paint/PaintBlendMode.h"
#include "kits/paint/Paintable.h"
#include "kits/paint/TexelMap.h"

namespace kits {

ENGINE_REGISTER(PaintableTexture);

void PaintableTexture::Bind(engine::TypeBuilder<PaintableTexture>& t) {
    t.field("Width", &PaintableTexture::Width);
    t.field("Height", &PaintableTexture::Height);
}

void PaintableTexture::Start() {
    Prepare();
}

void PaintableTexture::OnDestroy() {
    // Undoes the SetPaintTexture call in Prepare, so the renderer does not go on using the layer
    // of a destroyed component.
    if (auto* p = GetComponent<Paintable>())
        if (engine::MeshRenderer* r = p->renderer()) r->SetPaintTexture(nullptr);
}

bool PaintableTexture::Prepare() {
    if (texture_ && map_) return true;
    if (Width <= 0 || Height <= 0 || Width > 4096 || Height > 4096) {
        engine::Log::Error("PaintableTexture on " + gameObject().Path() + ": size must be 1..4096");
        return false;
    }
    auto* model = GetComponent<Paintable>();
    std::shared_ptr<const engine::Mesh> mesh = model ? model->mesh() : nullptr;
    if (!mesh) return false;
    if (!texture_) {
        texture_ = engine::Texture::Solid(Width, Height, engine::Color(1, 1, 1, 0));
        painted_ = 0;
    }
    map_ = TexelMap::For(mesh, Width, Height);
    // Kept only to compare addresses; it does not own the mesh and is not dereferenced.
    mapMesh_ = mesh.get();
    if (engine::MeshRenderer* r = model->renderer()) r->SetPaintTexture(texture_);
    return true;
}

int PaintableTexture::PaintSphere(const Paintable& model, const engine::Vec3& centre, float radius,
                                  const PaintBlendMode& blend) {
    if (radius <= 0 || !Prepare()) return 0;
    // A brush aimed at another mesh than ours (the same layer on a second model) maps afresh.
    std::shared_ptr<const engine::Mesh> mesh = model.mesh();
    if (!mesh) return 0;
    if (mesh.get() != mapMesh_) {
        map_ = TexelMap::For(mesh, Width, Height);
        mapMesh_ = mesh.get();
    }

    const engine::Mat4 toWorld = model.LocalToWorld();
    const glm::mat3 a(toWorld);
    const glm::mat3 metric = glm::transpose(a) * a;  // local offsets -> squared world length
    const glm::mat3 inv = glm::inverse(a);
    const engine::Vec3 c(glm::inverse(toWorld) * engine::Vec4(centre, 1));
    engine::Vec3 half;
    // Row i of the inverse gives how far a world-space sphere reaches along local axis i. On a
    // model scaled by 2, a radius of 0.3 gives a half-size of 0.15.
    for (int i = 0; i < 3; ++i) half[i] = radius * glm::length(engine::Vec3(inv[0][i], inv[1][i], inv[2][i]));
    const float r2 = radius * radius;

    std::shared_ptr<engine::Texture> source;
    if (blend.Mode == PaintBlendMode::Kind::Texture) {
        source = engine::Texture::Load(blend.Texture);
        if (!source) return 0;
    }
    const float opacity = std::clamp(blend.Opacity, 0.0f, 1.0f);
    if (opacity <= 0) return 0;
    const uint8_t flat[4] = {static_cast<uint8_t>(std::lround(std::clamp(blend.Color.r, 0.f, 1.f) * 255)),
                             static_cast<uint8_t>(std::lround(std::clamp(blend.Color.g, 0.f, 1.f) * 255)),
                             static_cast<uint8_t>(std::lround(std::clamp(blend.Color.b, 0.f, 1.f) * 255)),
                             255};

    std::vector<uint8_t>& px = texture_->MutablePixels();
    const int w = Width;
    int changed = 0;
    map_->ForEachNear(c - half, c + half, [&](const TexelMap::Entry& e) {
        const engine::Vec3 d = e.position - c;
        // The box only narrows the search. This test measures in world units, so the brush stays
        // round on an unevenly scaled model.
        if (glm::dot(d, metric * d) > r2) return;
        uint8_t* t = &px[static_cast<size_t>(e.texel) * 4];
        const uint8_t* src = flat;
        if (source) {
            // The source texel at the same UV, nearest.
            const int x = static_cast<int>(e.texel % static_cast<uint32_t>(w));
            const int y = static_cast<int>(e.texel / static_cast<uint32_t>(w));
            // With a source 512 wide and a layer 256 wide, x 10 reads column 20.
            const int sx = std::min(source->width() - 1, x * source->width() / w);
            const int sy = std::min(source->height() - 1, y * source->height() / Height);
            src = &source->pixels()[(static_cast<size_t>(sy) * source->width() + sx) * 4];
        }
        const uint8_t before = t[3];
        // Each stroke covers a share of what is left. At opacity 0.25 alpha goes 0, 64, 112, 148,
        // so the third stroke makes the texel count as painted.
        const int alpha = before + static_cast<int>(std::lround((255 - before) * opacity));
        uint8_t next[4];
        // An untouched texel is white under alpha 0, so its first stroke takes the brush colour
        // whole; mixing would leave a pale tint.
        for (int k = 0; k < 3; ++k)
            next[k] =
                before == 0 ? src[k] : static_cast<uint8_t>(std::lround(t[k] + (src[k] - t[k]) * opacity));
        next[3] = static_cast<uint8_t>(std::min(255, alpha));
        // A repeated stroke can leave the texel as it was, and it then does not count as changed.
        if (std::equal(next, next + 4, t)) return;
        std::copy(next, next + 4, t);
        ++changed;
        // Strokes never lower alpha, so a texel passes the threshold at most once until Clear.
        if (before < PaintedAlpha && next[3] >= PaintedAlpha) ++painted_;
    });
    if (changed) texture_->Apply();
    return changed;
}

float PaintableTexture::PaintedShare() const {
    // Texels that no triangle covers are in the total too, so a mesh whose UVs fill half the
    // texture tops out near 0.5.
    const long total = static_cast<long>(Width) * Height;
    return total > 0 ? static_cast<float>(painted_) / static_cast<float>(total) : 0.0f;
}

int PaintableTexture::CountPaintedTexels() const {
    if (!texture_) return 0;
    int n = 0;
    const std::vector<uint8_t>& px = texture_->pixels();
    for (size_t i = 3; i < px.size(); i += 4) n += px[i] >= PaintedAlpha ? 1 : 0;
    return n;
}

// Restores the pixels Prepare starts from. The texel map stays, as it depends only on the mesh and
// the size.
void PaintableTexture::Clear() {
    if (!texture_) return;
    std::vector<uint8_t>& px = texture_->MutablePixels();
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = px[i + 1] = px[i + 2] = 255;
        px[i + 3] = 0;
    }
    painted_ = 0;
    texture_->Apply();
}

}  // namespace kits
