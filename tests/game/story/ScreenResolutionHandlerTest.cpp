/*
 * Checks that one component sets the width-or-height match of the scene's canvas scalers from the
 * screen's aspect ratio, on inactive objects too.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"
#include "game/story/ScreenResolutionHandler.h"

namespace {

TEST(ScreenResolutionHandler, WideScreensMatchHeightAndOthersKeepTheSceneValue) {
    // The ratios are about 2.22, 1.78 and 1.33. The widest matches height fully, 16:9 gets 0.8,
    // and the squarest keeps the 0.3 the scalers are given below.
    struct Case {
        int w, h;
        float expected;
    } cases[] = {{2400, 1080, 1.0f}, {1920, 1080, 0.8f}, {1600, 1200, 0.3f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        engine::Screen::SetSize(c.w, c.h);
        engine::World world;
        engine::GameObject* shown = world.CreateGameObject("HUD");
        engine::GameObject* hidden = world.CreateGameObject("Dialog");
        hidden->SetActive(false);
        for (engine::GameObject* go : {shown, hidden})
            go->AddComponent<engine::CanvasScaler>()->matchWidthOrHeight = 0.3f;
        world.CreateGameObject("ScreenFit")->AddComponent<roadside::ScreenResolutionHandler>();
        world.StepFrames(1);
        EXPECT_FLOAT_EQ(shown->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.expected);
        EXPECT_FLOAT_EQ(hidden->GetComponent<engine::CanvasScaler>()->matchWidthOrHeight, c.expected);
    }
    // The screen size is global and outlives each world, so it is put back for the tests that run
    // afterwards.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
