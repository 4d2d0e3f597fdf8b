/*
 * Checks how the children of an object are collected into a list with one slot per child, where
 * skipped inactive children leave null slots at the end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/shell/HelperFunctions.h"

namespace {

using roadside::HelperFunctions;

// With children 0 and 2 active out of four, the result is 0, 2 and two nulls: the order is kept,
// the gaps close up and the size stays 4. Callers must therefore expect null entries.
TEST(HelperFunctions, ActiveChildrenFillTheFrontAndTheRestStaysEmpty) {
    struct Case {
        std::vector<bool> active;
        bool includeInactive;
        std::vector<std::string> expect;  // "" for an empty slot
    } cases[] = {
        {{true, true, true}, false, {"0", "1", "2"}},
        {{true, false, true, false}, false, {"0", "2", "", ""}},
        {{true, false, true, false}, true, {"0", "1", "2", "3"}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        engine::World world;
        engine::GameObject* parent = world.CreateGameObject("Parent");
        // Each child is named after its index, so the names show both which were taken and in what
        // order.
        for (size_t i = 0; i < c.active.size(); ++i)
            world.CreateGameObject(std::to_string(i), &parent->transform())->SetActive(c.active[i]);
        std::vector<std::string> got;
        for (engine::GameObject* g : HelperFunctions::GetAllChildObjects(parent, c.includeInactive))
            got.push_back(g ? g->name : "");
        EXPECT_EQ(got, c.expect);
    }
    // A null parent gives an empty list.
    EXPECT_TRUE(HelperFunctions::GetAllChildObjects(nullptr, true).empty());
}

// The child is inactive in the hierarchy here but its own flag is still set, so it is returned
// even with inactive children left out.
TEST(HelperFunctions, AChildUnderAnInactiveParentCountsByItsOwnFlag) {
    engine::World world;
    engine::GameObject* parent = world.CreateGameObject("Parent");
    world.CreateGameObject("Child", &parent->transform());
    parent->SetActive(false);
    auto slots = HelperFunctions::GetAllChildObjects(parent, false);
    ASSERT_EQ(slots.size(), 1u);
    ASSERT_NE(slots[0], nullptr);
}

}  // namespace
