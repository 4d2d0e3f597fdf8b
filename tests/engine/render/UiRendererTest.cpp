/*
 * Draws small canvases into an offscreen window and judges them by single pixels read back. A test
 * builds its UI in the fixture's World and calls Draw, which renders the scene, then the UI over
 * it, then copies the window into the buffer that P reads. P therefore shows the state at the last
 * Draw, and a changed property needs another Draw before it can be checked. Where no GL window can
 * be opened, the tests are skipped.
 */
#include <gtest/gtest.h>

#include "OffscreenGl.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/GpuTextureCache.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/UiRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using rendertest::At;
using rendertest::Pixel;

constexpr int kW = 200, kH = 100;

class UiRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string why;
        window = rendertest::OpenOffscreen(kW, kH, &why);
        // The skip leaves SetUp here, but TearDown still runs; its resets do nothing on the
        // pointers that are still null.
        if (!window) GTEST_SKIP() << "no GL: " << why;
        // Same size as the window, so one canvas unit is one pixel and the tests can use the same
        // numbers for both.
        Screen::SetSize(kW, kH);
        textures = std::make_unique<GpuTextureCache>();
        scene = std::make_unique<SceneRenderer>(*textures);
        ui = std::make_unique<UiRenderer>(*textures);
        ASSERT_TRUE(ui->ok()) << ui->error();
    }
    void TearDown() override {
        // Reverse order of creation: the renderers were built on the cache, and GL objects can
        // only be deleted while the window's context exists.
        ui.reset();
        scene.reset();
        textures.reset();
        window.reset();
        // The screen size is static and would otherwise carry over into the next test.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }
    Canvas* AddCanvas(const std::string& name, int order = 0) {
        Canvas* c = world.CreateGameObject(name)->AddComponent<Canvas>();
        c->sortingOrder = order;
        return c;
    }
    // A rectangle in canvas pixels from the top-left corner.
    template <class G>
    G* AddGraphic(Canvas* canvas, const std::string& name, float x, float y, float w, float h,
                  const Color& c) {
        GameObject* go = world.CreateGameObject(name, &canvas->transform());
        auto* rt = go->AddComponent<RectTransform>();
        // With anchors and pivot all at the top-left corner and y pointing up, a distance down
        // from the top becomes negative. The bar at (20, 40) sized 100 by 20 gets the position
        // (20, -40) and covers x 20 to 120, y 40 to 60 in pixels.
        rt->anchorMin = rt->anchorMax = {0, 1};
        rt->pivot = {0, 1};
        rt->anchoredPosition = {x, -y};
        rt->sizeDelta = {w, h};
        G* g = go->AddComponent<G>();
        g->color = c;
        return g;
    }
    void Draw() {
        // Goes first because it also clears away the picture of the previous Draw; the UI then
        // blends over it.
        scene->Render(world, kW, kH);  // black: no camera
        ui->Render(world, kW, kH, 1.0f / 60);
        int w = 0, h = 0;
        ASSERT_TRUE(window->ReadPixels(pixels, w, h));
    }
    // y counts down from the top row, matching AddGraphic.
    Pixel P(int x, int y) const { return At(pixels, kW, x, y); }

    World world;
    std::unique_ptr<Window> window;
    std::unique_ptr<GpuTextureCache> textures;
    std::unique_ptr<SceneRenderer> scene;
    std::unique_ptr<UiRenderer> ui;
    std::vector<uint8_t> pixels;
};

TEST_F(UiRendererTest, HorizontalFillCoversItsShareFromTheChosenSide) {
    Canvas* c = AddCanvas("HUD");
    Image* bar = AddGraphic<Image>(c, "Bar", 20, 40, 100, 20, Color(1, 0.5f, 0));
    bar->type = Image::Type::Filled;
    bar->fillMethod = Image::FillMethod::Horizontal;
    // 0.6 of 100 pixels is 60, so the fill ends at x = 80, between the samples at 78 and 82.
    bar->fillAmount = 0.6f;
    Draw();
    EXPECT_GT(P(25, 50).r, 240);
    EXPECT_GT(P(78, 50).r, 240);
    EXPECT_EQ(P(82, 50).r, 0);
    // Counted from the right edge at 120, the same 60 pixels cover x 60 to 120, which empties 25
    // and fills 115.
    bar->fillOrigin = Image::Right;
    Draw();
    EXPECT_EQ(P(25, 50).r, 0);
    EXPECT_GT(P(115, 50).r, 240);
    bar->fillAmount = 0;
    Draw();
    EXPECT_EQ(P(115, 50).r, 0);
}

TEST_F(UiRendererTest, RadialFillSweepsClockwiseFromTheTop) {
    Canvas* c = AddCanvas("HUD");
    Image* dial = AddGraphic<Image>(c, "Dial", 50, 0, 100, 100, Color(0, 1, 0));
    dial->type = Image::Type::Filled;
    dial->fillMethod = Image::FillMethod::Radial360;
    dial->fillOrigin = Image::Origin360Top;
    // The dial's centre is (100, 50). A quarter turn clockwise from the top covers just the upper
    // right; three quarters add the lower right and lower left, leaving the upper left empty.
    dial->fillAmount = 0.25f;
    Draw();
    EXPECT_GT(P(130, 20).g, 240);  // upper right quarter
    EXPECT_EQ(P(70, 20).g, 0);     // upper left
    EXPECT_EQ(P(130, 80).g, 0);    // lower right
    dial->fillAmount = 0.75f;
    Draw();
    EXPECT_GT(P(130, 80).g, 240);
    EXPECT_GT(P(70, 80).g, 240);
    EXPECT_EQ(P(70, 20).g, 0);
}

TEST_F(UiRendererTest, HiddenCanvasesDrawNothingAndHigherOrdersDrawOnTop) {
    Canvas* low = AddCanvas("Low", 0);
    Canvas* high = AddCanvas("High", 5);
    // The upper canvas gets its image first, so blue on top cannot come from the order in which
    // the images were made.
    AddGraphic<Image>(high, "Top", 0, 0, 100, 100, Color(0, 0, 1));
    AddGraphic<Image>(low, "Under", 0, 0, 100, 100, Color(1, 0, 0));
    Draw();
    EXPECT_GT(P(50, 50).b, 240);
    EXPECT_EQ(P(50, 50).r, 0);
    // Hidden by its component here and by its whole object below; both must stop the drawing.
    high->SetEnabled(false);
    Draw();
    EXPECT_GT(P(50, 50).r, 240);
    low->gameObject().SetActive(false);
    Draw();
    EXPECT_EQ(P(50, 50).r + P(50, 50).g + P(50, 50).b, 0);
}

TEST_F(UiRendererTest, TextDrawsItsRunsInTheirColoursInsideItsRect) {
    Canvas* c = AddCanvas("HUD");
    Text* t = AddGraphic<Text>(c, "Label", 0, 0, 200, 50, Color(1, 1, 1));
    t->fontSize = 30;
    t->alignment = Text::TextAnchor::MiddleLeft;
    t->SetText("WWW<color=#FF0000>WWW</color>");
    Draw();
    int white = 0, red = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            Pixel p = P(x, y);
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
            if (p.r > 200 && p.g < 40 && p.b < 40) ++red;
            // The label's rect ends at y = 50, so any lit pixel from there down is text that
            // spilled out.
            if (y >= 50 && p.r + p.g + p.b > 0) ++outside;
        }
    // Glyph edges are blended and miss the strict colour limits, so the counts only ask for a
    // modest number of solid pixels.
    EXPECT_GT(white, 40);
    EXPECT_GT(red, 40);
    EXPECT_EQ(outside, 0);
}

TEST_F(UiRendererTest, AButtonHeldDownShowsItsPressedTint) {
    Canvas* c = AddCanvas("HUD");
    Image* face = AddGraphic<Image>(c, "Pay", 0, 0, 100, 100, Color(1, 1, 1));
    auto* button = face->gameObject().AddComponent<Button>();
    button->targetGraphic = face;
    Draw();
    EXPECT_GT(P(50, 50).r, 250);
    ASSERT_TRUE(world.events().PressAt({50, 50}));
    Draw();
    // 0.784 times 255 is about 200.
    EXPECT_NEAR(P(50, 50).r, 200, 3);  // 0.784 of white
    // Ends the press first, so the last picture shows the disabled state and not a held button.
    world.events().ReleaseAt({50, 50});
    button->interactable = false;
    Draw();
    EXPECT_NEAR(P(50, 50).r, 100, 4);  // the disabled tint at half alpha over black
}

}  // namespace
}  // namespace engine
