/*
 * Works out the local-space position of each texel a mesh's UVs cover and sorts the texels into a
 * grid of cells, so that a brush can find those near a point without scanning the texture. The
 * constructor rasterises the triangles in texel space, widens the result by one texel, sizes the
 * grid and sorts the entries into it. For hands out a shared map for the same mesh and size as
 * long as some caller still holds it.
 */
#include "kits/paint/TexelMap.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "engine/render/Mesh.h"

namespace kits {

namespace {

// Cells along the longest side of the mesh; enough that a brush of a few centimetres visits
// few texels it then throws away, few enough that empty cells cost nothing to step over.
constexpr int kCellsAlongLongestSide = 48;

}  // namespace

TexelMap::TexelMap(const engine::Mesh& mesh, int width, int height) : width_(width), height_(height) {
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::vector<engine::Vec3> position(count);
    std::vector<uint8_t> mapped(count, 0);
    const float w = static_cast<float>(width), h = static_cast<float>(height);

    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const engine::MeshVertex& a = mesh.vertices[mesh.indices[t]];
        const engine::MeshVertex& b = mesh.vertices[mesh.indices[t + 1]];
        const engine::MeshVertex& c = mesh.vertices[mesh.indices[t + 2]];
        // Texel-space corners: texel centres sit on whole numbers.
        const engine::Vec2 pa(a.uv.x * w - 0.5f, a.uv.y * h - 0.5f);
        const engine::Vec2 pb(b.uv.x * w - 0.5f, b.uv.y * h - 0.5f);
        const engine::Vec2 pc(c.uv.x * w - 0.5f, c.uv.y * h - 0.5f);
        const float area = (pb.x - pa.x) * (pc.y - pa.y) - (pc.x - pa.x) * (pb.y - pa.y);
        // A triangle with no area in UV space covers no texel centre reliably, and area is the
        // divisor below.
        if (std::abs(area) < 1e-12f) continue;
        // Rounding inwards keeps only whole texel centres: corners from 1.5 to 5.5 give 2 to 5.
        // UVs outside 0..1 are cut off at the border, not wrapped.
        const int x0 = std::max(0, static_cast<int>(std::ceil(std::min({pa.x, pb.x, pc.x}))));
        const int x1 = std::min(width - 1, static_cast<int>(std::floor(std::max({pa.x, pb.x, pc.x}))));
        const int y0 = std::max(0, static_cast<int>(std::ceil(std::min({pa.y, pb.y, pc.y}))));
        const int y1 = std::min(height - 1, static_cast<int>(std::floor(std::max({pa.y, pb.y, pc.y}))));
        // A little slack, so that rounding does not drop a texel centre lying on the edge shared
        // by two triangles.
        const float eps = -1e-4f;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const float px = static_cast<float>(x), py = static_cast<float>(y);
                // Barycentric weights. Dividing by the signed area makes them positive inside for
                // either winding.
                const float wa = ((pb.x - px) * (pc.y - py) - (pc.x - px) * (pb.y - py)) / area;
                const float wb = ((pc.x - px) * (pa.y - py) - (pa.x - px) * (pc.y - py)) / area;
                const float wc = 1.0f - wa - wb;
                if (wa < eps || wb < eps || wc < eps) continue;
                const size_t i = static_cast<size_t>(y) * width + x;
                if (mapped[i]) continue;  // overlapping UVs: the first triangle keeps the texel
                mapped[i] = 1;
                position[i] = a.position * wa + b.position * wb + c.position * wc;
            }
    }

    // One texel of bleed around every island.
    std::vector<uint8_t> bled = mapped;
    // Neighbours are looked up in mapped, not in bled; otherwise the bleed would feed on itself
    // and run on across the texture. A bled texel borrows its neighbour's position, so the same
    // stroke paints both and texture filtering finds no unpainted rim at a seam.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const size_t i = static_cast<size_t>(y) * width + x;
            if (mapped[i]) continue;
            for (int dy = -1; dy <= 1 && !bled[i]; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) continue;
                    const size_t n = static_cast<size_t>(ny) * width + nx;
                    if (!mapped[n]) continue;
                    position[i] = position[n];
                    bled[i] = 1;
                    break;
                }
        }

    engine::Vec3 mn(1e30f), mx(-1e30f);
    size_t total = 0;
    for (size_t i = 0; i < count; ++i)
        if (bled[i]) {
            mn = glm::min(mn, position[i]);
            mx = glm::max(mx, position[i]);
            ++total;
        }
    if (total == 0) {
        // No texel is mapped: two equal offsets describe one empty cell.
        cellStart_.assign(2, 0);
        return;
    }
    // The minimum keeps a flat mesh from having a zero side, and the cell size from being zero.
    const engine::Vec3 size = glm::max(mx - mn, engine::Vec3(1e-4f));
    cell_ = std::max({size.x, size.y, size.z}) / static_cast<float>(kCellsAlongLongestSide);
    // A mesh of 6 by 3 units and almost no depth gets cells of 0.125, so 48 by 24 by 1.
    for (int a = 0; a < 3; ++a) cells_[a] = std::max(1, static_cast<int>(std::ceil(size[a] / cell_)));
    origin_ = mn;
    const size_t cellCount = static_cast<size_t>(cells_[0]) * cells_[1] * cells_[2];

    // Counting sort by cell.
    std::vector<uint32_t> cellOf(count);
    cellStart_.assign(cellCount + 1, 0);
    for (size_t i = 0; i < count; ++i) {
        if (!bled[i]) continue;
        const size_t cx = CellCoord(position[i].x, 0), cy = CellCoord(position[i].y, 1),
                     cz = CellCoord(position[i].z, 2);
        cellOf[i] = static_cast<uint32_t>((cz * cells_[1] + cy) * cells_[0] + cx);
        // Counts go one place ahead so that the running sum turns them into start offsets: cells
        // holding 2, 0 and 3 entries give 0, 2, 2, 5. Cell c then spans cellStart_[c] up to, but
        // not including, cellStart_[c + 1].
        ++cellStart_[cellOf[i] + 1];
    }
    for (size_t c = 0; c < cellCount; ++c) cellStart_[c + 1] += cellStart_[c];
    entries_.resize(total);
    // A separate write cursor for each cell, since cellStart_ must keep the offsets for lookups.
    std::vector<uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (size_t i = 0; i < count; ++i)
        if (bled[i]) entries_[fill[cellOf[i]]++] = {position[i], static_cast<uint32_t>(i)};
}

std::shared_ptr<const TexelMap> TexelMap::For(const std::shared_ptr<const engine::Mesh>& mesh, int width,
                                              int height) {
    if (!mesh || width <= 0 || height <= 0) return nullptr;
    using Key = std::tuple<const engine::Mesh*, int, int>;
    // Both pointers are weak, so the cache keeps neither meshes nor maps alive.
    struct Cached {
        std::weak_ptr<const engine::Mesh> mesh;  // tells a reused address from the mesh we mapped
        std::weak_ptr<const TexelMap> map;
    };
    static std::map<Key, Cached> cache;
    const Key key{mesh.get(), width, height};
    auto it = cache.find(key);
    if (it != cache.end() && !it->second.mesh.expired() && it->second.mesh.lock() == mesh)
        if (auto map = it->second.map.lock()) return map;
    auto map = std::make_shared<const TexelMap>(*mesh, width, height);
    // Replaces an entry whose mesh or map has gone, or adds a new one.
    cache[key] = {mesh, map};
    return map;
}

}  // namespace kits
