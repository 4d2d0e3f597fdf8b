/*
 * Collects bake input in flat arrays that grow together: each triangle adds nine floats, three
 * indices and one walkable flag. AddBox feeds its faces through AddTriangle and, for a blocking
 * box, also records its outline from above and its height range.
 */
#include "engine/nav/NavMeshGeometry.h"

#include <algorithm>

namespace engine {

void NavMeshGeometry::AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool walkable) {
    // Taken before the vertices go in. Corners are not shared, so the second triangle gets indices
    // 3, 4 and 5.
    const int base = vertexCount();
    for (const Vec3& v : {a, b, c}) {
        vertices_.push_back(v.x);
        vertices_.push_back(v.y);
        vertices_.push_back(v.z);
    }
    indices_.insert(indices_.end(), {base, base + 1, base + 2});
    walkable_.push_back(walkable);
}

void NavMeshGeometry::AddBox(const Mat4& m, const Vec3& center, const Vec3& size, bool walkable) {
    const Vec3 h = size * 0.5f;
    Vec3 corner[8];
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side on one axis: i = 5 is +x, -y, +z. The face table relies on
        // this numbering.
        Vec3 local = center + Vec3((i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z);
        corner[i] = Vec3(m * Vec4(local, 1.0f));
    }
    const Vec3 mid = Vec3(m * Vec4(center, 1.0f));
    // Faces as corner quads; each triangle is wound so its normal points out of the box,
    // which is what the rasteriser reads as "facing up" for the top.
    static const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& f : faces) {
        Vec3 q[4] = {corner[f[0]], corner[f[1]], corner[f[2]], corner[f[3]]};
        Vec3 faceMid = (q[0] + q[1] + q[2] + q[3]) * 0.25f;
        for (int t = 0; t < 2; ++t) {
            Vec3 a = q[0], b = q[t + 1], c = q[t + 2];
            Vec3 n = glm::cross(b - a, c - a);
            // Tested on the transformed corners, so a mirroring scale still ends up with outward
            // normals.
            if (glm::dot(n, faceMid - mid) < 0) std::swap(b, c);
            AddTriangle(a, b, c, walkable);
        }
    }
    if (walkable) return;

    // The footprint: convex hull of the corners seen from above (monotone chain).
    std::vector<Vec2> pts;
    Volume v;
    v.minY = v.maxY = corner[0].y;
    for (const Vec3& p : corner) {
        pts.emplace_back(p.x, p.z);
        v.minY = std::min(v.minY, p.y);
        v.maxY = std::max(v.maxY, p.y);
    }
    std::sort(pts.begin(), pts.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    // Two passes over the sorted points, one along each side. The <= 0 tests also drop duplicates:
    // an upright box gives four distinct points, each twice, and ends with k = 5.
    std::vector<Vec2> hull(2 * pts.size());
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, lower = k + 1; i > 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The second pass ends on the starting point again, so the last entry goes: 5 becomes 4.
    hull.resize(k > 1 ? k - 1 : k);
    if (hull.size() < 3) return;  // a box seen edge-on covers no ground
    for (const Vec2& p : hull) v.footprint.insert(v.footprint.end(), {p.x, 0.0f, p.y});
    volumes_.push_back(std::move(v));
}

}  // namespace engine
