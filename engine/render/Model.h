#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Texture;

// A glTF 2.0 binary model (.glb) read into what the engine draws and animates: meshes split
// into primitives with their materials, the node tree with rest transforms, skins and the
// animation clips, converted to the engine's own clip tracks. Shared and cached by path;
// immutable once loaded.
//
// Node paths are the '/'-joined names below the model's root nodes ("Body", "Rig/LeftArm").
// A skin's joints and an animation's tracks name nodes by their path below the skin's
// skeleton node (the armature), which stands for the object that plays them.
class Model {
  public:
    enum class AlphaMode { Opaque, Mask, Blend };

    // Colours are display values, like every colour in the engine (the file's linear factors
    // are converted on loading).
    struct Material {
        std::string name;
        Color baseColor = Color::White();
        std::shared_ptr<Texture> texture;  // base colour map, null when untextured
        float metallic = 0;
        float roughness = 1;
        Vec3 emissive{0};
        AlphaMode alphaMode = AlphaMode::Opaque;
        float alphaCutoff = 0.5f;
    };
    struct Primitive {
        std::shared_ptr<const Mesh> mesh;  // skinned meshes carry joints and weights
        int material = -1;                 // index into materials, -1: plain white
    };
    struct MeshData {
        std::string name;
        std::vector<Primitive> primitives;
    };
    struct Node {
        std::string name;
        std::string path;
        int parent = -1;
        std::vector<int> children;
        Vec3 translation{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        int mesh = -1;
        int skin = -1;
        Mat4 LocalMatrix() const;
    };
    struct Skin {
        std::string name;
        int skeleton = -1;                    // the node the joints hang below
        std::vector<int> joints;              // node indices
        std::vector<std::string> jointPaths;  // below the skeleton node
        std::vector<Mat4> inverseBind;        // one per joint
    };

    std::string path;
    std::vector<Node> nodes;
    std::vector<int> roots;  // nodes of the default scene
    std::vector<MeshData> meshes;
    std::vector<Material> materials;
    std::vector<Skin> skins;
    std::vector<AnimationClip> clips;  // tracks only: lengths, loops and events live in controllers

    // A model file under the assets folder ("models/Car.glb"), shared and cached. Null, with one
    // log line per path, when it is missing, outside the assets folder or not a valid model.
    static std::shared_ptr<const Model> Get(const std::string& assetPath);
    // Reads GLB bytes. Null with the reason in `error`.
    static std::shared_ptr<Model> FromGlb(const std::vector<uint8_t>& bytes, const std::string& path,
                                          std::string* error);
    // Forgets every cached model (tests that rewrite files).
    static void ClearCache();

    // -1 when absent. A bare name matches the first node of that name anywhere in the tree.
    int FindNode(const std::string& pathOrName) const;
    const AnimationClip* FindClip(const std::string& name) const;
    // Every primitive of a node's mesh merged into one static mesh (colliders, bounds). Null
    // when the node has no mesh.
    std::shared_ptr<const Mesh> MergedMesh(int node) const;
    size_t TriangleCount() const;
};

}  // namespace engine
