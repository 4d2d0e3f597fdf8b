#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/HiddenDuring.h"

namespace {

using roadside::HiddenDuring;

// A waiting bar kept to the forecourt: its canvas is off while the wash bay or the counter is
// up, on again after; the bar's own showing and hiding stay its owner's.
TEST(HiddenDuring, TheCanvasDrawsOnlyOutsideTheOtherMoments) {
    engine::World world;
    engine::GameObject* wash = world.CreateGameObject("WashProgress");
    engine::GameObject* counter = world.CreateGameObject("ShopCamera");
    wash->SetActive(false);
    counter->SetActive(false);
    engine::GameObject* bar = world.CreateGameObject("TimerCanvas");
    auto* canvas = bar->AddComponent<engine::Canvas>();
    auto* guard = bar->AddComponent<HiddenDuring>();
    guard->moments = {wash, counter};
    world.StepFrames(1);
    EXPECT_TRUE(canvas->enabled());

    wash->SetActive(true);
    world.StepFrames(1);
    EXPECT_FALSE(canvas->enabled());
    EXPECT_TRUE(bar->activeSelf()) << "only the canvas is switched";
    wash->SetActive(false);
    counter->SetActive(true);
    world.StepFrames(1);
    EXPECT_FALSE(canvas->enabled());

    // Shown by its owner while the counter is up: hidden from the start, not a frame later.
    bar->SetActive(false);
    world.StepFrames(1);
    canvas->SetEnabled(true);
    bar->SetActive(true);
    EXPECT_FALSE(canvas->enabled());

    counter->SetActive(false);
    world.StepFrames(1);
    EXPECT_TRUE(canvas->enabled());
    // A moment that is gone (its object destroyed) holds nothing back.
    world.Destroy(wash);
    world.StepFrames(1);
    EXPECT_TRUE(canvas->enabled());
}

}  // namespace
