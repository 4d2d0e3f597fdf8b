/*
 * Checks the blinking footprint trail: alternate prints are lit, and the lit set swaps with the
 * other once a second of scaled time. Disabling the trail and enabling it again restarts the
 * cycle.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/characters/FootstepsManager.h"

namespace {

// Which prints show the highlight, as a string of 'R' (lit) and 'y'.
std::string Pattern(const std::vector<engine::SpriteRenderer*>& prints, const roadside::FootstepsManager& m) {
    std::string s;
    // A question mark stands for a color that is neither of the two, so a half-updated print fails
    // the comparison.
    for (auto* p : prints) s += p->color == m.selectionColor ? 'R' : (p->color == m.defaultColor ? 'y' : '?');
    return s;
}

TEST(FootstepsManager, OnePrintOfEveryPairIsLitAndTheLitFootAlternatesEverySecond) {
    struct Case {
        int prints;
        // Both an odd and an even count are tried. With seven prints, indices 0, 2, 4 and 6 are
        // lit first, then 1, 3 and 5.
        std::string first, second;
    } cases[] = {{7, "RyRyRyR", "yRyRyRy"}, {6, "RyRyRy", "yRyRyR"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prints);
        engine::World world;
        engine::GameObject* trail = world.CreateGameObject("FootstepTrail");
        // Inactive while the prints are added, so they are all there when the manager wakes.
        trail->SetActive(false);
        std::vector<engine::SpriteRenderer*> prints;
        for (int i = 0; i < c.prints; ++i)
            prints.push_back(
                world.CreateGameObject("Print", &trail->transform())->AddComponent<engine::SpriteRenderer>());
        auto* m = trail->AddComponent<roadside::FootstepsManager>();
        trail->SetActive(true);
        ASSERT_EQ(m->footSteps.size(), prints.size());
        EXPECT_EQ(Pattern(prints, *m), c.first);
        world.StepSeconds(1.02f);
        EXPECT_EQ(Pattern(prints, *m), c.second);
        world.StepSeconds(1.0f);
        EXPECT_EQ(Pattern(prints, *m), c.first);

        // Paused, the trail stands still; shown again, it starts from the first foot.
        engine::Time::setTimeScale(0);
        world.StepSeconds(3);
        EXPECT_EQ(Pattern(prints, *m), c.first);
        // The time scale is global and must be restored, or the next case would stand still.
        engine::Time::setTimeScale(1);
        // Moves on to the second foot first; otherwise a restart would look the same as no change.
        world.StepSeconds(1.0f);
        trail->SetActive(false);
        trail->SetActive(true);
        EXPECT_EQ(Pattern(prints, *m), c.first);
    }
}

}  // namespace
