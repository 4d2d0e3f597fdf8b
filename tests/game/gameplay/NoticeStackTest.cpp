/*
 * Checks that a stack places the visible notices under one another from the top of the HUD. The
 * test builds notices of known heights, hands them to the stack in order, steps a frame and
 * compares each anchored y with a sum of heights and gaps. It then switches some notices and steps
 * again to see the column close up.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/NoticeStack.h"

namespace {

using roadside::NoticeStack;

// Without a graphic the notice serves as a mere group: it has nothing to draw, and its shown
// children take its place in the column.
engine::GameObject* Notice(engine::World& w, engine::GameObject* parent, const char* name, float height,
                           bool shown, bool graphic = true) {
    engine::GameObject* go = w.CreateGameObject(name, &parent->transform());
    auto* rt = go->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 0.5f};  // authored anywhere: the stack hangs it from the top
    rt->sizeDelta = {400, height};
    if (graphic) go->AddComponent<engine::Image>();
    go->SetActive(shown);
    return go;
}

TEST(NoticeStack, ShownNoticesFormAColumnAndHiddenOnesTakeNoRoom) {
    engine::World world;
    engine::GameObject* hud = world.CreateGameObject("HUD");
    hud->AddComponent<engine::Canvas>();
    engine::GameObject* tasks = Notice(world, hud, "Tasks", 0, true, /*graphic=*/false);
    engine::GameObject* taskA = Notice(world, tasks, "TaskA", 54, false);
    engine::GameObject* taskB = Notice(world, tasks, "TaskB", 54, true);
    engine::GameObject* arrive = Notice(world, hud, "CarArriveText", 44, true);
    engine::GameObject* order = Notice(world, hud, "GasOrderWait", 44, false);
    engine::GameObject* banner = Notice(world, hud, "Banner", 96, true);
    // Half scale makes the banner count as 96 * 0.5 = 48 units high.
    banner->transform().SetLocalScale({1, 0.5f, 1});  // growing in
    engine::GameObject* last = Notice(world, hud, "Last", 30, true);
    auto* stack = hud->AddComponent<NoticeStack>();
    stack->top = 22;
    stack->spacing = 8;
    stack->notices = {tasks, arrive, order, banner, last};
    world.StepFrames(1);

    auto y = [](engine::GameObject* g) {
        return g->GetComponent<engine::RectTransform>()->anchoredPosition.y;
    };
    // Offsets are negative because y points up from the top anchor. The column runs -22, -84, -136
    // and -192.
    EXPECT_FLOAT_EQ(y(taskB), -22) << "the shown task hint takes the group's place";
    EXPECT_FLOAT_EQ(y(arrive), -(22 + 54 + 8));
    EXPECT_FLOAT_EQ(y(banner), -(22 + 54 + 8 + 44 + 8)) << "a hidden notice leaves no gap";
    EXPECT_FLOAT_EQ(y(last), -(22 + 54 + 8 + 44 + 8 + 48 + 8)) << "a banner takes the room of its scale";
    // With the pivot at the top edge, y is where a notice begins, whatever its height.
    EXPECT_EQ(arrive->GetComponent<engine::RectTransform>()->pivot.y, 1);

    // Switching notices on and off moves the rest at once, whoever switched them.
    order->SetActive(true);
    // One task hint replaces another of equal height, so only the newly shown order moves the
    // banner, from -136 to -188.
    taskB->SetActive(false);
    taskA->SetActive(true);
    world.StepFrames(1);
    EXPECT_FLOAT_EQ(y(taskA), -22);
    EXPECT_FLOAT_EQ(y(order), -(22 + 54 + 8 + 44 + 8));
    EXPECT_FLOAT_EQ(y(banner), -(22 + 54 + 8 + 44 + 8 + 44 + 8));
}

}  // namespace
