/*
 * Checks how the game settings are read: from the built-in defaults, from an authored JSON asset,
 * or from the defaults again when that asset cannot be used. The fixture gives each test a
 * temporary assets folder, writes the asset text into it and loads through the same call as the
 * game. A last test reads the packaged asset and checks its sounds as well.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/Log.h"
#include "engine/store/Resources.h"
#include "game/shell/GameSettings.h"

namespace {

namespace fs = std::filesystem;

// An assets folder of its own per test, holding at most the settings file.
class GameSettingsFiles : public ::testing::Test {
  protected:
    // The folder carries the test's name, so tests do not share files. It is removed before it is
    // created, because a run that was cut short may have left an old asset behind that would spoil
    // the defaults test. Console logging is off until TearDown.
    void SetUp() override {
        engine::Log::SetConsole(false);
        dir_ = fs::temp_directory_path() /
               ("roadside-settings-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "resources");
    }
    void TearDown() override {
        fs::remove_all(dir_);
        engine::Log::SetConsole(true);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // reads it. A second call replaces the earlier text.
    void WriteAsset(const std::string& text) {
        std::ofstream(dir_ / "resources" / "Game Settings.json") << text;
    }
    roadside::GameSettings Load() { return roadside::GameSettings::Load(engine::Resources(dir_.string())); }

    // Spells out the expected values instead of comparing with a default-built object, so a
    // changed default fails here.
    void ExpectDefaults(const roadside::GameSettings& s) {
        EXPECT_EQ(s.mainMenuSceneName, "MainMenu");
        EXPECT_EQ(s.loadingSceneName, "Loading");
        EXPECT_EQ(s.levelSelectionSceneName, "LevelSelection");
        EXPECT_EQ(s.garageSceneName, "Garage");
        EXPECT_EQ(s.gamePlaySceneName, "GamePlay");
        EXPECT_EQ(s.startupLoadingSceneName, "StartupLoading");
        EXPECT_EQ(s.gameCompleteSceneName, "GameComplete");
        EXPECT_FLOAT_EQ(s.pausedTimeScale, 0.01f);
        EXPECT_FLOAT_EQ(s.resumedTimeScale, 1.0f);
        EXPECT_EQ(s.buttonClickSound, nullptr);
        EXPECT_FALSE(s.isTestBuild);
    }

    fs::path dir_;
};

TEST_F(GameSettingsFiles, WithoutAnAuthoredAssetTheBuiltInDefaultsApply) {
    ExpectDefaults(Load());
}

TEST_F(GameSettingsFiles, UnusableAssetsFallBackToTheDefaultsAsAWhole) {
    // A half-read asset would mix authored and default values; either it loads or none of it.
    for (const char* text : {"{ not json", R"({"gamePlaySceneName": "Station", "pausedTimeScale": "slow"})",
                             R"({"gamePlaySceneName": "Station", "unknownField": 1})", R"(["GamePlay"])"}) {
        // The texts are broken syntax, a value of the wrong type, an unknown field and an array in
        // place of an object. The middle two also name the valid scene "Station", so a partly
        // applied asset would show up as a wrong gamePlaySceneName.
        SCOPED_TRACE(text);
        WriteAsset(text);
        ExpectDefaults(Load());
    }
}

TEST_F(GameSettingsFiles, AnAuthoredAssetOverridesOnlyTheFieldsItNames) {
    // A sound file that is missing is no sound, not a reason to drop the whole asset.
    WriteAsset(
        R"({"gamePlaySceneName": "Station", "pausedTimeScale": 0.05, "buttonClickSound": "audio/none.wav"})");
    roadside::GameSettings s = Load();
    EXPECT_EQ(s.gamePlaySceneName, "Station");
    EXPECT_FLOAT_EQ(s.pausedTimeScale, 0.05f);
    EXPECT_EQ(s.buttonClickSound, nullptr);
    // Fields the asset leaves out keep their defaults beside the authored ones.
    EXPECT_EQ(s.mainMenuSceneName, "MainMenu");
    EXPECT_FLOAT_EQ(s.resumedTimeScale, 1.0f);
}

TEST(GameSettingsPackaged, TheShippedAssetLoadsAndNamesTheScenesOfTheGame) {
    engine::Resources packaged(engine::Resources::FindAssetsDir(""));
    ASSERT_TRUE(packaged.Exists("resources/Game Settings.json"));
    roadside::GameSettings defaults;
    roadside::GameSettings loaded = defaults;
    // Calls LoadSettings directly and asserts its result. GameSettings::Load falls back to the
    // defaults, and these equal the values checked below, so a broken asset would pass unnoticed
    // that way.
    ASSERT_TRUE(packaged.LoadSettings("Game Settings", loaded));
    EXPECT_EQ(loaded.mainMenuSceneName, "MainMenu");
    EXPECT_EQ(loaded.gamePlaySceneName, "GamePlay");
    EXPECT_FLOAT_EQ(loaded.pausedTimeScale, 0.01f);
    EXPECT_FLOAT_EQ(loaded.resumedTimeScale, 1.0f);
    // Every sound the asset names must load, or the interface silently plays nothing.
    auto raw = packaged.LoadJson("resources/Game Settings.json");
    ASSERT_TRUE(raw);
    // Pairs each field name in the raw JSON with the clip loaded from it, since a null clip alone
    // does not tell a missing file from a field left unset.
    const std::pair<const char*, engine::AudioClip*> sounds[] = {
        {"buttonClickSound", loaded.buttonClickSound},
        {"coinsCountingSound", loaded.coinsCountingSound},
        {"successfulEventSound", loaded.successfulEventSound},
        {"unsuccessfulEventSound", loaded.unsuccessfulEventSound},
    };
    for (auto& [field, clip] : sounds) {
        // An absent field or one that is not a string names no file, so its clip may be null.
        if (raw->contains(field) && (*raw)[field].is_string()) {
            EXPECT_NE(clip, nullptr) << field;
        }
    }
}

}  // namespace
