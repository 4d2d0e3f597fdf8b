/*
 * Checks that the checkpoint manager shows one point at a time, counts them in a label found by
 * its tag, and raises its completion event after the last. Course builds the label, the points and
 * the manager, and each CheckpointCovered call then moves the course on by one point.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/shell/CheckPointCollectorManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::CheckPointCollectorManager;
using roadside::testing::Hidden;

struct Course {
    // The parent stays hidden until the end, so the points, the label's tag and the listener are
    // in place before the manager becomes active. The listener captures this, so a Course must
    // stay where it was built.
    Course(engine::World& w, int count) {
        engine::GameObject* label = w.CreateGameObject("Counter");
        label->tag = "CheckpointCounter";
        counter = label->AddComponent<engine::Text>();
        engine::GameObject* go = Hidden(w, "Checkpoints");
        for (int i = 0; i < count; ++i)
            points.push_back(w.CreateGameObject("Point" + std::to_string(i), &go->transform()));
        manager = go->AddComponent<CheckPointCollectorManager>();
        manager->checkPointCountTextTag = "CheckpointCounter";
        manager->lastCheckPointCompletionEvent.AddListener([this] { ++completions; });
        go->SetActive(true);
    }
    // Returns the index of the active point, or -1 if none is active.
    int shownPoint() const {
        int shown = -1;
        for (size_t i = 0; i < points.size(); ++i)
            if (points[i]->activeSelf()) shown = shown < 0 ? static_cast<int>(i) : -2;
        return shown;
    }
    engine::Text* counter;
    std::vector<engine::GameObject*> points;
    CheckPointCollectorManager* manager;
    int completions = 0;
};

TEST(CheckPointCollectorManager, FiveCheckpointsCountUpAndTheLastCompletes) {
    engine::World world;
    Course course(world, 5);
    std::vector<std::string> counts{course.counter->text()};
    EXPECT_EQ(course.shownPoint(), 0);
    for (int i = 0; i < 5; ++i) {
        course.manager->CheckpointCovered();
        counts.push_back(course.counter->text());
        if (i < 4) {
            EXPECT_EQ(course.shownPoint(), i + 1);
        }
    }
    // The fifth call raises the event and leaves the label alone, so the last text is "4 / 5"
    // twice and never "5 / 5".
    EXPECT_EQ(counts, (std::vector<std::string>{"0 / 5", "1 / 5", "2 / 5", "3 / 5", "4 / 5", "4 / 5"}));
    EXPECT_EQ(course.completions, 1);
    EXPECT_EQ(course.shownPoint(), -1) << "no checkpoint is left showing";
}

TEST(CheckPointCollectorManager, AnEmptyCourseShowsNothingToDo) {
    engine::World world;
    Course course(world, 0);
    EXPECT_EQ(course.counter->text(), "0 / 0");
    // With no points there is nothing to complete, so the call must not raise the event.
    course.manager->CheckpointCovered();
    EXPECT_EQ(course.completions, 0);
}

}  // namespace
