/*
 * Turns box geometry into a single-tile Detour mesh with Recast, stores that tile in files, and
 * answers nearest-point and route queries on it. Build and LoadFromFile both produce a block of
 * tile data and pass it to Init, which makes the mesh and its query object; the block has an owner
 * at each point, and Init takes it over whether it succeeds or not. A loaded tile goes through a
 * checksum and ValidateTileData before Detour reads it. The build settings travel with the mesh,
 * since queries use their extents and saving writes part of them into the header.
 */
#include "engine/nav/NavMesh.h"

#include <DetourAlloc.h>
#include <DetourCommon.h>
#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/core/World.h"
#include "engine/nav/NavMeshGeometry.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {

// Polygon references leave this class as uint64_t, because the header only forward declares
// Detour's types. The width of dtPolyRef depends on how Detour is built, and this stops a build in
// which the conversion could lose bits.
static_assert(sizeof(dtPolyRef) <= sizeof(uint64_t));

namespace {

// The first two size the stack arrays in CalculatePath, 2048 polygon references and 256 corners of
// three floats. kQueryNodes is the search's node pool; a search that uses it up returns the best
// route found so far, which then counts as partial.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;
constexpr int kQueryNodes = 4096;
constexpr long long kMaxGridCells = 4096LL * 4096LL;
constexpr size_t kMaxFileBytes = 64u << 20;
constexpr char kFileMagic[4] = {'R', 'S', 'N', 'M'};
constexpr uint32_t kFileVersion = 1;

void SetError(std::string* error, const std::string& message) {
    if (error) *error = message;
}

// Recast's scratch objects, freed however a build ends.
struct RecastScratch {
    // Build returns early from many places, and this destructor is what frees the objects
    // allocated up to that point. The members start null because Recast's free functions accept
    // null.
    rcHeightfield* solid = nullptr;
    rcCompactHeightfield* chf = nullptr;
    rcContourSet* cset = nullptr;
    rcPolyMesh* pmesh = nullptr;
    rcPolyMeshDetail* dmesh = nullptr;
    ~RecastScratch() {
        rcFreeHeightField(solid);
        rcFreeCompactHeightfield(chf);
        rcFreeContourSet(cset);
        rcFreePolyMesh(pmesh);
        rcFreePolyMeshDetail(dmesh);
    }
};

// The fixed part of a baked file; the Detour tile follows it. Native byte order: baked files
// are made and read on the same platform as the game's other assets.
struct FileHeader {
    // The struct is written and read as raw bytes, so changing a field's type, order or count
    // changes the file format and needs a new kFileVersion. The reserved field fills the four
    // bytes before checksum, which starts at offset 16.
    char magic[4];
    uint32_t version;
    uint32_t dataSize;
    uint32_t reserved;
    uint64_t checksum;
    float settings[9];  // radius, height, climb, slope, cell size, cell height, query extents
};

uint64_t Checksum(const unsigned char* data, size_t n) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (size_t i = 0; i < n; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

bool Finite(const float* v, long long n) {
    for (long long i = 0; i < n; ++i)
        if (!std::isfinite(v[i])) return false;
    return true;
}

// Scene data: anything outside these would make the voxel counts of a build meaningless or
// overflow them.
bool SettingsUsable(const NavMeshBuildSettings& s) {
    // The isfinite test comes first so that infinities and NaN are refused whatever the bounds.
    // The lower limit of 0.01 on both cell sizes matters most, because Build divides by them.
    auto within = [](float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    return within(s.cellSize, 0.01f, 10) && within(s.cellHeight, 0.01f, 10) &&
           within(s.agentHeight, 0.01f, 100) && within(s.agentRadius, 0, 100) &&
           within(s.agentMaxClimb, 0, 100) && within(s.agentMaxSlope, 0, 89.9f) &&
           within(s.minRegionArea, 0, 1e5f) && within(s.mergeRegionArea, 0, 1e5f) &&
           within(s.edgeMaxLength, 0, 1e4f) && within(s.edgeMaxError, 0, 100) &&
           within(s.detailSampleDistance, 0, 1e4f) && within(s.detailSampleMaxError, 0, 100) &&
           within(s.queryExtents.x, 0.01f, 1000) && within(s.queryExtents.y, 0.01f, 1000) &&
           within(s.queryExtents.z, 0.01f, 1000);
}

}  // namespace

// Detour trusts tile data completely (counts, offsets, indices), so a tile read from disk is
// checked against the exact layout dtCreateNavMeshData writes before Detour sees it.
bool NavMesh::ValidateTileData(const unsigned char* data, size_t size, std::string& why) {
    if (size < sizeof(dtMeshHeader)) {
        why = "tile smaller than its header";
        return false;
    }
    const auto* h = reinterpret_cast<const dtMeshHeader*>(data);
    // The magic number is a multi-byte integer, so a tile written with the other byte order fails
    // here as well.
    if (h->magic != DT_NAVMESH_MAGIC || h->version != DT_NAVMESH_VERSION) {
        why = "not a navigation tile of this version";
        return false;
    }
    // The cap keeps the size products below well inside an int, which is what dtAlign4 takes. At
    // 1048576 vertices of 12 bytes, for example, the vertex section is 12 MiB.
    const int limit = 1 << 20;
    auto inRange = [&](int v) { return v >= 0 && v <= limit; };
    // Build makes one tile at grid position 0, 0 with no off-mesh connections, so anything else
    // did not come from it. With no such connections, offMeshBase must equal the polygon count,
    // and each polygon has exactly one detail mesh.
    if (h->x != 0 || h->y != 0 || h->layer != 0 || !inRange(h->polyCount) || !inRange(h->vertCount) ||
        !inRange(h->maxLinkCount) || h->detailMeshCount != h->polyCount || !inRange(h->detailVertCount) ||
        !inRange(h->detailTriCount) || !inRange(h->bvNodeCount) || h->offMeshConCount != 0 ||
        h->offMeshBase != h->polyCount || h->polyCount == 0) {
        why = "tile counts out of range";
        return false;
    }
    // The finite tests are needed besides the ordering tests, because a comparison with NaN is
    // false and a NaN bound would pass as ordered.
    if (!Finite(h->bmin, 3) || !Finite(h->bmax, 3) || !std::isfinite(h->walkableHeight) ||
        !std::isfinite(h->walkableRadius) || !std::isfinite(h->walkableClimb) ||
        !std::isfinite(h->bvQuantFactor) || h->bvQuantFactor <= 0 || h->bmin[0] > h->bmax[0] ||
        h->bmin[1] > h->bmax[1] || h->bmin[2] > h->bmax[2]) {
        why = "tile bounds are not valid numbers";
        return false;
    }
    const long long headerSize = dtAlign4(sizeof(dtMeshHeader));
    const long long vertsSize = dtAlign4(sizeof(float) * 3 * static_cast<long long>(h->vertCount));
    const long long polysSize = dtAlign4(sizeof(dtPoly) * static_cast<long long>(h->polyCount));
    const long long linksSize = dtAlign4(sizeof(dtLink) * static_cast<long long>(h->maxLinkCount));
    const long long detailMeshesSize =
        dtAlign4(sizeof(dtPolyDetail) * static_cast<long long>(h->detailMeshCount));
    const long long detailVertsSize =
        dtAlign4(sizeof(float) * 3 * static_cast<long long>(h->detailVertCount));
    const long long detailTrisSize = dtAlign4(4 * static_cast<long long>(h->detailTriCount));
    const long long bvTreeSize = dtAlign4(sizeof(dtBVNode) * static_cast<long long>(h->bvNodeCount));
    // The size has to match exactly, not merely be large enough. Once it does, the sections
    // reached by the pointers below are known to lie inside the buffer.
    const long long expected = headerSize + vertsSize + polysSize + linksSize + detailMeshesSize +
                               detailVertsSize + detailTrisSize + bvTreeSize;
    if (expected != static_cast<long long>(size)) {
        why = "tile size does not match its counts";
        return false;
    }
    // The pointer walks the sections in the order Detour lays them out: vertices, polygons, links,
    // detail meshes, detail vertices, detail triangles, search tree. The links are stepped over
    // without a check because Detour rebuilds them when it adds the tile.
    const unsigned char* p = data + headerSize;
    const auto* verts = reinterpret_cast<const float*>(p);
    p += vertsSize;
    const auto* polys = reinterpret_cast<const dtPoly*>(p);
    p += polysSize + linksSize;
    const auto* details = reinterpret_cast<const dtPolyDetail*>(p);
    p += detailMeshesSize;
    const auto* detailVerts = reinterpret_cast<const float*>(p);
    p += detailVertsSize;
    const auto* detailTris = p;
    p += detailTrisSize;
    const auto* nodes = reinterpret_cast<const dtBVNode*>(p);

    if (!Finite(verts, 3LL * h->vertCount) || !Finite(detailVerts, 3LL * h->detailVertCount)) {
        why = "tile vertices are not valid numbers";
        return false;
    }
    for (int i = 0; i < h->polyCount; ++i) {
        const dtPoly& poly = polys[i];
        if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON ||
            poly.getType() != DT_POLYTYPE_GROUND) {
            why = "a tile polygon is malformed";
            return false;
        }
        for (int k = 0; k < poly.vertCount; ++k) {
            if (poly.verts[k] >= h->vertCount) {
                why = "a tile polygon uses a vertex that does not exist";
                return false;
            }
            unsigned short n = poly.neis[k];
            // Neighbours are stored as index plus one, with 0 for an edge that has none. In a tile
            // of 10 polygons the value 10 therefore names polygon 9 and is valid, while 11 is
            // refused. Values with DT_EXT_LINK set mark a tile border and are not polygon numbers.
            if (n != 0 && !(n & DT_EXT_LINK) && n > h->polyCount) {
                why = "a tile polygon names a neighbour that does not exist";
                return false;
            }
        }
        const dtPolyDetail& d = details[i];
        // The sum is widened before adding, so a huge base cannot wrap round to a small number and
        // pass.
        if (static_cast<long long>(d.vertBase) + d.vertCount > h->detailVertCount ||
            static_cast<long long>(d.triBase) + d.triCount > h->detailTriCount) {
            why = "a tile detail mesh lies outside the tile";
            return false;
        }
        for (int t = 0; t < d.triCount; ++t) {
            // Each detail triangle takes four bytes: three vertex indices and a flag byte, which
            // is why only the first three are checked. Indices below poly.vertCount mean the
            // polygon's own corners and the rest its detail vertices, so with 5 corners and 2
            // detail vertices the valid indices are 0 to 6.
            const unsigned char* tri = detailTris + 4LL * (d.triBase + t);
            for (int k = 0; k < 3; ++k)
                if (tri[k] >= poly.vertCount + d.vertCount) {
                    why = "a tile detail triangle uses a vertex that does not exist";
                    return false;
                }
        }
    }
    for (int i = 0; i < h->bvNodeCount; ++i) {
        // A leaf holds a polygon index; an inner node holds a negative number whose size is how
        // many nodes to skip when its box is missed. The skip may land just past the last node but
        // no further: with 10 nodes, node 7 may hold -3, which ends the walk, but not -4.
        int idx = nodes[i].i;
        if (idx >= 0 ? idx >= h->polyCount : (-static_cast<long long>(idx) > h->bvNodeCount - i)) {
            why = "the tile's search tree points outside the tile";
            return false;
        }
    }
    return true;
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {}

NavMesh::~NavMesh() {
    // The query goes first because it refers to the mesh. Either pointer may be null here after an
    // Init that stopped halfway, and Detour's free functions accept that.
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

bool NavMesh::Init(unsigned char* data, int size, std::string* error) {
    mesh_ = dtAllocNavMesh();
    if (!mesh_) {
        dtFree(data);
        SetError(error, "out of memory");
        return false;
    }
    // DT_TILE_FREE_DATA gives the block to the mesh once init succeeds. Before that point a
    // failure has to free it here; after it, as when the query setup below fails, freeing it here
    // would free it twice, so it is left to the destructor.
    if (dtStatusFailed(mesh_->init(data, size, DT_TILE_FREE_DATA))) {
        dtFree(data);
        SetError(error, "Detour refused the mesh");
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        SetError(error, "could not set up mesh queries");
        return false;
    }
    return true;
}

std::unique_ptr<NavMesh> NavMesh::Build(const NavMeshGeometry& geometry, const NavMeshBuildSettings& s,
                                        std::string* error) {
    if (geometry.empty()) {
        SetError(error, "no geometry to build a navigation mesh from");
        return nullptr;
    }
    if (!SettingsUsable(s)) {
        SetError(error,
                 "navigation mesh settings out of range (cells of 0.01 to 10 m, slope below 90 degrees)");
        return nullptr;
    }
    // The limit also bounds the grid: coordinates within a million metres and cells of at least
    // 0.01 m give at most 200 million cells along a side, which still fits in an int.
    for (float v : geometry.vertices())
        if (!std::isfinite(v) || std::fabs(v) > 1e6f) {
            SetError(error, "navigation geometry has a vertex that is not a usable number");
            return nullptr;
        }
    rcConfig cfg{};
    cfg.cs = s.cellSize;
    cfg.ch = s.cellHeight;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Metres become whole cells, rounded to the strict side: height and radius up, climb down.
    // With 0.25 m cells, a height of 1.8 becomes 8 cells, a climb of 0.4 becomes 1 and a radius of
    // 0.6 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(s.edgeMaxLength / cfg.cs);
    cfg.maxSimplificationError = s.edgeMaxError;
    // Areas are divided by the area of a cell, so 2 square metres at a cell size of 0.25 give 32
    // cells.
    cfg.minRegionArea = static_cast<int>(s.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (cfg.cs * cfg.cs));
    cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
    // Recast takes either 0, which turns the extra height sampling off, or at least 0.9 of a cell.
    // With 0.25 m cells, a distance of 0.2 becomes 0 and 1 stays 1.
    cfg.detailSampleDist = s.detailSampleDistance < 0.9f * cfg.cs ? 0 : s.detailSampleDistance;
    cfg.detailSampleMaxError = s.detailSampleMaxError;

    const float* verts = geometry.vertices().data();
    const int nverts = geometry.vertexCount();
    const int* tris = geometry.indices().data();
    const int ntris = geometry.triangleCount();
    rcCalcBounds(verts, nverts, cfg.bmin, cfg.bmax);
    // Room above the highest floor for the agent's clearance test.
    cfg.bmax[1] += s.agentHeight;
    // Voxel tops round up, so floors float by up to a cell. Laying the grid on world
    // multiples of the cell height (nudged a hair up) puts the usual floors (y = 0, kerbs
    // at 0.1 steps) exactly on a cell top instead.
    cfg.bmin[1] = std::floor(cfg.bmin[1] / cfg.ch) * cfg.ch + 0.01f * cfg.ch;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // Width and height are the horizontal cell counts along x and z. The product is widened before
    // multiplying, since two large counts can overflow an int. The cap equals a square of 4096
    // cells a side, or 1024 m at 0.25 m cells.
    if (cfg.width <= 0 || cfg.height <= 0 || static_cast<long long>(cfg.width) * cfg.height > kMaxGridCells) {
        SetError(error, "navigation mesh area of " + std::to_string(cfg.width) + " x " +
                            std::to_string(cfg.height) + " cells is too large; use a larger cellSize");
        return nullptr;
    }

    rcContext ctx(false);
    RecastScratch r;
    // Triangles start as RC_NULL_AREA, and Recast marks those whose slope is gentle enough. The
    // loop then clears the ones the geometry declares not walkable. Cleared triangles are still
    // rasterised below, so they remain solid and block.
    std::vector<unsigned char> areas(ntris, 0);
    rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nverts, tris, ntris, areas.data());
    for (int i = 0; i < ntris; ++i)
        if (!geometry.walkable()[i]) areas[i] = RC_NULL_AREA;

    r.solid = rcAllocHeightfield();
    if (!r.solid ||
        !rcCreateHeightfield(&ctx, *r.solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch) ||
        !rcRasterizeTriangles(&ctx, verts, nverts, tris, areas.data(), ntris, *r.solid, cfg.walkableClimb)) {
        SetError(error, "could not rasterise the navigation geometry");
        return nullptr;
    }
    // The order matters. The first filter makes low obstacles walkable when their top is within
    // the climb of walkable ground beneath, as with a kerb. The other two then take walkability
    // away beside drops deeper than the climb and where there is too little headroom, including
    // from spans the first one has just added.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *r.solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *r.solid);

    // The solid field records what is filled; the compact one records the open space above it, and
    // the remaining steps work on that.
    r.chf = rcAllocCompactHeightfield();
    if (!r.chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *r.solid, *r.chf)) {
        SetError(error, "could not find walkable regions");
        return nullptr;
    }
    // Before erosion, so agents keep their radius from blocking volumes as from walls.
    for (const auto& v : geometry.blockingVolumes())
        rcMarkConvexPolyArea(&ctx, v.footprint.data(), static_cast<int>(v.footprint.size() / 3),
                             v.minY - cfg.ch, v.maxY + cfg.ch, RC_NULL_AREA, *r.chf);
    // The regions are grown from the distance field, so it must be built first, and after erosion,
    // which changes the area it measures.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *r.chf) || !rcBuildDistanceField(&ctx, *r.chf) ||
        !rcBuildRegions(&ctx, *r.chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) {
        SetError(error, "could not find walkable regions");
        return nullptr;
    }
    r.cset = rcAllocContourSet();
    r.pmesh = rcAllocPolyMesh();
    r.dmesh = rcAllocPolyMeshDetail();
    // Each stage consumes the previous one: regions become outlines, outlines become convex
    // polygons, and the detail mesh adds heights sampled from the compact field.
    if (!r.cset || !r.pmesh || !r.dmesh ||
        !rcBuildContours(&ctx, *r.chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *r.cset) ||
        !rcBuildPolyMesh(&ctx, *r.cset, cfg.maxVertsPerPoly, *r.pmesh) ||
        !rcBuildPolyMeshDetail(&ctx, *r.pmesh, *r.chf, cfg.detailSampleDist, cfg.detailSampleMaxError,
                               *r.dmesh)) {
        SetError(error, "could not build navigation polygons");
        return nullptr;
    }
    if (r.pmesh->npolys == 0) {
        SetError(error, "nothing walkable: no upward face wide and clear enough for the agent");
        return nullptr;
    }
    // Detour's default filter accepts only polygons that share a flag bit with it, so polygons
    // left with flags of 0 would be ignored by every query. All of them get the same area, and so
    // the same travel cost.
    for (int i = 0; i < r.pmesh->npolys; ++i) {
        r.pmesh->flags[i] = 1;
        r.pmesh->areas[i] = 0;
    }

    // These parameters only point into the Recast objects; dtCreateNavMeshData copies what it
    // needs into a new block. The agent sizes are in metres here, not in cells as in cfg. Fields
    // left at zero give the tile position and the absence of off-mesh connections that
    // ValidateTileData expects.
    dtNavMeshCreateParams params{};
    params.verts = r.pmesh->verts;
    params.vertCount = r.pmesh->nverts;
    params.polys = r.pmesh->polys;
    params.polyAreas = r.pmesh->areas;
    params.polyFlags = r.pmesh->flags;
    params.polyCount = r.pmesh->npolys;
    params.nvp = r.pmesh->nvp;
    params.detailMeshes = r.dmesh->meshes;
    params.detailVerts = r.dmesh->verts;
    params.detailVertsCount = r.dmesh->nverts;
    params.detailTris = r.dmesh->tris;
    params.detailTriCount = r.dmesh->ntris;
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, r.pmesh->bmin);
    rcVcopy(params.bmax, r.pmesh->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        SetError(error, "could not pack the navigation mesh (too many vertices?)");
        return nullptr;
    }
    // Plain new is used because make_unique cannot reach the private constructor.
    auto nav = std::unique_ptr<NavMesh>(new NavMesh());
    nav->settings_ = s;
    if (!nav->Init(data, dataSize, error)) return nullptr;
    return nav;
}

NavMeshGeometry NavMesh::CollectSceneGeometry(World& world) {
    NavMeshGeometry g;
    for (NavMeshSource* src : world.FindObjectsOfType<NavMeshSource>())
        if (src->enabled()) src->AppendTo(g);
    return g;
}

std::unique_ptr<NavMesh> NavMesh::BuildFromScene(World& world, const NavMeshBuildSettings& settings,
                                                 std::string* error) {
    return Build(CollectSceneGeometry(world), settings, error);
}

NavMesh* NavMesh::Active(World& world) {
    NavMeshSurface* s = NavMeshSurface::Active(world);
    return s ? s->navMesh() : nullptr;
}

bool NavMesh::SaveToFile(const std::string& path, std::string* error) const {
    // A mesh here has a single tile, at index 0. The cast to const picks Detour's public getTile,
    // since the non-const overload is private.
    const dtMeshTile* tile = mesh_ ? static_cast<const dtNavMesh*>(mesh_)->getTile(0) : nullptr;
    if (!tile || !tile->data || tile->dataSize <= 0) {
        SetError(error, "no mesh to save");
        return false;
    }
    FileHeader h{};
    std::memcpy(h.magic, kFileMagic, 4);
    h.version = kFileVersion;
    h.dataSize = static_cast<uint32_t>(tile->dataSize);
    h.checksum = Checksum(tile->data, tile->dataSize);
    // LoadFromFile reads these nine values back by position, so the order here and there must
    // change together.
    const float values[9] = {settings_.agentRadius,    settings_.agentHeight,    settings_.agentMaxClimb,
                             settings_.agentMaxSlope,  settings_.cellSize,       settings_.cellHeight,
                             settings_.queryExtents.x, settings_.queryExtents.y, settings_.queryExtents.z};
    std::memcpy(h.settings, values, sizeof(values));
    // Written beside the target and renamed over it, so a failed save leaves the old file.
    const std::string tmp = path + ".tmp";
    {
        // The enclosing block ends the stream's life, so the file is closed before it is renamed.
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&h), sizeof(h));
        out.write(reinterpret_cast<const char*>(tile->data), tile->dataSize);
        if (!out) {
            SetError(error, "could not write " + tmp);
            return false;
        }
    }
    if (std::rename(tmp.c_str(), path.c_str()) != 0) {
        std::remove(tmp.c_str());
        SetError(error, "could not replace " + path);
        return false;
    }
    return true;
}

std::unique_ptr<NavMesh> NavMesh::LoadFromFile(const std::string& path, std::string* error) {
    // Opening at the end lets tellg give the file size at once; the seek below returns to the
    // start for reading.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        SetError(error, "no file " + path);
        return nullptr;
    }
    const std::streamoff fileSize = in.tellg();
    if (fileSize < static_cast<std::streamoff>(sizeof(FileHeader)) ||
        fileSize > static_cast<std::streamoff>(kMaxFileBytes)) {
        SetError(error, path + " is not a baked navigation mesh (size)");
        return nullptr;
    }
    in.seekg(0);
    FileHeader h{};
    in.read(reinterpret_cast<char*>(&h), sizeof(h));
    // Because the stated data size must equal what follows the header, and the file size is
    // already capped, the allocation below stays under kMaxFileBytes. That also makes the later
    // conversion of dataSize to int lossless.
    if (!in || std::memcmp(h.magic, kFileMagic, 4) != 0 || h.version != kFileVersion ||
        static_cast<std::streamoff>(h.dataSize) !=
            fileSize - static_cast<std::streamoff>(sizeof(FileHeader))) {
        SetError(error, path + " is not a baked navigation mesh of this version");
        return nullptr;
    }
    // The block must come from dtAlloc, because Detour will release it with its own free function
    // once the mesh owns it.
    auto* data = static_cast<unsigned char*>(dtAlloc(h.dataSize, DT_ALLOC_PERM));
    if (!data) {
        SetError(error, "out of memory reading " + path);
        return nullptr;
    }
    in.read(reinterpret_cast<char*>(data), h.dataSize);
    // An empty `why` means the data passed. The checks form a chain that stops at the first
    // failure, so the tile's structure is examined only when the bytes were read in full and match
    // their checksum.
    std::string why;
    if (!in)
        why = "file ends early";
    else if (Checksum(data, h.dataSize) != h.checksum)
        why = "checksum mismatch";
    else if (!Finite(h.settings, 9))
        why = "settings are not valid numbers";
    else
        ValidateTileData(data, h.dataSize, why);
    if (!why.empty()) {
        dtFree(data);
        SetError(error, path + " is damaged: " + why);
        return nullptr;
    }
    auto nav = std::unique_ptr<NavMesh>(new NavMesh());
    // Only the agent sizes, cell sizes and query extents are in the file; the other settings keep
    // the values a new NavMesh starts with.
    NavMeshBuildSettings& s = nav->settings_;
    s.agentRadius = h.settings[0];
    s.agentHeight = h.settings[1];
    s.agentMaxClimb = h.settings[2];
    s.agentMaxSlope = h.settings[3];
    s.cellSize = h.settings[4];
    s.cellHeight = h.settings[5];
    s.queryExtents = Vec3(h.settings[6], h.settings[7], h.settings[8]);
    if (!SettingsUsable(s)) {
        // Init has not taken the block yet, so this is the last exit that must free it by hand.
        dtFree(data);
        SetError(error, path + " is damaged: its settings are out of range");
        return nullptr;
    }
    if (!nav->Init(data, static_cast<int>(h.dataSize), error)) return nullptr;
    return nav;
}

std::vector<unsigned char> NavMesh::TileData() const {
    const dtMeshTile* tile = mesh_ ? static_cast<const dtNavMesh*>(mesh_)->getTile(0) : nullptr;
    if (!tile || !tile->data || tile->dataSize <= 0) return {};
    // The bytes are copied, so the result stays valid after the mesh is destroyed.
    return std::vector<unsigned char>(tile->data, tile->data + tile->dataSize);
}

int NavMesh::polygonCount() const {
    const dtMeshTile* tile = mesh_ ? static_cast<const dtNavMesh*>(mesh_)->getTile(0) : nullptr;
    return tile && tile->header ? tile->header->polyCount : 0;
}

Vec3 NavMesh::boundsMin() const {
    const dtMeshTile* tile = mesh_ ? static_cast<const dtNavMesh*>(mesh_)->getTile(0) : nullptr;
    return tile && tile->header ? Vec3(tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2])
                                : Vec3(0);
}

Vec3 NavMesh::boundsMax() const {
    const dtMeshTile* tile = mesh_ ? static_cast<const dtNavMesh*>(mesh_)->getTile(0) : nullptr;
    return tile && tile->header ? Vec3(tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2])
                                : Vec3(0);
}

bool NavMesh::FindNearest(const Vec3& p, uint64_t& polyRef, Vec3& nearest) const {
    if (!query_) return false;
    dtPolyRef ref = 0;
    float pt[3];
    const float ext[3] = {settings_.queryExtents.x, settings_.queryExtents.y, settings_.queryExtents.z};
    // Detour reports success even when no polygon lies in the search box and then leaves the
    // reference at 0, hence the second test. The outputs are written only on success.
    if (dtStatusFailed(query_->findNearestPoly(&p.x, ext, filter_.get(), &ref, pt)) || !ref) return false;
    polyRef = ref;
    nearest = Vec3(pt[0], pt[1], pt[2]);
    return true;
}

bool NavMesh::CalculatePath(const Vec3& from, const Vec3& to, NavMeshPath& path) const {
    path.ClearCorners();
    uint64_t startRef = 0, endRef = 0;
    Vec3 start, end;
    if (!FindNearest(from, startRef, start) || !FindNearest(to, endRef, end)) return false;
    dtPolyRef polys[kMaxPathPolys];
    int npolys = 0;
    dtStatus st = query_->findPath(static_cast<dtPolyRef>(startRef), static_cast<dtPolyRef>(endRef), &start.x,
                                   &end.x, filter_.get(), polys, &npolys, kMaxPathPolys);
    if (dtStatusFailed(st) || npolys == 0) return false;
    // Detour returns the route towards the closest polygon it reached when the target cannot be
    // reached, and cuts it off at kMaxPathPolys. In both cases the last polygon is not the
    // target's, and that is how a partial route is recognised.
    const bool partial = polys[npolys - 1] != static_cast<dtPolyRef>(endRef);
    Vec3 goal = end;
    // On a partial route the true end lies outside the polygon corridor, so the goal becomes the
    // point of the last polygon closest to it.
    if (partial) query_->closestPointOnPoly(polys[npolys - 1], &end.x, &goal.x, nullptr);
    float corners[kMaxCorners * 3];
    int ncorners = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &goal.x, polys, npolys, corners, nullptr, nullptr,
                                                &ncorners, kMaxCorners)) ||
        ncorners == 0)
        return false;
    for (int i = 0; i < ncorners; ++i)
        path.corners.emplace_back(corners[3 * i], corners[3 * i + 1], corners[3 * i + 2]);
    path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
    return true;
}

bool NavMesh::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const {
    hit = NavMeshHit{};
    // Written as a negated comparison so that NaN is refused along with zero and negative
    // distances.
    if (!query_ || !(maxDistance > 0)) return false;
    dtPolyRef ref = 0;
    float pt[3];
    const float ext[3] = {maxDistance, maxDistance, maxDistance};
    if (dtStatusFailed(query_->findNearestPoly(&source.x, ext, filter_.get(), &ref, pt)) || !ref)
        return false;
    Vec3 p(pt[0], pt[1], pt[2]);
    float d = glm::distance(p, source);
    // Detour searches a box, while the limit is a straight-line distance. With maxDistance 4, a
    // point offset by 3 along both x and z is inside the box but about 4.24 away, so it is
    // refused.
    if (d > maxDistance) return false;
    hit.position = p;
    hit.distance = d;
    hit.hit = true;
    return true;
}

}  // namespace engine
