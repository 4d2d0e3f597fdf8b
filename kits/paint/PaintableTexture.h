#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Texture;
}  // namespace engine

namespace kits {

class Paintable;
class TexelMap;
struct PaintBlendMode;

// One paintable layer of a Paintable mesh: a CPU-side RGBA texture, clear at first, that the
// renderer draws over the mesh's own texture by its alpha, uploaded again after each stroke
// that changed it. It keeps a running count of its painted texels (alpha at least
// `PaintedAlpha`), so asking for the painted share costs nothing however large the texture.
//   {"type": "PaintableTexture", "Width": 256, "Height": 256}
class PaintableTexture : public engine::Component {
  public:
    static constexpr uint8_t PaintedAlpha = 128;

    int Width = 256;
    int Height = 256;

    static void Bind(engine::TypeBuilder<PaintableTexture>& t);

    void Start() override;
    void OnDestroy() override;

    // Creates the layer and the texel map of the sibling Paintable's mesh and hands the layer to
    // its renderer; idempotent. False when there is no Paintable or mesh to paint.
    bool Prepare();

    // Paints every mapped texel of `model`'s mesh lying within `radius` (world units) of
    // `centre` (world space). Returns how many texels changed.
    int PaintSphere(const Paintable& model, const engine::Vec3& centre, float radius,
                    const PaintBlendMode& blend);

    // Share (0..1) of all the texture's texels that are painted.
    float PaintedShare() const;
    int PaintedTexels() const { return painted_; }
    // The same count by a full scan of the pixels, for checking the running count.
    int CountPaintedTexels() const;
    // Back to unpainted.
    void Clear();

    const std::shared_ptr<engine::Texture>& texture() const { return texture_; }

  private:
    std::shared_ptr<engine::Texture> texture_;
    std::shared_ptr<const TexelMap> map_;
    const void* mapMesh_ = nullptr;  // the mesh map_ was made for
    int painted_ = 0;
};

}  // namespace kits
