/*
 * Hangs an image below a panel and a shown canvas, with a second canvas disabled beside them, then
 * changes what lies above the image and reads IsDrawn after each change. The steps share one world
 * and build on each other, so each relies on the canvas states left by the step before. Switching,
 * adding and reparenting are checked at once; only the first build and the removal are followed by
 * a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

engine::GameObject* CanvasObject(engine::World& w, const char* name, engine::Transform* parent = nullptr) {
    engine::GameObject* go = w.CreateGameObject(name, parent);
    go->AddComponent<engine::Canvas>();
    return go;
}

// Whether a graphic is drawn follows every canvas above it, also after it moved to another
// canvas, a canvas was added above it or one was removed.
TEST(Graphic, IsDrawnFollowsTheCanvasesAboveItAsTheyChange) {
    engine::World world;
    engine::GameObject* hud = CanvasObject(world, "HUD");
    engine::GameObject* pad = CanvasObject(world, "Pad");
    pad->GetComponent<engine::Canvas>()->SetEnabled(false);
    engine::GameObject* panel = world.CreateGameObject("Panel", &hud->transform());
    panel->AddComponent<engine::RectTransform>();
    engine::GameObject* icon = world.CreateGameObject("Icon", &panel->transform());
    icon->AddComponent<engine::RectTransform>();
    auto* image = icon->AddComponent<engine::Image>();
    world.StepFrames(1);
    EXPECT_TRUE(image->IsDrawn());

    hud->GetComponent<engine::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(image->IsDrawn()) << "a hidden canvas above";
    // Shown again, so that the next false can come only from the inner canvas.
    hud->GetComponent<engine::Canvas>()->SetEnabled(true);

    auto* inner = panel->AddComponent<engine::Canvas>();
    inner->SetEnabled(false);
    EXPECT_FALSE(image->IsDrawn()) << "a hidden canvas added on the way up";
    engine::Destroy(inner);
    world.StepFrames(1);
    EXPECT_TRUE(image->IsDrawn()) << "the hidden one removed";

    panel->transform().SetParent(&pad->transform(), false);
    EXPECT_FALSE(image->IsDrawn()) << "moved under the hidden pad";
    // Without a parent there is no canvas to draw on, so the answer is false although nothing
    // above is disabled.
    panel->transform().SetParent(nullptr, false);
    EXPECT_FALSE(image->IsDrawn()) << "under no canvas at all";
}

}  // namespace
