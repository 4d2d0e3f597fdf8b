#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class Model;
class Transform;

// Draws a skinned mesh node of a model, bent by the child objects that stand for its joints:
//   {"type": "SkinnedMeshRenderer", "model": "models/Human.glb", "nodes": ["Body", "Cap"],
//    "shirtColor": "#2060C0", "trousersColor": "#303040", "skinColor": "#E0B090",
//    "hairColor": "#302010"}
// The object is the skeleton: each joint is found by its path below it ("LeftArm/LeftHand"),
// the very children the animation clips and the hand IK move; a joint with no such child
// keeps its rest pose below its parent joint. Several mesh nodes sharing the skin make one
// look (a cap, long hair). A colour left transparent keeps the material's own; the others
// replace the base colour of the material of that name ("Shirt", "Trousers", "Skin",
// "Hair"). The joint matrices are worked out only when drawn, so headless runs skin nothing.
class SkinnedMeshRenderer final : public Component {
  public:
    static constexpr int kMaxJoints = 64;

    std::string model;
    std::vector<std::string> nodes;
    Color shirtColor{0, 0, 0, 0};
    Color trousersColor{0, 0, 0, 0};
    Color skinColor{0, 0, 0, 0};
    Color hairColor{0, 0, 0, 0};

    static void Bind(TypeBuilder<SkinnedMeshRenderer>& t);
    void OnEnable() override;
    void OnDisable() override;

    // The model, loaded on first use; null when it did not load.
    std::shared_ptr<const Model> GetModel() const;
    // The colour a material of this name is drawn with (its base colour unless overridden).
    Color MaterialColor(const std::string& materialName, const Color& authored) const;
    // Joint matrices of the first skin used by `nodes`, in this object's space (the mesh's
    // bind space): joint world x inverse bind, seen from the object. False without a skin.
    bool JointMatrices(std::vector<Mat4>& out) const;

  private:
    mutable std::shared_ptr<const Model> model_;
    mutable std::string loadedPath_;
    // Per model node: the child it maps to, found below `resolvedFor_` (a copy made by
    // Instantiate finds its own children again).
    mutable const SkinnedMeshRenderer* resolvedFor_ = nullptr;
    mutable std::vector<Ref<Transform>> joints_;
    mutable std::vector<bool> resolved_;
    mutable std::vector<Mat4> nodeWorld_;
    mutable std::vector<uint8_t> nodeDone_;
};

}  // namespace engine
