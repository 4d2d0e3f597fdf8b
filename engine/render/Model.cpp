/*
 * Turns the bytes of a .glb into a Model and keeps finished models in one process-wide cache.
 * FromGlb works in a fixed order because later stages lean on earlier ones: materials, meshes that
 * index them, nodes with parents and paths, skins whose joint paths climb those parents, then
 * clips whose track paths start at the skins' skeletons. The accessor readers check ranges and
 * return false on bad input, which FromGlb turns into a null result with a reason or, for an
 * animation channel, into a skip. Get adds the path check, the file reading and the locking around
 * the cache.
 */
#include "engine/render/Model.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>
#include <iterator>
#include <map>
#include <mutex>
#include <set>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture.h"
#include "engine/store/Resources.h"

namespace engine {

namespace {

// `mutex` guards both containers. A key in `reported` has already failed and been logged, and Get
// answers it with null without opening the file again.
struct Cache {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<const Model>> models;
    std::set<std::string> reported;
};
Cache& TheCache() {
    static Cache c;
    return c;
}

// Judges the text of the path alone, without the disk. "a/../b.glb" normalizes to "b.glb" and
// passes; "a/../../b.glb" becomes "../b.glb" and is refused.
bool InsideAssets(const std::string& relative) {
    std::filesystem::path p(relative);
    if (p.is_absolute() || relative.empty()) return false;
    for (const auto& part : p.lexically_normal())
        if (part == "..") return false;
    return true;
}

// An accessor's elements as floats, `width` per element; normalized integers map to [0, 1]
// or [-1, 1] as glTF says. False when the accessor is not readable as asked.
bool ReadFloats(const tinygltf::Model& m, int accessorIndex, int width, std::vector<float>& out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m.accessors.size())) return false;
    const tinygltf::Accessor& a = m.accessors[static_cast<size_t>(accessorIndex)];
    const int comps = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(a.type));
    // An accessor without a buffer view (index -1) counts as unreadable here, as does one whose
    // element type has another width than the caller expects.
    if (comps != width || a.bufferView < 0 || a.bufferView >= static_cast<int>(m.bufferViews.size()))
        return false;
    const tinygltf::BufferView& v = m.bufferViews[static_cast<size_t>(a.bufferView)];
    if (v.buffer < 0 || v.buffer >= static_cast<int>(m.buffers.size())) return false;
    const std::vector<unsigned char>& data = m.buffers[static_cast<size_t>(v.buffer)].data;
    const int compSize = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(a.componentType));
    if (compSize <= 0) return false;
    // A stride of zero means tightly packed elements: three floats then step by 12 bytes.
    const size_t stride = v.byteStride ? v.byteStride : static_cast<size_t>(compSize * comps);
    const size_t start = v.byteOffset + a.byteOffset;
    // The last element needs only its own bytes, not a whole stride. Ten elements of three floats
    // at stride 32 need 32 * 9 + 12 = 300 bytes from `start`.
    if (a.count > 0 && start + stride * (a.count - 1) + static_cast<size_t>(compSize * comps) > data.size())
        return false;
    out.resize(a.count * static_cast<size_t>(comps));
    for (size_t i = 0; i < a.count; ++i) {
        const unsigned char* p = data.data() + start + stride * i;
        for (int c = 0; c < comps; ++c) {
            const unsigned char* q = p + c * compSize;
            float f = 0;
            switch (a.componentType) {
                case TINYGLTF_COMPONENT_TYPE_FLOAT:
                    // Copied rather than read through a float pointer, since nothing here
                    // guarantees that `q` is aligned.
                    std::memcpy(&f, q, 4);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE:
                    f = *q / (a.normalized ? 255.0f : 1.0f);
                    break;
                case TINYGLTF_COMPONENT_TYPE_BYTE:
                    // Signed bytes reach -128, and -128 / 127 falls just below -1, hence the
                    // floor. The signed short case does the same for -32768.
                    f = a.normalized ? std::max(static_cast<int8_t>(*q) / 127.0f, -1.0f)
                                     : static_cast<int8_t>(*q);
                    break;
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
                    uint16_t s;
                    std::memcpy(&s, q, 2);
                    f = s / (a.normalized ? 65535.0f : 1.0f);
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_SHORT: {
                    int16_t s;
                    std::memcpy(&s, q, 2);
                    f = a.normalized ? std::max(s / 32767.0f, -1.0f) : s;
                    break;
                }
                case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: {
                    uint32_t s;
                    std::memcpy(&s, q, 4);
                    f = static_cast<float>(s);
                    break;
                }
                default:
                    return false;
            }
            out[i * static_cast<size_t>(comps) + static_cast<size_t>(c)] = f;
        }
    }
    return true;
}

// Reads through ReadFloats, so every component type it knows is accepted. Whether an index fits
// the vertex count is left to FromGlb, which knows that count.
bool ReadIndices(const tinygltf::Model& m, int accessorIndex, std::vector<uint32_t>& out) {
    if (accessorIndex < 0 || accessorIndex >= static_cast<int>(m.accessors.size())) return false;
    if (m.accessors[static_cast<size_t>(accessorIndex)].type != TINYGLTF_TYPE_SCALAR) return false;
    // Indices of models this small stay below 2^24, so floats carry them exactly.
    std::vector<float> f;
    if (!ReadFloats(m, accessorIndex, 1, f)) return false;
    out.resize(f.size());
    for (size_t i = 0; i < f.size(); ++i) out[i] = static_cast<uint32_t>(f[i]);
    return true;
}

// glTF colour factors are linear light; the engine's colours, like the scene files', are
// display values.
float ToDisplay(double linear) {
    // Clamping comes first, so a factor above one ends at 1. The curve is the sRGB one: linear 0.5
    // becomes about 0.735.
    const double c = std::clamp(linear, 0.0, 1.0);
    return static_cast<float>(c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1.0 / 2.4) - 0.055);
}

// Follows texture to source image to pixels and widens them to RGBA. Null is no error to FromGlb:
// a bad index, an image that is not 8-bit or one with fewer than three channels just leaves the
// material untextured.
std::shared_ptr<Texture> ImageTexture(const tinygltf::Model& m, int textureIndex) {
    if (textureIndex < 0 || textureIndex >= static_cast<int>(m.textures.size())) return nullptr;
    const int src = m.textures[static_cast<size_t>(textureIndex)].source;
    if (src < 0 || src >= static_cast<int>(m.images.size())) return nullptr;
    const tinygltf::Image& img = m.images[static_cast<size_t>(src)];
    if (img.width <= 0 || img.height <= 0 || img.bits != 8 || img.component < 3) return nullptr;
    // A missing fourth channel is filled with 255, fully opaque. In an RGB image, pixel 1 comes
    // from bytes 3 to 5 and lands in bytes 4 to 7, with byte 7 set to 255.
    std::vector<uint8_t> rgba(static_cast<size_t>(img.width * img.height) * 4);
    for (size_t i = 0; i < static_cast<size_t>(img.width * img.height); ++i)
        for (size_t c = 0; c < 4; ++c)
            rgba[i * 4 + c] = c < static_cast<size_t>(img.component)
                                  ? img.image[i * static_cast<size_t>(img.component) + c]
                                  : 255;
    return Texture::FromPixels(img.width, img.height, rgba.data());
}

}  // namespace

// Applied to a column vector this scales first, then rotates, then translates. The result is
// relative to the parent node, not to the model.
Mat4 Model::Node::LocalMatrix() const {
    return glm::translate(Mat4(1), translation) * glm::mat4_cast(rotation) * glm::scale(Mat4(1), scale);
}

// Every `fail` drops the partly built model, so a caller gets a complete one or null. `path` is
// only stored; no file is opened under that name here.
std::shared_ptr<Model> Model::FromGlb(const std::vector<uint8_t>& bytes, const std::string& path,
                                      std::string* error) {
    tinygltf::TinyGLTF loader;
    tinygltf::Model g;
    std::string err, warn;
    // Empty input is caught before the loader runs and leaves `err` empty, so the general message
    // is used for it.
    if (bytes.empty() || !loader.LoadBinaryFromMemory(&g, &err, &warn, bytes.data(),
                                                      static_cast<unsigned>(bytes.size()), "")) {
        if (error) *error = err.empty() ? "not a glTF binary" : err;
        return nullptr;
    }
    // Lets each stage leave with `return fail(...)`. `error` may be null when the caller does not
    // want the reason.
    auto fail = [&](const std::string& why) -> std::shared_ptr<Model> {
        if (error) *error = why;
        return nullptr;
    };
    auto model = std::make_shared<Model>();
    model->path = path;

    // Materials keep the file's order, because primitives refer to them by index.
    for (const tinygltf::Material& gm : g.materials) {
        Material mat;
        mat.name = gm.name;
        const auto& pbr = gm.pbrMetallicRoughness;
        // Alpha is coverage and not light, so it is copied without the display conversion.
        if (pbr.baseColorFactor.size() == 4)
            mat.baseColor =
                Color(ToDisplay(pbr.baseColorFactor[0]), ToDisplay(pbr.baseColorFactor[1]),
                      ToDisplay(pbr.baseColorFactor[2]), static_cast<float>(pbr.baseColorFactor[3]));
        mat.texture = ImageTexture(g, pbr.baseColorTexture.index);
        mat.metallic = static_cast<float>(pbr.metallicFactor);
        mat.roughness = static_cast<float>(pbr.roughnessFactor);
        // ToDisplay holds each channel to at most 1. The extension's strength multiplies the
        // converted value afterwards, so a factor of 1 with strength 3 gives 3.
        if (gm.emissiveFactor.size() == 3)
            mat.emissive = Vec3(ToDisplay(gm.emissiveFactor[0]), ToDisplay(gm.emissiveFactor[1]),
                                ToDisplay(gm.emissiveFactor[2]));
        // A strength over one comes as an extension; it scales the glow.
        if (auto it = gm.extensions.find("KHR_materials_emissive_strength"); it != gm.extensions.end())
            if (it->second.Has("emissiveStrength"))
                mat.emissive *= static_cast<float>(it->second.Get("emissiveStrength").GetNumberAsDouble());
        // Any other mode keeps the default, Opaque.
        if (gm.alphaMode == "MASK")
            mat.alphaMode = AlphaMode::Mask;
        else if (gm.alphaMode == "BLEND")
            mat.alphaMode = AlphaMode::Blend;
        mat.alphaCutoff = static_cast<float>(gm.alphaCutoff);
        model->materials.push_back(std::move(mat));
    }

    // Each file mesh gives one entry, even when all its primitives are skipped, so that the nodes'
    // mesh indices stay valid.
    for (const tinygltf::Mesh& gmesh : g.meshes) {
        MeshData md;
        md.name = gmesh.name;
        for (const tinygltf::Primitive& p : gmesh.primitives) {
            // Points, lines, strips and fans are left out without an error; the index handling
            // below assumes plain triples.
            if (p.mode != TINYGLTF_MODE_TRIANGLES) continue;
            auto pos = p.attributes.find("POSITION");
            if (pos == p.attributes.end())
                return fail("mesh \"" + gmesh.name + "\" has a primitive without positions");
            std::vector<float> P, N, T, J, W;
            if (!ReadFloats(g, pos->second, 3, P))
                return fail("mesh \"" + gmesh.name + "\": unreadable positions");
            // The positions set the vertex count that every other attribute has to match.
            const size_t count = P.size() / 3;
            // An absent attribute is a success that leaves `out` empty, which the code below tests
            // for. False means present but unreadable or of another length: 24 positions need
            // exactly 48 floats of TEXCOORD_0.
            auto readOptional = [&](const char* name, int width, std::vector<float>& out) {
                auto it = p.attributes.find(name);
                if (it == p.attributes.end()) return true;
                return ReadFloats(g, it->second, width, out) &&
                       out.size() == count * static_cast<size_t>(width);
            };
            if (!readOptional("NORMAL", 3, N) || !readOptional("TEXCOORD_0", 2, T) ||
                !readOptional("JOINTS_0", 4, J) || !readOptional("WEIGHTS_0", 4, W))
                return fail("mesh \"" + gmesh.name + "\": an attribute does not match its positions");
            auto mesh = std::make_shared<Mesh>();
            mesh->vertices.resize(count);
            for (size_t i = 0; i < count; ++i) {
                MeshVertex& v = mesh->vertices[i];
                v.position = Vec3(P[i * 3], P[i * 3 + 1], P[i * 3 + 2]);
                // Missing normals all point up; they are not worked out from the triangles.
                v.normal = N.empty() ? Vec3(0, 1, 0) : Vec3(N[i * 3], N[i * 3 + 1], N[i * 3 + 2]);
                v.uv = T.empty() ? Vec2(0) : Vec2(T[i * 2], T[i * 2 + 1]);
            }
            // Joints without weights, or weights without joints, leave the mesh unskinned.
            if (!J.empty() && !W.empty()) {
                mesh->skin.resize(count);
                for (size_t i = 0; i < count; ++i) {
                    SkinVertex& s = mesh->skin[i];
                    Vec4 w(W[i * 4], W[i * 4 + 1], W[i * 4 + 2], W[i * 4 + 3]);
                    // Weights are scaled to sum to one: (0.5, 0.25, 0, 0) becomes about (0.667,
                    // 0.333, 0, 0). A sum near zero cannot be divided by, so such a vertex follows
                    // its first joint fully.
                    const float sum = w.x + w.y + w.z + w.w;
                    s.weights = sum > 1e-6f ? w / sum : Vec4(1, 0, 0, 0);
                    // Joint numbers are stored in one byte, which fits the limit of 255 joints per
                    // skin enforced below. The clamp comes before the cast because casting an
                    // out-of-range float is undefined.
                    for (int c = 0; c < 4; ++c)
                        s.joints[c] =
                            static_cast<uint8_t>(std::clamp(J[i * 4 + static_cast<size_t>(c)], 0.0f, 255.0f));
                }
            }
            if (p.indices >= 0) {
                if (!ReadIndices(g, p.indices, mesh->indices))
                    return fail("mesh \"" + gmesh.name + "\": unreadable indices");
            } else {
                // Without an index accessor the vertices are taken in order, three to a triangle.
                mesh->indices.resize(count);
                for (size_t i = 0; i < count; ++i) mesh->indices[i] = static_cast<uint32_t>(i);
            }
            // With 24 vertices the valid indices are 0 to 23. This has to pass before
            // ComputeBounds or MergedMesh uses the mesh.
            for (uint32_t i : mesh->indices)
                if (i >= count) return fail("mesh \"" + gmesh.name + "\": an index past its vertices");
            // Drops an incomplete last triangle: 8 indices become 6.
            mesh->indices.resize(mesh->indices.size() / 3 * 3);
            mesh->ComputeBounds();
            md.primitives.push_back(
                {mesh, p.material < static_cast<int>(model->materials.size()) ? p.material : -1});
        }
        model->meshes.push_back(std::move(md));
    }

    const int nodeCount = static_cast<int>(g.nodes.size());
    // Sized up front and in file order, so child, joint and channel indices from the file address
    // this array directly.
    model->nodes.resize(g.nodes.size());
    for (int i = 0; i < nodeCount; ++i) {
        const tinygltf::Node& gn = g.nodes[static_cast<size_t>(i)];
        Node& n = model->nodes[static_cast<size_t>(i)];
        // The index stands in for a missing name ("Node4"), so that no path has an empty segment.
        n.name = gn.name.empty() ? "Node" + std::to_string(i) : gn.name;
        // The 16 values run column by column: element 13 is column 3, row 1, the y translation.
        // Skew and perspective are discarded, as a Node holds only translation, rotation and
        // scale.
        if (gn.matrix.size() == 16) {
            Mat4 m;
            for (int c = 0; c < 16; ++c)
                m[c / 4][c % 4] = static_cast<float>(gn.matrix[static_cast<size_t>(c)]);
            Vec3 skew;
            Vec4 persp;
            glm::decompose(m, n.scale, n.rotation, n.translation, skew, persp);
        } else {
            if (gn.translation.size() == 3)
                n.translation =
                    Vec3(static_cast<float>(gn.translation[0]), static_cast<float>(gn.translation[1]),
                         static_cast<float>(gn.translation[2]));
            // The file stores x, y, z, w while the Quat constructor takes w first.
            if (gn.rotation.size() == 4)
                n.rotation = glm::normalize(
                    Quat(static_cast<float>(gn.rotation[3]), static_cast<float>(gn.rotation[0]),
                         static_cast<float>(gn.rotation[1]), static_cast<float>(gn.rotation[2])));
            if (gn.scale.size() == 3)
                n.scale = Vec3(static_cast<float>(gn.scale[0]), static_cast<float>(gn.scale[1]),
                               static_cast<float>(gn.scale[2]));
        }
        // A bad mesh or skin index only detaches it, whereas a bad child refuses the model. The
        // skin is checked against the file's list because model->skins is not filled yet.
        n.mesh = gn.mesh >= 0 && gn.mesh < static_cast<int>(model->meshes.size()) ? gn.mesh : -1;
        n.skin = gn.skin >= 0 && gn.skin < static_cast<int>(g.skins.size()) ? gn.skin : -1;
        for (int c : gn.children) {
            if (c < 0 || c >= nodeCount || c == i) return fail("node \"" + n.name + "\" has a bad child");
            n.children.push_back(c);
        }
    }
    // Runs after all child lists are known. A parent already set means a second claim, which also
    // catches a child listed twice under one node.
    for (int i = 0; i < nodeCount; ++i)
        for (int c : model->nodes[static_cast<size_t>(i)].children) {
            if (model->nodes[static_cast<size_t>(c)].parent >= 0) return fail("a node with two parents");
            model->nodes[static_cast<size_t>(c)].parent = i;
        }
    // Paths, parents first; a cycle leaves a node without one and is refused.
    std::vector<int> order;
    for (int i = 0; i < nodeCount; ++i)
        if (model->nodes[static_cast<size_t>(i)].parent < 0) order.push_back(i);
    // `order` grows while it is read, so the loop goes by index and not by iterator. Each node has
    // at most one parent and is therefore appended at most once. A parent's path is ready before
    // its children's: "Rig", then "Rig/Hips".
    for (size_t k = 0; k < order.size(); ++k) {
        Node& n = model->nodes[static_cast<size_t>(order[k])];
        n.path = n.parent < 0 ? n.name : model->nodes[static_cast<size_t>(n.parent)].path + "/" + n.name;
        for (int c : n.children) order.push_back(c);
    }
    // Nodes on a cycle all have parents, so none starts the walk and none is reached. For two
    // nodes that hold each other `order` stays empty, 0 against 2.
    if (static_cast<int>(order.size()) != nodeCount) return fail("the node tree has a cycle");
    const int sceneIndex = g.defaultScene >= 0 ? g.defaultScene : 0;
    if (sceneIndex < static_cast<int>(g.scenes.size()))
        for (int r : g.scenes[static_cast<size_t>(sceneIndex)].nodes)
            if (r >= 0 && r < nodeCount && model->nodes[static_cast<size_t>(r)].parent < 0)
                model->roots.push_back(r);
    // With no usable scene, every parentless node becomes a root.
    if (model->roots.empty())
        for (int i = 0; i < nodeCount; ++i)
            if (model->nodes[static_cast<size_t>(i)].parent < 0) model->roots.push_back(i);

    // Climbs from `node` and puts each name in front, leaving out `below` itself. For
    // Rig/Hips/Spine, `below` at Rig gives "Hips/Spine". With -1, or a node that is no ancestor,
    // the climb runs to the root and gives the full path.
    auto relativePath = [&](int node, int below) {
        std::string p;
        for (int n = node; n >= 0 && n != below; n = model->nodes[static_cast<size_t>(n)].parent)
            p = p.empty() ? model->nodes[static_cast<size_t>(n)].name
                          : model->nodes[static_cast<size_t>(n)].name + "/" + p;
        return p;
    };
    for (const tinygltf::Skin& gs : g.skins) {
        Skin s;
        s.name = gs.name;
        std::set<int> jointSet;
        for (int j : gs.joints) {
            if (j < 0 || j >= nodeCount) return fail("skin \"" + gs.name + "\" names a missing joint");
            s.joints.push_back(j);
            jointSet.insert(j);
        }
        // 255 joints have numbers 0 to 254, which fit the byte in SkinVertex.
        if (s.joints.empty() || s.joints.size() > 255)
            return fail("skin \"" + gs.name + "\" has no joints or too many");
        // The skeleton is the node above the topmost joint: the object that plays the clips.
        int top = s.joints.front();
        // The file may list joints in any order, so the climb starts at the first one and goes on
        // while the parent is a joint too. With Spine listed before Hips under Rig it stops at
        // Hips, and the skeleton is Rig. A topmost joint without a parent gives -1 and full joint
        // paths.
        while (model->nodes[static_cast<size_t>(top)].parent >= 0 &&
               jointSet.count(model->nodes[static_cast<size_t>(top)].parent))
            top = model->nodes[static_cast<size_t>(top)].parent;
        s.skeleton = model->nodes[static_cast<size_t>(top)].parent;
        for (int j : s.joints) s.jointPaths.push_back(relativePath(j, s.skeleton));
        std::vector<float> ibm;
        // When the accessor is given it must hold exactly 16 floats per joint. When it is absent
        // each joint gets the identity, so `inverseBind` always matches `joints` in length.
        if (gs.inverseBindMatrices >= 0) {
            if (!ReadFloats(g, gs.inverseBindMatrices, 16, ibm) || ibm.size() != s.joints.size() * 16)
                return fail("skin \"" + gs.name + "\": unreadable inverse bind matrices");
        }
        for (size_t j = 0; j < s.joints.size(); ++j) {
            Mat4 m(1);
            if (!ibm.empty())
                for (int c = 0; c < 16; ++c) m[c / 4][c % 4] = ibm[j * 16 + static_cast<size_t>(c)];
            s.inverseBind.push_back(m);
        }
        model->skins.push_back(std::move(s));
    }

    // Clips: each channel becomes a track on the node's path below the skeleton it moves.
    std::vector<int> skeletonOf(g.nodes.size(), -1);
    // Nodes that are no joint keep -1, so their tracks carry the full path from the root. A joint
    // shared by several skins takes the skeleton of the last one.
    for (const Skin& s : model->skins)
        for (int j : s.joints) skeletonOf[static_cast<size_t>(j)] = s.skeleton;
    for (const tinygltf::Animation& ga : g.animations) {
        AnimationClip clip;
        clip.name = ga.name;
        float end = 0;
        for (const tinygltf::AnimationChannel& ch : ga.channels) {
            // A bad channel is skipped instead of refusing the model, so the other tracks stay
            // usable.
            if (ch.target_node < 0 || ch.target_node >= nodeCount || ch.sampler < 0 ||
                ch.sampler >= static_cast<int>(ga.samplers.size()))
                continue;
            const tinygltf::AnimationSampler& sm = ga.samplers[static_cast<size_t>(ch.sampler)];
            const Node& node = model->nodes[static_cast<size_t>(ch.target_node)];
            std::vector<float> times, values;
            const bool rotation = ch.target_path == "rotation";
            const int width = rotation ? 4 : 3;
            // Other targets, such as morph weights, have no matching track property.
            if (ch.target_path != "translation" && !rotation && ch.target_path != "scale") continue;
            if (!ReadFloats(g, sm.input, 1, times) || !ReadFloats(g, sm.output, width, values)) continue;
            // Cubic splines carry in- and out-tangents around each value; the values alone
            // are a close enough polyline for clips sampled every frame.
            const size_t stride = sm.interpolation == "CUBICSPLINE" ? 3 : 1;
            // Ten rotation keys need 40 floats, or 120 as a cubic spline. Surplus values are
            // ignored.
            if (times.empty() || values.size() < times.size() * static_cast<size_t>(width) * stride) continue;
            AnimationClip::Track track;
            track.path = relativePath(ch.target_node, skeletonOf[static_cast<size_t>(ch.target_node)]);
            track.property = rotation                    ? AnimationClip::Property::LocalRotation
                             : ch.target_path == "scale" ? AnimationClip::Property::LocalScale
                                                         : AnimationClip::Property::LocalPosition;
            bool moves = false;
            for (size_t k = 0; k < times.size(); ++k) {
                // In a spline the value is the middle of its three entries: for rotation key 2 it
                // starts at float (2 * 3 + 1) * 4 = 28, otherwise at 2 * 4 = 8.
                const float* v = &values[(k * stride + (stride == 3 ? 1 : 0)) * static_cast<size_t>(width)];
                AnimationClip::Keyframe key;
                key.time = std::max(times[k], 0.0f);
                if (rotation) {
                    key.rotation = glm::normalize(Quat(v[3], v[0], v[1], v[2]));
                    // q and -q are the same rotation, but blending between opposite signs takes
                    // the long way. The comparison is with the stored key, already flipped if need
                    // be, so the sign carries along the track.
                    if (!track.keys.empty() && glm::dot(track.keys.back().rotation, key.rotation) < 0)
                        key.rotation = -key.rotation;  // the short way round
                    if (math::Angle(key.rotation, node.rotation) > 0.05f) moves = true;
                } else {
                    key.value = Vec3(v[0], v[1], v[2]);
                    const Vec3 rest = ch.target_path == "scale" ? node.scale : node.translation;
                    if (glm::length(key.value - rest) > 1e-4f) moves = true;
                }
                // Keeps key times from running backwards: 0, 0.5, 0.4 is stored as 0, 0.5, 0.5.
                if (!track.keys.empty() && key.time < track.keys.back().time)
                    key.time = track.keys.back().time;
                track.keys.push_back(key);
                // Counted even for a channel that is dropped below, so a clip keeps its length
                // when its last key belongs to a still node.
                end = std::max(end, key.time);
            }
            // A channel that only holds the rest pose is left out: it would cost a sample a
            // frame and change nothing.
            if (moves) clip.tracks.push_back(std::move(track));
        }
        // A clip without keys, or with all keys at time 0, gets length 1, so the length is always
        // above zero.
        clip.length = end > 0 ? end : 1;
        // Kept even when no track is left, so FindClip still finds it by name.
        model->clips.push_back(std::move(clip));
    }
    return model;
}

// Locks twice and loads in between without the lock, so a slow file does not hold up other
// lookups. Two threads may then both load the same path; the later one replaces the cache entry,
// and the pointer the first received stays valid.
std::shared_ptr<const Model> Model::Get(const std::string& assetPath) {
    Cache& cache = TheCache();
    const std::string dir =
        World::HasCurrent() ? World::Current().resources().assetsDir() : Resources::FindAssetsDir("");
    // The assets folder is part of the key, so equal relative paths under different folders stay
    // apart.
    const std::string key = dir + "/" + assetPath;
    {
        std::lock_guard lock(cache.mutex);
        if (auto it = cache.models.find(key); it != cache.models.end()) return it->second;
        // A failure is remembered: a file added later is not tried before ClearCache.
        if (cache.reported.count(key)) return nullptr;
    }
    std::string error;
    std::shared_ptr<Model> made;
    if (!InsideAssets(assetPath)) {
        error = "not a path inside the assets folder";
    } else {
        std::ifstream in(key, std::ios::binary);
        if (!in) {
            error = "no file " + key;
        } else {
            std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                       std::istreambuf_iterator<char>());
            made = FromGlb(bytes, assetPath, &error);
        }
    }
    std::lock_guard lock(cache.mutex);
    if (!made) {
        // insert reports true just for the first thread to record the key, which keeps it to one
        // log line when several fail together.
        if (cache.reported.insert(key).second) Log::Error("Model \"" + assetPath + "\" not loaded: " + error);
        return nullptr;
    }
    cache.models[key] = made;
    return made;
}

// Drops only the cache's own references; models still held elsewhere live on. Failed paths may be
// tried, and logged, again.
void Model::ClearCache() {
    Cache& cache = TheCache();
    std::lock_guard lock(cache.mutex);
    cache.models.clear();
    cache.reported.clear();
}

// Paths are searched through all nodes before names. With "Rig/Body" at index 1 and a root "Body"
// at index 5, "Body" gives 5, though node 1 bears the name too.
int Model::FindNode(const std::string& pathOrName) const {
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].path == pathOrName) return static_cast<int>(i);
    for (size_t i = 0; i < nodes.size(); ++i)
        if (nodes[i].name == pathOrName) return static_cast<int>(i);
    return -1;
}

// The first of several equal names wins. The pointer leads into `clips` and is valid only while
// the model lives.
const AnimationClip* Model::FindClip(const std::string& name) const {
    for (const AnimationClip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

// Vertices stay in the mesh's own space; the node's transform is not applied. A single primitive
// is returned as the shared mesh itself, skin included, while a merged copy carries only vertices
// and indices. A mesh with no primitives gives an empty mesh, not null.
std::shared_ptr<const Mesh> Model::MergedMesh(int node) const {
    if (node < 0 || node >= static_cast<int>(nodes.size()) || nodes[static_cast<size_t>(node)].mesh < 0)
        return nullptr;
    const MeshData& md = meshes[static_cast<size_t>(nodes[static_cast<size_t>(node)].mesh)];
    if (md.primitives.size() == 1) return md.primitives.front().mesh;
    auto merged = std::make_shared<Mesh>();
    for (const Primitive& p : md.primitives) {
        // Indices shift by the vertices already merged: after a first primitive of 24 vertices,
        // index 0 of the second becomes 24.
        const auto base = static_cast<uint32_t>(merged->vertices.size());
        merged->vertices.insert(merged->vertices.end(), p.mesh->vertices.begin(), p.mesh->vertices.end());
        for (uint32_t i : p.mesh->indices) merged->indices.push_back(base + i);
    }
    merged->ComputeBounds();
    return merged;
}

// Counts each mesh once, however many nodes use it.
size_t Model::TriangleCount() const {
    size_t n = 0;
    for (const MeshData& md : meshes)
        for (const Primitive& p : md.primitives) n += p.mesh->TriangleCount();
    return n;
}

}  // namespace engine
