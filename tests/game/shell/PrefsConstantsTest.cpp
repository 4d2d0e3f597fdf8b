/*
 * Checks the names the shell shares: scene names taken from the game settings, and the keys for
 * stored values. Scene names are read once and kept, so a later change of the settings does not
 * alter them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"

namespace {

using roadside::PrefsConstants;

TEST(PrefsConstants, SceneNamesAreCopiesThatLaterSettingsChangesDoNotReach) {
    engine::World world;
    // Reading the name here makes sure the copy is taken before the setting changes.
    const std::string before = PrefsConstants::GAMEPLAY_SCENE_NAME();
    EXPECT_EQ(before, roadside::GameSettings::getGamePlaySceneName());
    roadside::GameSettings::SetGamePlaySceneName("SomewhereElse");
    EXPECT_EQ(PrefsConstants::GAMEPLAY_SCENE_NAME(), before);
    // The setting is reached through static calls and is not tied to this world, so it is put back
    // for the tests that follow.
    roadside::GameSettings::SetGamePlaySceneName(before);
}

TEST(PrefsConstants, EverySceneNameComesFromItsOwnSettingsField) {
    engine::World world;
    const std::pair<const std::string&, const std::string&> pairs[] = {
        {PrefsConstants::MAIN_MENU_SCENE_NAME(), roadside::GameSettings::getMainMenuSceneName()},
        {PrefsConstants::LOADING_SCENE_NAME(), roadside::GameSettings::getLoadingSceneName()},
        {PrefsConstants::START_UP_LOADING_SCENE_NAME(), roadside::GameSettings::getStartupLoadingSceneName()},
        {PrefsConstants::GAME_COMPLETE_SCENE_NAME(), roadside::GameSettings::getGameCompleteSceneName()},
        {PrefsConstants::LEVEL_SELECTION_SCENE_NAME(), roadside::GameSettings::getLevelSelectionSceneName()},
        {PrefsConstants::GARAGE_SCENE_NAME(), roadside::GameSettings::getGarageSceneName()},
    };
    for (auto& [copy, setting] : pairs) EXPECT_EQ(copy, setting);
}

// Stored values are found by these exact strings. A separator would turn UnlockedVehicle12 into a
// different key, and values saved under the old one would no longer be found.
TEST(PrefsConstants, CompositeKeysAppendWithoutSeparator) {
    struct Case {
        std::string key, expected;
    } cases[] = {
        {PrefsConstants::UnlockedVehicleKey(12), "UnlockedVehicle12"},
        {PrefsConstants::UnlockedVehicleKey(0), "UnlockedVehicle0"},
        {PrefsConstants::CodeKey("Safe_Lock"), "CodeSafe_Lock"},
        {PrefsConstants::FIRST_TIME_USE + "StartinAnim", "FirstTimeUseStartinAnim"},
    };
    for (auto& c : cases) EXPECT_EQ(c.key, c.expected);
}

}  // namespace
