/*
 * Checks the mesh renderer as a component, without a window or GL: loading from a scene, being
 * listed for drawing, taking on a material and reporting its bounds. The tests that need game
 * objects build a World of their own and reach the renderer through it, while the one on material
 * records calls the JSON codec directly. Whether something would be drawn is judged by its place
 * in EnabledList<MeshRenderer>, which is reached by a static call and not through the World.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/EnabledList.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "engine/scene/SceneManager.h"

namespace engine {
namespace {

// Compares addresses and never follows r, so it can still be asked about a renderer whose object
// has been destroyed.
bool Listed(MeshRenderer* r) {
    const auto& all = EnabledList<MeshRenderer>::All();
    return std::find(all.begin(), all.end(), r) != all.end();
}

TEST(MeshRendererTest, TheRenderDemoSceneLoadsHeadlessAsPlainData) {
    World w;  // no window, no GL
    ASSERT_TRUE(w.sceneManager().LoadNow(ROADSIDE_SOURCE_ASSETS "/../tests/fixtures/scenes/RenderDemo.json"))
        << w.sceneManager().lastError();
    GameObject* box = w.Find("RedBox");
    ASSERT_NE(box, nullptr);
    auto* r = box->GetComponent<MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->mesh, "box");
    // The first seven characters are the # and six colour digits, so anything ToHex writes after
    // them is not compared.
    EXPECT_EQ(r->color.ToHex().substr(0, 7), "#D03A2A");
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_EQ(Camera::main()->gameObject().name, "Main Camera");
    ASSERT_NE(Light::Active(w), nullptr);
    ASSERT_NE(RenderSettings::Active(w), nullptr);
    EXPECT_TRUE(RenderSettings::Active(w)->fog);
    w.StepFrames(3);
}

TEST(MeshRendererTest, DrawnExactlyWhileEnabledOnAnActiveObject) {
    World w;
    GameObject* parent = w.CreateGameObject("Pump");
    GameObject* child = w.CreateGameObject("Nozzle", &parent->transform());
    auto* r = child->AddComponent<MeshRenderer>();
    EXPECT_TRUE(Listed(r));
    r->SetEnabled(false);
    EXPECT_FALSE(Listed(r));
    r->SetEnabled(true);
    // The renderer and its own object stay enabled here; an inactive parent alone is enough to
    // take it off the list.
    parent->SetActive(false);
    EXPECT_FALSE(Listed(r));
    parent->SetActive(true);
    EXPECT_TRUE(Listed(r));
    w.Destroy(child);
    // The check comes after a frame has run since Destroy, and r is used only as an address from
    // here on.
    w.StepFrames(1);
    EXPECT_FALSE(Listed(r));
}

TEST(MeshRendererTest, MaterialsSwapTheLookAndKeepAPaintedTextureUnlessTheyNameOne) {
    World w;
    auto* r = w.CreateGameObject("Trash")->AddComponent<MeshRenderer>();
    auto painted = Texture::Solid(2, 2, Color::Red());
    r->SetTexture(painted);
    Material outlined;
    outlined.color = Color(0.2f, 0.4f, 0.6f, 1);
    outlined.outline = true;
    r->SetMaterial(outlined);
    EXPECT_EQ(r->GetMaterial(), outlined);
    EXPECT_EQ(r->runtimeTexture(), painted);
    // Naming a texture is what drops the painted one: the path is taken over and the runtime
    // texture becomes null.
    outlined.texture = "textures/trash.png";
    r->SetMaterial(outlined);
    EXPECT_EQ(r->runtimeTexture(), nullptr);
    EXPECT_EQ(r->texture, "textures/trash.png");
}

TEST(MeshRendererTest, MaterialRecordsReadFromSceneJson) {
    LoadContext ctx;
    Material m;
    FieldCodec<Material>::Read(
        m, json::parse(R"({"color": "#FF0000", "outline": true, "textureScale": [2, 3]})"), ctx,
        "TrashOutlineShader");
    EXPECT_FALSE(ctx.HasErrors());
    EXPECT_EQ(m.color, Color(1, 0, 0, 1));
    EXPECT_TRUE(m.outline);
    EXPECT_EQ(m.textureScale, Vec2(2, 3));
    // An unknown key is reported as an error. The context is reused, so the check for no errors
    // has to come before this read.
    FieldCodec<Material>::Read(m, json::parse(R"({"shine": 1})"), ctx, "Bad");
    EXPECT_TRUE(ctx.HasErrors());
}

TEST(MeshRendererTest, WorldBoundsFollowTheTransformAndARuntimeMesh) {
    World w;
    GameObject* go = w.CreateGameObject("Crate");
    auto* r = go->AddComponent<MeshRenderer>();
    go->transform().SetPosition({10, 0, 0});
    go->transform().SetLocalScale({2, 4, 2});
    // The unit box scaled by (2, 4, 2) has half sizes 1, 2 and 1. The quarter turn swaps X and Z,
    // which are equal, so X spans 10 - 1 = 9 to 10 + 1 = 11 and Y spans -2 to 2.
    go->transform().SetEulerAngles({0, 90, 0});
    Vec3 mn, mx;
    ASSERT_TRUE(r->WorldBounds(mn, mx));
    EXPECT_NEAR(mn.x, 9, 1e-4);
    EXPECT_NEAR(mx.x, 11, 1e-4);
    EXPECT_NEAR(mn.y, -2, 1e-4);
    EXPECT_NEAR(mx.y, 2, 1e-4);
    auto big = std::make_shared<Mesh>(Mesh::Plane());
    r->SetMesh(big);
    ASSERT_TRUE(r->WorldBounds(mn, mx));
    EXPECT_NEAR(mx.x - mn.x, 20, 1e-3);  // 10 m plane, scaled by 2
    r->mesh = "nothing-like-this";
    // Without a runtime mesh the name counts again, and as this one finds no mesh there are no
    // bounds to report.
    r->SetMesh(nullptr);
    EXPECT_FALSE(r->WorldBounds(mn, mx));
}

}  // namespace
}  // namespace engine
