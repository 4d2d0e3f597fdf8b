#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/shell/StaticVariables.h"

namespace {

using roadside::StaticVariables;

TEST(StaticVariables, ReadAndWriteTheStoreDirectly) {
    engine::World world;
    EXPECT_EQ(StaticVariables::CurrentLevel(), 0);
    EXPECT_EQ(StaticVariables::CurrentGun(), 0);

    // The level selection writes the key itself; the property sees it at once.
    world.store().SetInt("SelectedLevel", 3);
    EXPECT_EQ(StaticVariables::CurrentLevel(), 3);

    StaticVariables::SetCurrentGun(2);
    StaticVariables::SetCurrentLevel(5);
    EXPECT_EQ(world.store().GetInt("CurrentGun"), 2);
    EXPECT_EQ(world.store().GetInt("SelectedLevel"), 5);
}

}  // namespace
