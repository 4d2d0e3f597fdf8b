#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
}  // namespace engine

namespace kits {

// Where on a mesh each texel of a W x H texture lies, worked out once from the mesh's UVs, so
// a brush finds the texels it covers by a grid lookup instead of walking triangles.
//
// Texel (x, y), row y counted from the first row of the pixel buffer, sits at UV
// ((x + 0.5) / W, (y + 0.5) / H), the same texel the renderer samples there. Texels on no
// triangle take the surface point of a covered neighbour (one texel of bleed), so bilinear
// filtering at UV seams does not show a rim of unpainted texels; texels further off stay
// unmapped and are never painted.
class TexelMap {
  public:
    struct Entry {
        engine::Vec3 position;  // on the mesh, in its local space
        uint32_t texel;         // y * width + x
    };

    TexelMap(const engine::Mesh& mesh, int width, int height);

    // Shared by every object that paints the same mesh at the same size (a template's copies).
    static std::shared_ptr<const TexelMap> For(const std::shared_ptr<const engine::Mesh>& mesh, int width,
                                               int height);

    int width() const { return width_; }
    int height() const { return height_; }
    size_t mappedCount() const { return entries_.size(); }

    // Calls fn(entry) for every mapped texel whose grid cell overlaps the local box [mn, mx].
    // Callers test the exact shape themselves; the cells only narrow the search.
    template <class Fn>
    void ForEachNear(const engine::Vec3& mn, const engine::Vec3& mx, Fn&& fn) const {
        if (entries_.empty()) return;
        int lo[3], hi[3];
        for (int a = 0; a < 3; ++a) {
            lo[a] = CellCoord(mn[a], a);
            hi[a] = CellCoord(mx[a], a);
            if (mx[a] < origin_[a] || mn[a] > origin_[a] + cell_ * static_cast<float>(cells_[a])) return;
        }
        for (int z = lo[2]; z <= hi[2]; ++z)
            for (int y = lo[1]; y <= hi[1]; ++y) {
                const size_t row = (static_cast<size_t>(z) * cells_[1] + y) * cells_[0];
                const uint32_t begin = cellStart_[row + lo[0]];
                const uint32_t end = cellStart_[row + hi[0] + 1];
                for (uint32_t i = begin; i < end; ++i) fn(entries_[i]);
            }
    }

  private:
    int CellCoord(float v, int axis) const {
        int c = static_cast<int>((v - origin_[axis]) / cell_);
        return c < 0 ? 0 : (c >= cells_[axis] ? cells_[axis] - 1 : c);
    }

    int width_, height_;
    engine::Vec3 origin_{0};
    float cell_ = 1;
    int cells_[3] = {1, 1, 1};
    std::vector<uint32_t> cellStart_;  // per cell, x fastest, plus one end marker
    std::vector<Entry> entries_;       // grouped by cell
};

}  // namespace kits
