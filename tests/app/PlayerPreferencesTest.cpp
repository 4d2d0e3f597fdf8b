/*
 * Drives PlayerPreferences against a live engine World and a settings.json in a temporary
 * directory of its own for each test. Changes go in through the public calls and are then looked
 * for in the world's audio, in what the object returns and in the file parsed back from disk. A
 * second object built on the same directory plays the part of the next start. After a refused call
 * the old value is read again, because a refusal must leave the state as it was.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/KeyTable.h"
#include "app/PlayerPreferences.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlayerPreferencesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("roadside-prefs-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a killed run may have left a directory of this name; its
        // settings would be loaded as the player's.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Parses the file anew on each call, so it shows what has reached the disk by then. A missing
    // file makes the parse throw, which fails the test.
    json File() {
        std::ifstream in(dir / "settings.json");
        return json::parse(in);
    }
    fs::path dir;
    engine::World world;
};

TEST_F(PlayerPreferencesTest, ChangesApplyAtOnceAndReachTheFileAndRefusalsChangeNothing) {
    PlayerPreferences prefs(world, dir.string());
    ASSERT_TRUE(prefs.Set("musicVolume", 0.3));
    EXPECT_FLOAT_EQ(world.audio().channelVolume(engine::AudioSystem::Channel::Music), 0.3f);
    EXPECT_FLOAT_EQ(world.audio().masterVolume(), 1) << "the pauses' master volume is not the player's";
    ASSERT_TRUE(prefs.Set("effectsVolume", 0.6));
    EXPECT_FLOAT_EQ(world.audio().channelVolume(engine::AudioSystem::Channel::Effects), 0.6f);
    // The tolerance allows for a trip through float: 0.3f widened to double is about 0.300000012.
    EXPECT_NEAR(File()["musicVolume"].get<double>(), 0.3, 1e-6);

    std::string why;
    EXPECT_FALSE(prefs.Set("musicVolume", 4, &why));
    EXPECT_NE(why.find("musicVolume"), std::string::npos);
    EXPECT_NEAR(prefs.Get("musicVolume").get<double>(), 0.3, 1e-6) << "a refused value keeps the old one";
    EXPECT_FALSE(prefs.Set("noSuchThing", 1, &why));
    EXPECT_FALSE(prefs.Set("fieldOfView", 20, &why)) << "0 or 40 to 120";

    prefs.ResetToDefaults();
    EXPECT_DOUBLE_EQ(prefs.Get("musicVolume").get<double>(), 1);
    // Get alone would pass with 0.3 still in the file; the reset has to be saved as well.
    EXPECT_DOUBLE_EQ(File()["musicVolume"].get<double>(), 1);
    // Read back by a new start.
    ASSERT_TRUE(prefs.Set("invertLook", true));
    // Built while prefs is still alive, so the change must be on disk already and cannot wait for
    // a destructor.
    PlayerPreferences again(world, dir.string());
    EXPECT_EQ(again.Get("invertLook"), json(true));
}

TEST_F(PlayerPreferencesTest, EveryDeclaredSettingIsOnAPageOnce) {
    PlayerPreferences prefs(world, dir.string());
    std::vector<std::string> keys;
    for (const auto& e : prefs.Entries()) {
        EXPECT_FALSE(e.label.empty()) << e.key;
        EXPECT_FALSE(e.group.empty()) << e.key;
        keys.push_back(e.key);
    }
    for (const char* k : {"masterVolume", "musicVolume", "effectsVolume", "mouseSensitivity", "invertLook",
                          "fieldOfView", "vsync", "frameCap", "fullscreen"})
        EXPECT_EQ(std::count(keys.begin(), keys.end(), k), 1) << k;
}

TEST_F(PlayerPreferencesTest, KeysMoveAndTheActionOnTheNewKeyTakesTheOldOne) {
    PlayerPreferences prefs(world, dir.string());
    auto actions = prefs.KeyActions();
    EXPECT_TRUE(std::none_of(actions.begin(), actions.end(), [](auto& a) { return a.first == "back"; }))
        << "the back key stays where it is";
    EXPECT_EQ(prefs.BoundKey("pause"), engine::Key::P);
    ASSERT_TRUE(prefs.BindKey("pause", engine::Key::Y));
    EXPECT_EQ(prefs.BoundKey("pause"), engine::Key::Y);
    // "yes" held Y before; it receives P, the key "pause" gave up.
    EXPECT_EQ(prefs.BoundKey("yes"), engine::Key::P) << "swapped, so no key does two things";
    EXPECT_EQ(File()["keyBindings"]["pause"].get<int>(), KeyTable::ScancodeOf(engine::Key::Y));

    std::string why;
    EXPECT_FALSE(prefs.BindKey("back", engine::Key::B, &why));
    // Taking Escape would push "back" off its key, and that binding does not move.
    EXPECT_FALSE(prefs.BindKey("pause", engine::Key::Escape, &why));
    EXPECT_EQ(prefs.BoundKey("pause"), engine::Key::Y);

    ASSERT_TRUE(prefs.BindButton("pause", "y"));
    EXPECT_EQ(prefs.BoundButton("pause"), "y");
    EXPECT_FALSE(prefs.BindButton("pause", "banana", &why));
    EXPECT_EQ(prefs.BoundButton("pause"), "y");
}

}  // namespace
}  // namespace app
