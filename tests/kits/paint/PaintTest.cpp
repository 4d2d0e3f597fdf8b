#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "kits/paint/PaintBetween.h"
#include "kits/paint/PaintChangeCounter.h"
#include "kits/paint/PaintSphere.h"
#include "kits/paint/Paintable.h"
#include "kits/paint/PaintableTexture.h"
#include "kits/paint/TexelMap.h"

namespace {

using engine::GameObject;
using engine::Vec3;
using kits::PaintableTexture;

// A 1 x 1 quad on XY facing +Z, its UVs covering the whole texture: texel (x, y) of an N x N
// layer sits at (-0.5 + (x + 0.5) / N, 0.5 - (y + 0.5) / N, 0) before the object's transform.
struct Panel {
    engine::World world;
    GameObject* obj = nullptr;
    kits::Paintable* model = nullptr;
    PaintableTexture* layer = nullptr;
    kits::PaintSphere* brush = nullptr;
    int n;

    explicit Panel(int size, Vec3 scale = Vec3(1)) : n(size) {
        obj = world.CreateGameObject("Panel");
        obj->transform().SetLocalScale(scale);
        obj->AddComponent<engine::MeshRenderer>()->mesh = "quad";
        model = obj->AddComponent<kits::Paintable>();
        layer = obj->AddComponent<PaintableTexture>();
        layer->Width = layer->Height = size;
        EXPECT_TRUE(layer->Prepare());
        GameObject* gun = world.CreateGameObject("Gun");
        brush = gun->AddComponent<kits::PaintSphere>();
        brush->TargetModel = model;
        brush->TargetTexture = layer;
        brush->BlendMode.Color = engine::Color(0.2f, 0.4f, 1.0f, 1);
    }
    Vec3 TexelCentre(int x, int y) const {
        Vec3 local(-0.5f + (x + 0.5f) / n, 0.5f - (y + 0.5f) / n, 0);
        return Vec3(obj->transform().LocalToWorld() * engine::Vec4(local, 1));
    }
    uint8_t Alpha(int x, int y) const {
        return layer->texture()->pixels()[(static_cast<size_t>(y) * n + x) * 4 + 3];
    }
};

TEST(PaintSphereTest, AStrokeChangesExactlyTheTexelsWithinItsRadius) {
    struct Case {
        const char* name;
        Vec3 scale;
        Vec3 centre;
        float radius;
    };
    const Case cases[] = {
        {"plain panel", Vec3(1), Vec3(0.1f, -0.05f, 0), 0.23f},
        {"stretched panel: the radius is in world units", Vec3(3, 1, 1), Vec3(0.4f, 0.1f, 0), 0.3f},
        {"brush off the surface reaches it only within the radius", Vec3(1), Vec3(0, 0, 0.2f), 0.25f},
        {"brush beside the panel", Vec3(1), Vec3(1.5f, 0, 0), 0.4f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Panel p(16, c.scale);
        p.brush->Radius = c.radius;
        const int changed = p.brush->PaintAt(c.centre);
        int inside = 0;
        for (int y = 0; y < p.n; ++y)
            for (int x = 0; x < p.n; ++x) {
                const bool within = glm::distance(p.TexelCentre(x, y), c.centre) <= c.radius;
                inside += within;
                EXPECT_EQ(p.Alpha(x, y), within ? 255 : 0) << "texel " << x << "," << y;
            }
        EXPECT_EQ(changed, inside);
        EXPECT_EQ(p.layer->PaintedTexels(), inside);
    }
}

TEST(PaintSphereTest, PaintedShareMatchesAHandCount) {
    // 4 x 4 texels 0.25 apart. A brush of radius 0.3 on the centre of corner texel (0, 0)
    // reaches that texel and its two side neighbours (0.25 away), not the diagonal (0.354).
    Panel p(4);
    p.brush->Radius = 0.3f;
    p.brush->PaintAt(p.TexelCentre(0, 0));
    EXPECT_FLOAT_EQ(p.layer->PaintedShare(), 3.0f / 16.0f);
    EXPECT_EQ(p.Alpha(1, 0), 255);
    EXPECT_EQ(p.Alpha(0, 1), 255);
    EXPECT_EQ(p.Alpha(1, 1), 0);
    // The opposite corner adds three more: 6 of 16.
    p.brush->PaintAt(p.TexelCentre(3, 3));
    EXPECT_FLOAT_EQ(p.layer->PaintedShare(), 6.0f / 16.0f);
}

TEST(PaintSphereTest, PaintingTheSameSpotAgainCountsNothingNew) {
    Panel p(32);
    p.brush->Radius = 0.2f;
    const int first = p.brush->PaintAt(Vec3(0, 0, 0));
    ASSERT_GT(first, 0);
    const float share = p.layer->PaintedShare();
    EXPECT_EQ(p.brush->PaintAt(Vec3(0, 0, 0)), 0);
    EXPECT_FLOAT_EQ(p.layer->PaintedShare(), share);
    // An overlapping stroke counts only the texels it adds.
    p.brush->PaintAt(Vec3(0.1f, 0, 0));
    EXPECT_EQ(p.layer->PaintedTexels(), p.layer->CountPaintedTexels());
    EXPECT_GT(p.layer->PaintedShare(), share);
}

TEST(PaintSphereTest, ASoftBrushCountsATexelOnceItIsMostlyPainted) {
    Panel p(8);
    p.brush->Radius = 0.01f;  // the one texel under it
    p.brush->BlendMode.Opacity = 0.25f;
    const Vec3 at = p.TexelCentre(2, 5);
    const int expectedAlpha[] = {64, 112, 148};
    for (int stroke = 0; stroke < 3; ++stroke) {
        p.brush->PaintAt(at);
        EXPECT_EQ(p.Alpha(2, 5), expectedAlpha[stroke]) << "stroke " << stroke;
        EXPECT_EQ(p.layer->PaintedTexels(), stroke == 2 ? 1 : 0) << "stroke " << stroke;
    }
}

TEST(PaintSphereTest, TextureModeLaysDownTheSourceTexelAtTheSameUv) {
    Panel p(8);
    p.brush->BlendMode.Mode = kits::PaintBlendMode::Kind::Texture;
    p.brush->BlendMode.Texture = "textures/carwash/car_clean.png";
    auto source = engine::Texture::Load(p.brush->BlendMode.Texture);
    ASSERT_TRUE(source);
    p.brush->Radius = 2;
    p.brush->PaintAt(Vec3(0));
    for (auto [x, y] : {std::pair{0, 0}, {7, 7}, {3, 6}}) {
        const engine::Color want = source->GetPixel(x * source->width() / 8, y * source->height() / 8);
        const engine::Color got = p.layer->texture()->GetPixel(x, y);
        EXPECT_NEAR(got.r, want.r, 0.01f);
        EXPECT_NEAR(got.g, want.g, 0.01f);
        EXPECT_NEAR(got.b, want.b, 0.01f);
    }
    // A missing source paints nothing rather than garbage.
    Panel q(8);
    q.brush->BlendMode.Mode = kits::PaintBlendMode::Kind::Texture;
    q.brush->BlendMode.Texture = "textures/nowhere.png";
    EXPECT_EQ(q.brush->PaintAt(Vec3(0)), 0);
}

TEST(TexelMapTest, TexelsOffTheMeshAreNeverPainted) {
    // One triangle over half of the UV square: the texels of the other half (bar the bleed
    // along the diagonal) are never handed to a brush, however large.
    auto tri = std::make_shared<engine::Mesh>();
    tri->vertices = {
        {{0, 0, 0}, {0, 0, 1}, {0, 1}}, {{1, 0, 0}, {0, 0, 1}, {1, 1}}, {{0, 1, 0}, {0, 0, 1}, {0, 0}}};
    tri->indices = {0, 1, 2};
    tri->ComputeBounds();
    kits::TexelMap map(*tri, 10, 10);
    // In texel rows (y down) the triangle holds the centres with x <= y, edge included: 55.
    // The bleed takes every texel touching one of those, corners too: x = y + 1 and y + 2.
    EXPECT_EQ(map.mappedCount(), 55u + 9u + 8u);
    size_t seen = 0;
    map.ForEachNear(Vec3(-1), Vec3(2), [&](const kits::TexelMap::Entry& e) {
        const int x = static_cast<int>(e.texel % 10), y = static_cast<int>(e.texel / 10);
        EXPECT_LE(x, y + 2) << x << "," << y;
        ++seen;
    });
    EXPECT_EQ(seen, map.mappedCount());
}

TEST(PaintBetweenTest, PaintsWhereTheSegmentMeetsTheModelOnlyWhileEnabled) {
    Panel p(32);
    p.brush->Radius = 0.1f;
    GameObject* gun = &p.brush->gameObject();
    gun->transform().SetPosition(Vec3(0.2f, 0.1f, 3));
    auto* between = gun->AddComponent<kits::PaintBetween>();
    GameObject* splash = p.world.CreateGameObject("Splash");
    between->EndPoint = &splash->transform();

    // End point a little in front of the panel: the painted spot is where the line meets it.
    splash->transform().SetPosition(Vec3(-0.2f, 0.1f, 0.05f));
    p.world.StepFrames(1);
    ASSERT_GT(p.layer->PaintedTexels(), 0);
    const float hitX = 0.2f + (-0.4f) * (3.0f / 2.95f);
    for (int y = 0; y < p.n; ++y)
        for (int x = 0; x < p.n; ++x)
            if (p.Alpha(x, y)) {
                EXPECT_LE(glm::distance(p.TexelCentre(x, y), Vec3(hitX, 0.1f, 0)), 0.1f + 1e-4f);
            }

    // A line that passes the panel by paints nothing.
    const int before = p.layer->PaintedTexels();
    splash->transform().SetPosition(Vec3(2, 0.1f, 0));
    p.world.StepFrames(1);
    EXPECT_EQ(p.layer->PaintedTexels(), before);

    // Disabled, it paints nothing even when aimed straight at the panel.
    splash->transform().SetPosition(Vec3(0.3f, -0.3f, 0));
    between->SetEnabled(false);
    p.world.StepFrames(3);
    EXPECT_EQ(p.layer->PaintedTexels(), before);
    between->SetEnabled(true);
    p.world.StepFrames(1);
    EXPECT_GT(p.layer->PaintedTexels(), before);
}

TEST(PaintChangeCounterTest, KeepsTheImageFillAtThePaintedShare) {
    Panel p(4);
    GameObject* bar = p.world.CreateGameObject("ProcessFill");
    auto* image = bar->AddComponent<engine::Image>();
    image->fillAmount = 0.7f;
    auto* counter = bar->AddComponent<kits::PaintChangeCounter>();
    p.world.StepFrames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.7f) << "no texture yet: the fill is left alone";

    counter->Texture = p.layer;
    p.world.StepFrames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0);
    p.brush->Radius = 0.3f;
    p.brush->PaintAt(p.TexelCentre(0, 0));
    p.world.StepFrames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 3.0f / 16.0f);
    p.layer->Clear();
    p.world.StepFrames(1);
    EXPECT_FLOAT_EQ(image->fillAmount, 0);
}

TEST(PaintableTextureTest, HandsItsLayerToTheRendererAndTakesItBackWhenGone) {
    Panel p(8);
    auto* renderer = p.obj->GetComponent<engine::MeshRenderer>();
    EXPECT_EQ(renderer->paintTexture(), p.layer->texture());
    p.world.Destroy(p.layer);
    p.world.StepFrames(1);
    EXPECT_EQ(renderer->paintTexture(), nullptr);
}

}  // namespace
