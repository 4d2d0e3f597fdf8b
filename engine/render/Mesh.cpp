/*
 * Builds triangle geometry, generated as primitives or parsed from OBJ text, and shares finished
 * meshes through one process-wide cache. Apart from the plane, the primitives are put together
 * from helpers that append quads, surfaces of revolution and discs, offsetting their indices by
 * the vertices already in the mesh. Bounds are computed last, once the vertices are complete. Get
 * turns a name into a primitive, a model node or an OBJ file and remembers successes and failures
 * under one mutex. Callers share ownership of the cached meshes, and TrimCache reads the reference
 * counts to find those no longer held.
 */
#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Model.h"
#include "engine/store/Resources.h"

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;

// Each quad has its own four vertices, so neighbouring faces keep separate normals and hard edges.
// The corners run counter-clockwise seen from the side that cross(u, v) points to, so `normal` has
// to point the same way. Texture v is 1 at the origin corner because images start at their top
// row.
void AddQuad(Mesh& m, const Vec3& origin, const Vec3& u, const Vec3& v, const Vec3& normal) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    m.vertices.push_back({origin, normal, {0, 1}});
    m.vertices.push_back({origin + u, normal, {1, 1}});
    m.vertices.push_back({origin + u + v, normal, {1, 0}});
    m.vertices.push_back({origin + v, normal, {0, 0}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution about Y from a profile of (radius, height, normal in the r-y plane).
struct ProfilePoint {
    float radius, y;
    Vec2 normal;  // (outward, up)
    // Texture v for the whole row; u comes from the angle.
    float v;
};

// Makes one row of segments + 1 vertices per profile point and joins neighbouring rows with two
// triangles per segment. The last vertex of a row repeats the first position with u = 1 instead of
// 0; without it the texture would run backwards across the seam. With 24 segments a row has 25
// vertices, so the third row starts at base + 50. The profile must run from top to bottom for the
// faces to point outwards.
void AddRevolution(Mesh& m, const std::vector<ProfilePoint>& profile, int segments) {
    const auto base = static_cast<uint32_t>(m.vertices.size());
    const int rows = static_cast<int>(profile.size());
    for (const ProfilePoint& p : profile)
        for (int s = 0; s <= segments; ++s) {
            float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
            Vec3 dir(std::sin(a), 0, std::cos(a));
            Vec3 n = glm::normalize(dir * p.normal.x + Vec3(0, p.normal.y, 0));
            m.vertices.push_back({Vec3(dir.x * p.radius, p.y, dir.z * p.radius),
                                  n,
                                  {static_cast<float>(s) / static_cast<float>(segments), p.v}});
        }
    const auto stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t a = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            uint32_t b = a + stride;
            // Rows go top to bottom, so this winding faces outwards.
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
}

// A fan around a centre vertex. The rim has its own vertices even where it meets a cylinder's
// side, because the normals differ there.
void AddDisc(Mesh& m, float y, float radius, bool up, int segments) {
    const auto centre = static_cast<uint32_t>(m.vertices.size());
    const Vec3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({Vec3(0, y, 0), n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = 2.0f * kPi * static_cast<float>(s) / static_cast<float>(segments);
        m.vertices.push_back({Vec3(std::sin(a) * radius, y, std::cos(a) * radius),
                              n,
                              {0.5f + std::sin(a) * 0.5f, 0.5f - std::cos(a) * 0.5f}});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(s);
        // The angle grows from +Z towards +X, which is counter-clockwise seen from above; the
        // lower disc swaps two corners so that it faces down.
        if (up)
            m.indices.insert(m.indices.end(), {centre, a, a + 1});
        else
            m.indices.insert(m.indices.end(), {centre, a + 1, a});
    }
}

// The mutex guards both containers. `meshes` holds only meshes that were built, `reported` the
// keys that failed, and both use the key made in Get.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Mesh>> meshes;
    std::set<std::string> reported;  // names already logged as bad
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// Meshes can be asked for without a current world; the folder is then looked up by Resources.
std::string AssetsDir() {
    return World::HasCurrent() ? World::Current().resources().assetsDir() : Resources::FindAssetsDir("");
}

// Scene data names the file; it must stay inside the assets folder.
bool InsideAssets(const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute() || relative.empty()) return false;
    // Normalising first lets harmless detours through: "a/../b.obj" becomes "b.obj" and passes,
    // while "a/../../b.obj" becomes "../b.obj" and is refused.
    for (const auto& part : p.lexically_normal())
        if (part == "..") return false;
    return true;
}

}  // namespace

// Has to run again after vertices change; nothing updates the bounds by itself.
void Mesh::ComputeBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = Vec3(0);
        return;
    }
    // Starting from a real vertex instead of zero keeps the origin out of the box of a mesh that
    // lies away from it.
    boundsMin = boundsMax = vertices.front().position;
    for (const MeshVertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

// For each face, u and v are chosen so that cross(u, v) equals the outward normal. Six quads give
// 24 vertices and 36 indices.
Mesh Mesh::Box() {
    Mesh m;
    const float h = 0.5f;
    AddQuad(m, {-h, -h, h}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});    // +Z
    AddQuad(m, {h, -h, -h}, {-1, 0, 0}, {0, 1, 0}, {0, 0, -1});  // -Z
    AddQuad(m, {h, -h, h}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0});    // +X
    AddQuad(m, {-h, -h, -h}, {0, 0, 1}, {0, 1, 0}, {-1, 0, 0});  // -X
    AddQuad(m, {-h, h, h}, {1, 0, 0}, {0, 0, -1}, {0, 1, 0});    // +Y
    AddQuad(m, {-h, -h, -h}, {1, 0, 0}, {0, 0, 1}, {0, -1, 0});  // -Y
    m.ComputeBounds();
    return m;
}

// Rotates a half circle from the top pole to the bottom one. The defaults of 24 segments and 16
// rings give 17 rows of 25 vertices. Each pole is a full row at one point, so that its vertices
// can have different u; half of the triangles touching it have no area.
Mesh Mesh::Sphere(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 2);
    Mesh m;
    std::vector<ProfilePoint> profile;
    for (int r = 0; r <= rings; ++r) {
        float phi = kPi * static_cast<float>(r) / static_cast<float>(rings);  // 0 at the top
        Vec2 n(std::sin(phi), std::cos(phi));
        profile.push_back({0.5f * n.x, 0.5f * n.y, n, static_cast<float>(r) / static_cast<float>(rings)});
    }
    AddRevolution(m, profile, segments);
    m.ComputeBounds();
    return m;
}

// The side is a two-row profile with horizontal normals; the discs close the ends at y = 1 and y =
// -1.
Mesh Mesh::Cylinder(int segments) {
    segments = std::max(segments, 3);
    Mesh m;
    AddRevolution(m, {{0.5f, 1.0f, {1, 0}, 0}, {0.5f, -1.0f, {1, 0}, 1}}, segments);
    AddDisc(m, 1.0f, 0.5f, true, segments);
    AddDisc(m, -1.0f, 0.5f, false, segments);
    m.ComputeBounds();
    return m;
}

Mesh Mesh::Capsule(int segments, int rings) {
    segments = std::max(segments, 3);
    rings = std::max(rings, 1);
    Mesh m;
    std::vector<ProfilePoint> profile;
    // Top hemisphere, the straight part between the two equators, bottom hemisphere.
    for (int r = 0; r <= rings; ++r) {
        float phi = 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
        Vec2 n(std::sin(phi), std::cos(phi));
        profile.push_back({0.5f * n.x, 0.5f + 0.5f * n.y, n, 0});
    }
    // Starts again at the equator, which the top half has already reached at y = 0.5. The two
    // equal rings at y = 0.5 and y = -0.5 are joined by AddRevolution into the straight side.
    for (int r = 0; r <= rings; ++r) {
        float phi = 0.5f * kPi + 0.5f * kPi * static_cast<float>(r) / static_cast<float>(rings);
        Vec2 n(std::sin(phi), std::cos(phi));
        profile.push_back({0.5f * n.x, -0.5f + 0.5f * n.y, n, 0});
    }
    // Spreads v by height over the 2 units: y = 1 gives 0, y = 0.5 gives 0.25 and y = -1 gives 1.
    for (ProfilePoint& p : profile) p.v = (1.0f - p.y) / 2.0f;
    AddRevolution(m, profile, segments);
    m.ComputeBounds();
    return m;
}

// A grid of cells + 1 by cells + 1 shared vertices; the default of 10 cells gives 121 vertices and
// 200 triangles.
Mesh Mesh::Plane(int cells) {
    cells = std::max(cells, 1);
    Mesh m;
    const float size = 10.0f;
    const auto stride = static_cast<uint32_t>(cells + 1);
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            float u = static_cast<float>(x) / static_cast<float>(cells);
            float v = static_cast<float>(z) / static_cast<float>(cells);
            m.vertices.push_back({Vec3((u - 0.5f) * size, 0, (v - 0.5f) * size), Vec3(0, 1, 0), Vec2(u, v)});
        }
    for (uint32_t z = 0; z < static_cast<uint32_t>(cells); ++z)
        for (uint32_t x = 0; x < static_cast<uint32_t>(cells); ++x) {
            uint32_t a = z * stride + x, b = a + stride;
            m.indices.insert(m.indices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
    m.ComputeBounds();
    return m;
}

Mesh Mesh::Quad() {
    Mesh m;
    AddQuad(m, {-0.5f, -0.5f, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1});
    m.ComputeBounds();
    return m;
}

// Reads one statement per line and builds vertices as faces come in, so a face can only refer to
// positions, uvs and normals given above it. The first bad line ends the parse and the partial
// mesh is dropped. `error` may be null.
std::shared_ptr<Mesh> Mesh::ParseObj(const std::string& text, std::string* error) {
    auto fail = [&](int line, const std::string& why) -> std::shared_ptr<Mesh> {
        if (error) *error = "line " + std::to_string(line) + ": " + why;
        return nullptr;
    };
    std::vector<Vec3> positions, normals;
    std::vector<Vec2> uvs;
    auto mesh = std::make_shared<Mesh>();
    // OBJ indexes position, uv and normal separately, while a mesh vertex has one index for all
    // three, so each distinct combination becomes one vertex.
    std::map<std::tuple<int, int, int>, uint32_t> shared;  // (v, vt, vn) -> vertex

    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    while (std::getline(in, raw)) {
        ++lineNo;
        if (auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream ls(raw);
        std::string tag;
        if (!(ls >> tag)) continue;
        if (tag == "v" || tag == "vn") {
            Vec3 p;
            if (!(ls >> p.x >> p.y >> p.z)) return fail(lineNo, "expected three numbers after " + tag);
            (tag == "v" ? positions : normals).push_back(p);
        } else if (tag == "vt") {
            Vec2 t;
            if (!(ls >> t.x >> t.y)) return fail(lineNo, "expected two numbers after vt");
            // Files put v = 0 at the bottom of the image; our images start at the top row.
            uvs.push_back({t.x, 1.0f - t.y});
        } else if (tag == "f") {
            struct Corner {
                int v, t, n;
            };
            std::vector<Corner> face;
            std::string item;
            while (ls >> item) {
                // Zero stands for an absent part: "3//2" gives {3, 0, 2} and "3" gives {3, 0, 0}.
                int idx[3] = {0, 0, 0};
                size_t pos = 0;
                for (int k = 0; k < 3 && pos <= item.size(); ++k) {
                    size_t slash = item.find('/', pos);
                    std::string part =
                        item.substr(pos, slash == std::string::npos ? std::string::npos : slash - pos);
                    if (!part.empty()) {
                        try {
                            size_t used = 0;
                            idx[k] = std::stoi(part, &used);
                            // stoi stops at the first character that is not a digit, so "2x" would
                            // pass as 2 without this check. Text with no number, or one too large
                            // for an int, throws instead.
                            if (used != part.size()) return fail(lineNo, "bad index \"" + item + "\"");
                        } catch (const std::exception&) {
                            return fail(lineNo, "bad index \"" + item + "\"");
                        }
                    }
                    if (slash == std::string::npos) break;
                    pos = slash + 1;
                }
                // Turns a 1-based or negative index into a 0-based one. With 4 entries, 1 gives 0,
                // -1 gives 3, and both 5 and -5 give -2, out of range. -1 means absent, which is
                // allowed for uv and normal but not for the position.
                auto resolve = [](int i, size_t count) -> int {
                    if (i > 0) return i - 1 < static_cast<int>(count) ? i - 1 : -2;
                    if (i < 0) return static_cast<int>(count) + i >= 0 ? static_cast<int>(count) + i : -2;
                    return -1;  // absent
                };
                Corner c{resolve(idx[0], positions.size()), resolve(idx[1], uvs.size()),
                         resolve(idx[2], normals.size())};
                if (c.v < 0 || c.t == -2 || c.n == -2)
                    return fail(lineNo, "index out of range in \"" + item + "\"");
                face.push_back(c);
            }
            if (face.size() < 3) return fail(lineNo, "a face needs at least three corners");
            // One corner without a normal makes the whole face flat.
            const bool hasNormals =
                std::all_of(face.begin(), face.end(), [](const Corner& c) { return c.n >= 0; });
            Vec3 flat = glm::cross(
                positions[static_cast<size_t>(face[1].v)] - positions[static_cast<size_t>(face[0].v)],
                positions[static_cast<size_t>(face[2].v)] - positions[static_cast<size_t>(face[0].v)]);
            // Corners in one line or at one point have no direction to normalise, so such a face
            // gets an upward normal.
            flat = glm::length(flat) > 0 ? glm::normalize(flat) : Vec3(0, 1, 0);
            std::vector<uint32_t> ids;
            for (const Corner& c : face) {
                // Only corners with normals are shared. A flat face adds its own vertices, because
                // a neighbour at the same position needs another normal.
                if (hasNormals) {
                    auto key = std::make_tuple(c.v, c.t, c.n);
                    if (auto it = shared.find(key); it != shared.end()) {
                        ids.push_back(it->second);
                        continue;
                    }
                    shared[key] = static_cast<uint32_t>(mesh->vertices.size());
                }
                ids.push_back(static_cast<uint32_t>(mesh->vertices.size()));
                mesh->vertices.push_back(
                    {positions[static_cast<size_t>(c.v)],
                     hasNormals ? glm::normalize(normals[static_cast<size_t>(c.n)]) : flat,
                     c.t >= 0 ? uvs[static_cast<size_t>(c.t)] : Vec2(0)});
            }
            // Five corners become (0, 1, 2), (0, 2, 3) and (0, 3, 4), which suits convex faces.
            for (size_t i = 1; i + 1 < ids.size(); ++i)
                mesh->indices.insert(mesh->indices.end(), {ids[0], ids[i], ids[i + 1]});
        }
        // Other statements (o, g, s, usemtl, mtllib, l) do not change the geometry we draw.
    }
    if (mesh->indices.empty()) return fail(lineNo, "no faces");
    mesh->ComputeBounds();
    return mesh;
}

bool Mesh::IsPrimitiveName(const std::string& name) {
    static const std::set<std::string> names = {"box", "sphere", "cylinder", "capsule", "plane", "quad"};
    return names.count(name) > 0;
}

// Looks in the cache, builds the mesh without holding the lock, then locks again to store the
// result. Slow file reading and parsing thus do not block other callers.
std::shared_ptr<const Mesh> Mesh::Get(const std::string& name) {
    Cache& cache = TheCache();
    const bool primitive = IsPrimitiveName(name);
    // The folder is part of the key, so the same relative name under another assets folder is a
    // separate mesh. Primitives keep their bare name, which TrimCache relies on.
    const std::string key = primitive ? name : AssetsDir() + "/" + name;
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.meshes.find(key); it != cache.meshes.end()) return it->second;
        // A name that failed once is not tried again, which saves reading a bad file on every
        // call.
        if (cache.reported.count(key)) return nullptr;
    }
    std::shared_ptr<const Mesh> made;
    std::string error;
    if (primitive) {
        if (name == "box")
            made = std::make_shared<Mesh>(Box());
        else if (name == "sphere")
            made = std::make_shared<Mesh>(Sphere());
        else if (name == "cylinder")
            made = std::make_shared<Mesh>(Cylinder());
        else if (name == "capsule")
            made = std::make_shared<Mesh>(Capsule());
        else if (name == "plane")
            made = std::make_shared<Mesh>(Plane());
        else
            made = std::make_shared<Mesh>(Quad());
    } else if (!InsideAssets(name)) {
        error = "not a primitive name nor a path inside the assets folder";
    } else if (auto hash = name.find(".glb#"); hash != std::string::npos) {
        // The offsets skip ".glb" and then "#": for "models/Car.glb#Body" the match is at 10, so
        // the file is the first 14 characters and the node starts at 15.
        const std::string file = name.substr(0, hash + 4), node = name.substr(hash + 5);
        if (auto model = Model::Get(file)) {
            const int n = model->FindNode(node);
            if (n < 0)
                error = "no node \"" + node + "\" in " + file;
            else if (!(made = model->MergedMesh(n)))
                error = "node \"" + node + "\" has no mesh";
        } else {
            error = "the model did not load";
        }
    } else {
        Resources res(AssetsDir());
        if (auto text = res.ReadText(name))
            made = ParseObj(*text, &error);
        else
            error = "no file " + res.Path(name);
    }
    std::lock_guard lock(cache.mutex);
    if (!made) {
        // insert reports true only for a new key, so two threads failing on the same name still
        // log once.
        if (cache.reported.insert(key).second) Log::Error("Mesh \"" + name + "\" not loaded: " + error);
        return nullptr;
    }
    cache.meshes[key] = made;
    return made;
}

// The three coarse shapes are built together on the first call and live outside the cache, so
// TrimCache does not touch them. The sphere has 12 * 8 * 2 = 192 triangles instead of 768.
std::shared_ptr<const Mesh> Mesh::GetCoarse(const std::string& name) {
    static const std::shared_ptr<const Mesh> sphere = std::make_shared<Mesh>(Sphere(12, 8));
    static const std::shared_ptr<const Mesh> cylinder = std::make_shared<Mesh>(Cylinder(12));
    static const std::shared_ptr<const Mesh> capsule = std::make_shared<Mesh>(Capsule(12, 4));
    if (name == "sphere") return sphere;
    if (name == "cylinder") return cylinder;
    if (name == "capsule") return capsule;
    return Get(name);
}

void Mesh::TrimCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    // A count of 1 means only the cache holds the mesh, and the lock keeps Get from handing out
    // another reference meanwhile. Primitives stay; a dropped file or node is loaded again when
    // next asked for.
    std::erase_if(cache.meshes,
                  [](const auto& e) { return e.second.use_count() == 1 && !IsPrimitiveName(e.first); });
}

}  // namespace engine
