/*
 * Checks the order in which canvases and graphics are drawn and that hit testing agrees with it.
 * CanvasNames and GraphicNames reduce the UIOrder lists to object names, so an expected order
 * reads as a plain list. The last test compares HitAt with a simple search through the same draw
 * list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIOrder.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::UIOrder;

class UIOrderTest : public UiFixture {
  protected:
    std::vector<std::string> CanvasNames() {
        std::vector<std::string> out;
        for (engine::Canvas* c : UIOrder::Canvases(world)) out.push_back(c->gameObject().name);
        return out;
    }
    std::vector<std::string> GraphicNames() {
        std::vector<std::string> out;
        for (auto& item : UIOrder::Graphics(world)) out.push_back(item.graphic->gameObject().name);
        return out;
    }
};

// Sorting order comes first, and being kept across loads matters only among equals: Overlay was
// made before Hud and shares its 0, yet follows it, while Dialog with 10 still comes after both.
// The disabled canvas is left out.
TEST_F(UIOrderTest, CanvasesBySortingOrderThenHierarchyWithKeptObjectsLast) {
    engine::Canvas* overlay = MakeCanvas("Overlay", 0);
    world.DontDestroyOnLoad(&overlay->gameObject());
    MakeCanvas("Hud", 0);
    MakeCanvas("Dialog", 10);
    engine::Canvas* hidden = MakeCanvas("Hidden", 20);
    hidden->SetEnabled(false);
    engine::Canvas* pad = MakeCanvas("Pad", -1);
    world.CreateGameObject("Inner", &pad->transform())->AddComponent<engine::Canvas>();  // not a root

    EXPECT_EQ(CanvasNames(), (std::vector<std::string>{"Pad", "Hud", "Overlay", "Dialog"}));
}

// Title comes before Footer because a whole subtree is finished before the next sibling starts.
// The disabled image is left out.
TEST_F(UIOrderTest, GraphicsDrawParentFirstThenChildrenInSiblingOrder) {
    engine::Canvas* canvas = MakeCanvas("Canvas");
    engine::GameObject* panel = MakeImage(canvas, "Panel", 0, 0, 100, 100);
    MakeImage(&panel->transform(), "Title", 0, 0, 10, 10);
    engine::GameObject* off = MakeImage(&panel->transform(), "Off", 0, 0, 10, 10);
    off->GetComponent<engine::Image>()->SetEnabled(false);
    MakeImage(canvas, "Footer", 0, 0, 10, 10);
    EXPECT_EQ(GraphicNames(), (std::vector<std::string>{"Panel", "Title", "Footer"}));
}

// What the pointer hits must be what draws on top: the hit test walks the order backwards
// with its own shortcuts, so check it against the plain order over a grid of points.
TEST_F(UIOrderTest, HitIsTheLastDrawnTargetUnderThePoint) {
    engine::Canvas* back = MakeCanvas("Back", 0);
    engine::Canvas* front = MakeCanvas("Front", 1);
    engine::GameObject* panel = MakeImage(back, "Panel", 50, 50, 400, 300);
    MakeImage(&panel->transform(), "Inner", 100, 100, 300, 300);  // spills out of the panel
    engine::GameObject* view = MakeImage(back, "View", 300, 0, 200, 200);
    view->AddComponent<engine::ScrollRect>();
    MakeImage(&view->transform(), "Clipped", -100, 100, 400, 400);
    // Ghost draws in front of Panel but is no target, so points under it must fall through to what
    // lies behind.
    engine::GameObject* ghost = MakeImage(front, "Ghost", 0, 0, 250, 250);
    ghost->GetComponent<engine::Image>()->raycastTarget = false;
    MakeImage(front, "Badge", 200, 200, 60, 60);

    int hits = 0;
    // Points sit at odd multiples of 5 and the edges at multiples of 10, so no point falls on an
    // edge, where inside and outside could be disputed.
    for (float y = 5; y < 600; y += 10)
        for (float x = 5; x < 700; x += 10) {
            // Later items draw on top, so the last match overwrites the earlier ones. The clip
            // test drops the parts of Clipped outside the scroll view.
            engine::Graphic* expected = nullptr;
            for (auto& item : UIOrder::Graphics(world))
                if (item.graphic->raycastTarget && item.rect.Contains({x, y}) && item.clip.Contains({x, y}))
                    expected = item.graphic;
            ASSERT_EQ(UIOrder::HitAt(world, {x, y}), expected) << x << ", " << y;
            hits += expected != nullptr;
        }
    // Guards against a comparison of nothing but nulls. Panel alone covers 40 x 30 = 1200 of the
    // 4200 points.
    EXPECT_GT(hits, 1000);
}

}  // namespace
