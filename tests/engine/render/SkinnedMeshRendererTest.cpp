#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Model.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {
namespace {

WorldOptions SourceAssets() {
    WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    return o;
}

// A character as the scenes build one: the skinned body on the root, the rig's joints as
// children at their rest places.
GameObject* Character(World& w, const std::string& name) {
    GameObject* root = w.CreateGameObject(name);
    GameObject* arm = w.CreateGameObject("LeftArm", &root->transform());
    arm->transform().SetLocalPosition({-0.25f, 1.45f, 0});
    w.CreateGameObject("LeftHand", &arm->transform())->transform().SetLocalPosition({0, -0.6f, 0});
    auto* r = root->AddComponent<SkinnedMeshRenderer>();
    r->model = "models/Human.glb";
    r->nodes = {"Body"};
    return root;
}

// Where the skin puts a point of the mesh bound to the joint at `path`.
Vec3 Bent(const SkinnedMeshRenderer& r, const std::string& path, const Vec3& restPoint) {
    std::vector<Mat4> m;
    EXPECT_TRUE(r.JointMatrices(m));
    const Model::Skin& skin = r.GetModel()->skins.front();
    auto it = std::find(skin.jointPaths.begin(), skin.jointPaths.end(), path);
    EXPECT_NE(it, skin.jointPaths.end()) << path;
    return Vec3(m[static_cast<size_t>(it - skin.jointPaths.begin())] * Vec4(restPoint, 1));
}

TEST(SkinnedMeshRendererTest, JointsFollowTheChildObjectsAndTheRestStandsWhereTheModelSays) {
    World w(SourceAssets());
    GameObject* c = Character(w, "Driver");
    auto* r = c->GetComponent<SkinnedMeshRenderer>();
    const Vec3 hand(-0.25f, 0.85f, 0);  // the left hand at rest, in the character's space
    EXPECT_NEAR(glm::distance(Bent(*r, "LeftArm", hand), hand), 0.0f, 1e-4f);
    // The arm swung 90 degrees forward: the hand comes up in front of the shoulder.
    c->transform().Find("LeftArm")->SetLocalEulerAngles({90, 0, 0});
    const Vec3 swung = Bent(*r, "LeftArm", hand);
    EXPECT_NEAR(swung.y, 1.45f, 1e-3f);
    EXPECT_NEAR(swung.z, -0.6f, 1e-3f);
    // The fingers have no child object: they keep their rest place below the moved hand.
    const Vec3 fingers(-0.25f, 0.78f, 0);
    EXPECT_NEAR(glm::distance(Bent(*r, "LeftArm/LeftHand/LeftFingers", fingers), Vec3(-0.25f, 1.45f, -0.67f)),
                0.0f, 1e-3f);
    // Moving the character moves nothing in its own space: the skin is relative to it.
    c->transform().SetPosition({10, 0, 5});
    EXPECT_NEAR(glm::distance(Bent(*r, "LeftArm", hand), swung), 0.0f, 1e-3f);
}

TEST(SkinnedMeshRendererTest, ACopyBendsWithItsOwnJointsNotTheOriginals) {
    World w(SourceAssets());
    GameObject* original = Character(w, "Template");
    const Vec3 hand(-0.25f, 0.85f, 0);
    Bent(*original->GetComponent<SkinnedMeshRenderer>(), "LeftArm", hand);  // the original has drawn once
    GameObject* copy = w.Instantiate(*original, Vec3(30, 0, 0), Quat(1, 0, 0, 0));
    copy->transform().Find("LeftArm")->SetLocalEulerAngles({90, 0, 0});
    EXPECT_NEAR(Bent(*copy->GetComponent<SkinnedMeshRenderer>(), "LeftArm", hand).y, 1.45f, 1e-3f);
    EXPECT_NEAR(glm::distance(Bent(*original->GetComponent<SkinnedMeshRenderer>(), "LeftArm", hand), hand),
                0.0f, 1e-4f);
}

TEST(SkinnedMeshRendererTest, LooksRecolourTheirMaterialsAndLeaveTheOthers) {
    World w(SourceAssets());
    auto* r = Character(w, "Customer")->GetComponent<SkinnedMeshRenderer>();
    const Color authored(0.2f, 0.3f, 0.4f, 1);
    r->shirtColor = Color(1, 0, 0, 1);
    EXPECT_EQ(r->MaterialColor("Shirt", authored), Color(1, 0, 0, 1));
    EXPECT_EQ(r->MaterialColor("Trousers", authored), authored);  // left transparent: as authored
    EXPECT_EQ(r->MaterialColor("Shoes", authored), authored);
    r->nodes = {"NoSuchNode"};
    std::vector<Mat4> m;
    EXPECT_FALSE(r->JointMatrices(m));
}

}  // namespace
}  // namespace engine
