#include <gtest/gtest.h>

#include "OffscreenGl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

using rendertest::At;
using rendertest::Pixel;

constexpr int kW = 160, kH = 120;

class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        window = rendertest::OpenOffscreen(kW, kH, &why);
        // Skipping here leaves SetUp and passes over the test body. TearDown still runs, which is
        // harmless because resetting empty pointers does nothing.
        if (!window) GTEST_SKIP() << "no GL: " << why;
        textures = std::make_unique<GpuTextureCache>();
        // The renderer is handed the cache by reference, so the cache is made first and must live
        // longer.
        renderer = std::make_unique<SceneRenderer>(*textures);
        ASSERT_TRUE(renderer->ok()) << renderer->error();
    }
    void TearDown() override {
        // The order matters: the renderer goes before the cache it was given, and the window with
        // its GL context goes last, since GL objects can only be released while their context
        // exists.
        renderer.reset();
        textures.reset();
        window.reset();
    }
    // The camera stands at z = 5 and looks along -Z, so a box at the origin is in the middle of
    // the picture with its near face 4.5 m away.
    Camera* AddCamera(const Color& bg, float depth = 0) {
        Camera* c = world.CreateGameObject("Camera")->AddComponent<Camera>();
        c->backgroundColor = bg;
        c->depth = depth;
        c->transform().SetPosition({0, 0, 5});
        return c;
    }
    // Unlit, so a pixel shows the box's own colour whatever the lights are; tests of light and fog
    // turn that off again.
    MeshRenderer* AddBox(const Color& c, const Vec3& at = {0, 0, 0}) {
        GameObject* go = world.CreateGameObject("Box");
        go->transform().SetPosition(at);
        auto* r = go->AddComponent<MeshRenderer>();
        r->color = c;
        r->unlit = true;
        return r;
    }
    // Each call renders a new frame and overwrites pixels. To look at several places in one frame,
    // call this once and sample pixels with At.
    Pixel Draw(int x, int y) {
        renderer->Render(world, kW, kH);
        int w = 0, h = 0;
        EXPECT_TRUE(window->ReadPixels(pixels, w, h));
        return At(pixels, w, x, y);
    }

    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<GpuTextureCache> textures;
    std::unique_ptr<SceneRenderer> renderer;
    std::vector<uint8_t> pixels;
};

TEST_F(SceneRendererTest, UnlitBoxInFrontOfTheCameraFillsTheMiddle) {
    AddCamera(Color(0, 0, 1));
    AddBox(Color(1, 0, 0));
    Pixel mid = Draw(kW / 2, kH / 2);
    // The limits leave a little room for rounding on the way to 8 bits and back.
    EXPECT_GT(mid.r, 240);
    EXPECT_LT(mid.g + mid.b, 15);
    Pixel corner = At(pixels, kW, 2, 2);
    EXPECT_GT(corner.b, 240);  // background colour of the camera
    EXPECT_EQ(renderer->stats().objects, 1);
}

TEST_F(SceneRendererTest, OnlyTheEnabledCameraOfHighestDepthDraws) {
    AddCamera(Color(0, 1, 0), 1);
    Camera* high = AddCamera(Color(1, 0, 1), 3);
    EXPECT_EQ(Draw(1, 1).g, 0);  // magenta: the deeper camera
    high->SetEnabled(false);
    EXPECT_GT(Draw(1, 1).g, 240);
    // With every camera off nothing of the world is drawn: black.
    Camera::main()->SetEnabled(false);
    // A white box is added so that black proves nothing was drawn; an empty scene could be black
    // for other reasons.
    AddBox(Color(1, 1, 1));
    Pixel p = Draw(kW / 2, kH / 2);
    EXPECT_EQ(p.r + p.g + p.b, 0);
}

TEST_F(SceneRendererTest, DisabledRenderersAndObjectsOutsideTheViewAreNotDrawn) {
    AddCamera(Color(0, 0, 0));
    MeshRenderer* box = AddBox(Color(1, 1, 1));
    box->SetEnabled(false);
    EXPECT_EQ(Draw(kW / 2, kH / 2).r, 0);
    box->SetEnabled(true);
    box->transform().SetPosition({0, 0, 20});  // behind the camera
    Draw(kW / 2, kH / 2);
    // The box is still enabled, so it has to turn up as culled and not simply be absent from both
    // counts.
    EXPECT_EQ(renderer->stats().objects, 0);
    EXPECT_EQ(renderer->stats().culled, 1);
}

// A first-person camera leaves out the layer of the body it sits in, plain meshes and skinned
// people alike, and still draws every other layer.
TEST_F(SceneRendererTest, ACameraLeavesOutTheLayersItsMaskClears) {
    WorldOptions o;
    o.assetsDir = ROADSIDE_SOURCE_ASSETS;
    World people(o);
    constexpr int kBody = 9;
    Camera* cam = people.CreateGameObject("Eye")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 1, 4});
    cam->backgroundColor = Color(0, 0, 1);
    GameObject* box = people.CreateGameObject("Legs");
    box->AddComponent<MeshRenderer>()->unlit = true;
    GameObject* person = people.CreateGameObject("Person");
    person->transform().SetPosition({0, 0, 0});
    auto* skin = person->AddComponent<SkinnedMeshRenderer>();
    skin->model = "models/Human.glb";
    skin->nodes = {"Body"};
    box->layer = person->layer = kBody;
    cam->cullingMask = -1;
    renderer->Render(people, kW, kH);
    const int all = renderer->stats().objects;  // the box and each of the body's surfaces
    ASSERT_GT(all, 1);
    ASSERT_EQ(renderer->stats().skinned, 1);
    struct Case {
        const char* name;
        int mask;
        bool drawn;
    } cases[] = {
        {"the body's layer left out", ~(1 << kBody), false},
        {"another layer left out", ~(1 << (kBody + 1)), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cam->cullingMask = c.mask;
        renderer->Render(people, kW, kH);
        EXPECT_EQ(renderer->stats().objects, c.drawn ? all : 0);
        EXPECT_EQ(renderer->stats().skinned, c.drawn ? 1 : 0);
    }
}

TEST_F(SceneRendererTest, SameMeshAndTextureShareOneDraw) {
    AddCamera(Color(0, 0, 0));
    // Ten columns from x = -2 to 1.6 and five rows from z = 0 to -4, all inside the view.
    for (int i = 0; i < 50; ++i)
        AddBox(Color(1, 0, 0), {static_cast<float>(i % 10) * 0.4f - 2, 0, -static_cast<float>(i / 10)});
    MeshRenderer* ball = AddBox(Color(0, 1, 0), {0, 1, 0});
    ball->mesh = "sphere";
    Draw(0, 0);
    // With nothing culled, the draw count below really stands for all 51 objects.
    EXPECT_EQ(renderer->stats().culled, 0);
    EXPECT_EQ(renderer->stats().objects, 51);
    // One draw for the 50 boxes and one for the sphere, which has another mesh.
    EXPECT_EQ(renderer->stats().drawCalls, 2);
}

TEST_F(SceneRendererTest, LightAndAmbientShadeLitSurfaces) {
    AddCamera(Color(0, 0, 0));
    MeshRenderer* box = AddBox(Color(1, 1, 1));
    box->unlit = false;
    auto* rs = world.CreateGameObject("Look")->AddComponent<RenderSettings>();
    rs->ambientLight = Color(0, 0, 0);
    Light* sun = world.CreateGameObject("Sun")->AddComponent<Light>();
    // Shining along +Z, away from the face the camera sees: that face gets nothing.
    sun->transform().SetEulerAngles({0, 180, 0});
    EXPECT_LT(Draw(kW / 2, kH / 2).r, 5);
    // Shining along its forward (-Z), straight onto that face: full light (the filmic tone
    // curve keeps a lit white a little below the display's full white).
    sun->transform().SetEulerAngles({0, 0, 0});
    EXPECT_GT(Draw(kW / 2, kH / 2).r, 220);
}

// The sun shines down at 60 degrees towards -Z onto a lit ground seen from straight above; a
// box floating two metres up throws its shadow about 1.2 m towards -Z.
class SceneRendererShadowTest : public SceneRendererTest {
  protected:
    void SetUp() override {
        SceneRendererTest::SetUp();
        if (IsSkipped()) return;
        Camera* cam = AddCamera(Color(0, 0, 0));
        cam->transform().SetPosition({0, 10, 0});
        cam->transform().SetEulerAngles({-90, 0, 0});
        GameObject* ground = world.CreateGameObject("Ground");
        ground->transform().SetLocalScale({20, 1, 20});
        auto* plane = ground->AddComponent<MeshRenderer>();
        plane->mesh = "plane";
        auto* rs = world.CreateGameObject("Look")->AddComponent<RenderSettings>();
        rs->ambientLight = Color(0.2f, 0.2f, 0.2f);
        sun = world.CreateGameObject("Sun")->AddComponent<Light>();
        sun->transform().SetEulerAngles({-60, 0, 0});
        sun->shadowStrength = 1.0f;
        caster = AddBox(Color(1, 1, 1), {0, 2, 0});
        caster->unlit = false;
    }
    // The ground's brightness at a point of it.
    int GroundAt(const Vec3& p) {
        Camera* cam = Camera::main();
        const Vec4 clip = cam->ProjectionMatrix(static_cast<float>(kW) / kH) * cam->ViewMatrix() * Vec4(p, 1);
        const int x = static_cast<int>((clip.x / clip.w * 0.5f + 0.5f) * kW);
        const int y = static_cast<int>((0.5f - clip.y / clip.w * 0.5f) * kH);
        const Pixel px = Draw(x, y);
        return px.r + px.g + px.b;
    }
    Light* sun = nullptr;
    MeshRenderer* caster = nullptr;
};

TEST_F(SceneRendererShadowTest, TheSunIsBlockedWhereTheShadowFallsAndNowhereElse) {
    const Vec3 shadow(0, 0, -1.2f), open(0, 0, 1.6f);
    const int dark = GroundAt(shadow), lit = GroundAt(open);
    EXPECT_LT(dark * 2, lit) << "in the shadow " << dark << ", in the sun " << lit;
    EXPECT_GT(renderer->stats().shadowCasters, 0);
    // The ground itself casts nothing: it only receives.
    EXPECT_EQ(renderer->stats().shadowCasters, 1);
    sun->shadows = false;
    EXPECT_GT(GroundAt(shadow) * 10, lit * 9);
}

TEST_F(SceneRendererShadowTest, StillCastersAreKeptAndAMovedOneTakesItsShadowAlongAtOnce) {
    // A second caster that never moves keeps the kept picture in use throughout.
    AddBox(Color(1, 1, 1), {-4, 2, 0})->unlit = false;
    for (int i = 0; i < 15; ++i) Draw(0, 0);
    EXPECT_EQ(renderer->stats().stillCasters, 2);
    EXPECT_FALSE(renderer->stats().stillShadowsRedrawn);  // kept from an earlier frame
    const int lit = GroundAt({3, 0, 1.6f});
    EXPECT_LT(GroundAt({0, 0, -1.2f}) * 2, lit);
    // Moved three metres along X: the very next frame shades the new spot and frees the old
    // one, and the kept picture is drawn again without it.
    caster->transform().SetPosition({3, 2, 0});
    EXPECT_LT(GroundAt({3, 0, -1.2f}) * 2, lit);
    EXPECT_EQ(renderer->stats().stillCasters, 1);
    EXPECT_GT(GroundAt({0, 0, -1.2f}) * 10, lit * 9);
    // Once it rests again it rejoins the kept picture, still in its new place.
    for (int i = 0; i < 15; ++i) Draw(0, 0);
    EXPECT_EQ(renderer->stats().stillCasters, 2);
    EXPECT_LT(GroundAt({3, 0, -1.2f}) * 2, lit);
    EXPECT_GT(GroundAt({0, 0, -1.2f}) * 10, lit * 9);
    // A caster switched off leaves no shadow behind in the kept picture.
    caster->SetEnabled(false);
    EXPECT_GT(GroundAt({3, 0, -1.2f}) * 10, lit * 9);
    EXPECT_TRUE(renderer->stats().stillShadowsRedrawn);
    EXPECT_LT(GroundAt({-4, 0, -1.2f}) * 2, lit);
}

TEST_F(SceneRendererTest, FogFadesFarSurfacesToTheFogColour) {
    AddCamera(Color(0, 0, 0));
    AddBox(Color(1, 0, 0))->unlit = false;
    auto* rs = world.CreateGameObject("Look")->AddComponent<RenderSettings>();
    // White ambient light alone would show the box in full red, so the loss of red below is the
    // fog's doing.
    rs->ambientLight = Color(1, 1, 1);
    rs->fog = true;
    rs->fogColor = Color(0, 1, 0);
    rs->fogStart = 0.5f;
    rs->fogEnd = 1.0f;  // the box is 4.5 m away: all fog
    Pixel p = Draw(kW / 2, kH / 2);
    EXPECT_GT(p.g, 240);
    EXPECT_LT(p.r, 10);
}

TEST_F(SceneRendererTest, PaintedTexturesShowAfterApply) {
    AddCamera(Color(0, 0, 0));
    // White leaves the texture's colours as they are.
    MeshRenderer* box = AddBox(Color(1, 1, 1));
    auto tex = Texture::Solid(4, 4, Color(0, 0, 1));
    box->SetTexture(tex);
    EXPECT_GT(Draw(kW / 2, kH / 2).b, 240);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) tex->SetPixel(x, y, Color(1, 1, 0));
    EXPECT_GT(Draw(kW / 2, kH / 2).b, 240);  // not applied yet
    tex->Apply();
    Pixel p = Draw(kW / 2, kH / 2);
    EXPECT_GT(p.r, 240);
    EXPECT_LT(p.b, 10);
}

TEST_F(SceneRendererTest, APaintLayerCoversTheTextureByItsAlphaAndIgnoresTheTiling) {
    AddCamera(Color(0, 0, 0));
    MeshRenderer* box = AddBox(Color(1, 1, 1));
    box->SetTexture(Texture::Solid(4, 4, Color(0, 0, 1)));
    box->textureScale = {3, 3};  // tiling of the own texture must not move the paint
    // Left half of the face painted red, right half left clear.
    auto paint = Texture::Solid(4, 4, Color(1, 1, 1, 0));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 2; ++x) paint->SetPixel(x, y, Color(1, 0, 0, 1));
    paint->Apply();
    box->SetPaintTexture(paint);
    Pixel left = Draw(kW / 2 - 6, kH / 2);
    Pixel right = At(pixels, kW, kW / 2 + 6, kH / 2);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 10);
    EXPECT_LT(right.r, 10);
    EXPECT_GT(right.b, 240);
    // Half-transparent paint mixes with what lies under it.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) paint->SetPixel(x, y, Color(1, 0, 0, 0.5f));
    paint->Apply();
    Pixel mixed = Draw(kW / 2 + 6, kH / 2);
    EXPECT_NEAR(mixed.r, 128, 8);
    EXPECT_NEAR(mixed.b, 127, 8);
    box->SetPaintTexture(nullptr);
    EXPECT_GT(Draw(kW / 2 - 6, kH / 2).b, 240);
}

TEST_F(SceneRendererTest, TranslucentSurfacesBlendOverWhatIsBehind) {
    AddCamera(Color(0, 0, 1));
    AddBox(Color(1, 0, 0, 0.5f));
    Pixel p = Draw(kW / 2, kH / 2);
    // Half of 255 red over half of 255 blue gives about 127.5 of each; the tolerance covers
    // rounding.
    EXPECT_NEAR(p.r, 128, 6);
    EXPECT_NEAR(p.b, 127, 6);
}

TEST_F(SceneRendererTest, DecalsAndLinesAreDrawn) {
    Camera* cam = AddCamera(Color(0, 0, 0));
    cam->transform().SetPosition({0, 5, 0});
    cam->transform().SetEulerAngles({-90, 0, 0});  // looking straight down
    auto* decal = world.CreateGameObject("Stain")->AddComponent<SpriteRenderer>();
    decal->color = Color(0, 1, 0);
    decal->unlit = true;
    decal->size = {2, 2};
    EXPECT_GT(Draw(kW / 2, kH / 2).g, 240);
    // With the decal gone, the middle pixel can only get its colour from the line.
    decal->SetEnabled(false);
    auto* line = world.CreateGameObject("Path")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->width = 0.5f;
    line->color = Color(1, 0, 1);
    Pixel p = Draw(kW / 2, kH / 2);
    EXPECT_GT(p.r, 240);
    EXPECT_GT(p.b, 240);
    EXPECT_EQ(renderer->stats().lines, 1);
    // The line crosses the middle row, 60. Row 5 is 55 rows away, far beyond its half metre of
    // width.
    EXPECT_EQ(Draw(kW / 2, 5).r, 0);  // a thin line, not a wall
}

TEST_F(SceneRendererTest, OutlinedObjectsGetARimInTheOutlineColour) {
    AddCamera(Color(0, 0, 0));
    MeshRenderer* box = AddBox(Color(0, 0, 0));
    box->mesh = "sphere";
    box->transform().SetLocalScale(Vec3(2));
    box->outline = true;
    box->outlineColor = Color(1, 1, 0);
    Draw(0, 0);
    // Somewhere along the middle row, left of centre, the silhouette's edge is yellow (edge
    // smoothing blends the outermost pixel a little with the black behind).
    int yellow = 0;
    for (int x = 0; x < kW / 2; ++x) {
        Pixel p = At(pixels, kW, x, kH / 2);
        if (p.r > 160 && p.g > 160 && p.b < 60) ++yellow;
    }
    EXPECT_GT(yellow, 0);
}

}  // namespace
}  // namespace engine
