/*
 * Checks how PlayerSettings loads, repairs and saves settings.json, with a fresh directory and a
 * log capture for each test. The tests write raw text, call Load, and compare fields, ToJson and
 * the logged lines with a default-constructed object. A false return from Load still leaves a
 * usable object: good values are kept and the others hold their defaults. Load comes before
 * saving, since it is the call that receives the directory while Save and SaveIfChanged take no
 * path.
 */
#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/PlayerSettings.h"
#include "engine/platform/Log.h"

namespace app {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class PlayerSettingsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("roadside-settings-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The level is ignored, so a line of any level that reaches subscribers counts in the
        // tests that expect none or exactly one.
        logId =
            engine::Log::Subscribe([this](engine::LogLevel, const std::string& l) { logged.push_back(l); });
    }
    void TearDown() override {
        // The callback holds this, so it has to be gone before the fixture is destroyed; a later
        // log line would otherwise push into a dead vector.
        engine::Log::Unsubscribe(logId);
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next Load. Earlier contents are replaced.
    void Write(const std::string& text) { std::ofstream(dir / "settings.json") << text; }
    json Read() {
        std::ifstream in(dir / "settings.json");
        return json::parse(in);
    }
    fs::path dir;
    int logId = 0;
    std::vector<std::string> logged;
};

TEST_F(PlayerSettingsTest, NoFileMeansDefaultsAndNothingWrittenUntilAChange) {
    PlayerSettings s;
    EXPECT_TRUE(s.Load(dir.string()));
    EXPECT_EQ(s.frameCap, 60);
    EXPECT_TRUE(s.vsync);
    EXPECT_EQ(s.keyBindings.at("moveForward"), SDL_SCANCODE_W);
    EXPECT_EQ(s.controllerBindings.at("primaryAction"), "a");
    // True here means that nothing failed, not that a file was written.
    EXPECT_TRUE(s.SaveIfChanged());
    EXPECT_FALSE(fs::exists(dir / "settings.json"));
    // The field is assigned directly with no setter to note it, so SaveIfChanged has to find the
    // difference by itself.
    s.fullscreen = true;
    EXPECT_TRUE(s.SaveIfChanged());
    EXPECT_EQ(Read()["fullscreen"], true);
}

TEST_F(PlayerSettingsTest, ValuesSurviveARoundTrip) {
    PlayerSettings s;
    s.Load(dir.string());
    s.masterVolume = 0.25f;
    s.invertLook = true;
    s.fieldOfView = 75;
    // Zero is a legal frame cap and must come back as zero, not as the default 60.
    s.frameCap = 0;
    s.keyBindings["moveForward"] = SDL_SCANCODE_UP;
    s.controllerBindings["back"] = "y";
    ASSERT_TRUE(s.Save());
    PlayerSettings again;
    EXPECT_TRUE(again.Load(dir.string()));
    EXPECT_EQ(again.ToJson(), s.ToJson());
    // A file written by Save must load without a single complaint.
    EXPECT_TRUE(logged.empty());
}

TEST_F(PlayerSettingsTest, EachBadValueFallsBackToItsDefaultWithALogLine) {
    struct Case {
        const char* key;
        json value;
    };
    const Case cases[] = {
        {"masterVolume", 1.5},
        {"masterVolume", "loud"},
        {"mouseSensitivity", 0},
        {"fieldOfView", 20},
        {"fieldOfView", 500},
        {"frameCap", 59.5},
        {"frameCap", -1},
        {"vsync", "yes"},
        {"headBob", 1},
        {"keyBindings", json::array()},
        {"showAds", "no"},
        {"analyticsUploadUrl", "file:///etc/passwd"},
        {"analyticsUploadUrl", 7},
    };
    const PlayerSettings defaults;
    for (const Case& c : cases) {
        // The lines pile up over the cases; clearing them ties the count of one to this case.
        logged.clear();
        // Each inner pair starts with a string, so nlohmann builds an object from the list. The
        // value true differs from the default, which proves that the good neighbour was read.
        json doc = {{"fullscreen", true}, {c.key, c.value}};
        Write(doc.dump());
        PlayerSettings s;
        EXPECT_FALSE(s.Load(dir.string())) << c.key << " = " << c.value;
        EXPECT_EQ(s.ToJson()[c.key], defaults.ToJson()[c.key]) << c.key << " = " << c.value;
        EXPECT_TRUE(s.fullscreen) << "the good value next to it stays";
        // Stops here on an empty log, because the next line reads element 0.
        ASSERT_EQ(logged.size(), 1u) << c.key;
        EXPECT_NE(logged[0].find(c.key), std::string::npos) << logged[0];
    }
}

TEST_F(PlayerSettingsTest, AdsAndAnalyticsAreOnAndKeptLocalByDefault) {
    PlayerSettings s;
    EXPECT_TRUE(s.showAds);
    EXPECT_TRUE(s.sendAnalytics);
    EXPECT_EQ(s.analyticsUploadUrl, "");
    Write(
        R"({"showAds": false, "sendAnalytics": false, "analyticsUploadUrl": "https://stats.example.com/in"})");
    ASSERT_TRUE(s.Load(dir.string()));
    EXPECT_FALSE(s.showAds);
    EXPECT_FALSE(s.sendAnalytics);
    EXPECT_EQ(s.analyticsUploadUrl, "https://stats.example.com/in");
}

TEST_F(PlayerSettingsTest, BindingsKeepTheirGoodEntriesAndDropTheBadOnes) {
    Write(R"({"keyBindings": {"moveForward": 82, "moveLeft": 100000, "jump": 44},
              "controllerBindings": {"primaryAction": "x", "back": "banana"}})");
    PlayerSettings s;
    EXPECT_FALSE(s.Load(dir.string()));
    EXPECT_EQ(s.keyBindings.at("moveForward"), 82);
    // Entries are judged one by one: 100000 is past SDL's scancode range, so moveLeft alone
    // returns to its default. "jump" has a plausible number but is no known action and is dropped.
    EXPECT_EQ(s.keyBindings.at("moveLeft"), SDL_SCANCODE_A);
    EXPECT_FALSE(s.keyBindings.count("jump"));
    EXPECT_EQ(s.controllerBindings.at("primaryAction"), "x");
    EXPECT_EQ(s.controllerBindings.at("back"), "b");
}

TEST_F(PlayerSettingsTest, ARepairedFileIsWrittenBackWithTheDefaults) {
    Write(R"({"masterVolume": 7, "oldSetting": 1})");
    PlayerSettings s;
    EXPECT_FALSE(s.Load(dir.string()));
    // No field was touched after Load, yet the repair itself counts as a change to be saved.
    EXPECT_TRUE(s.SaveIfChanged());
    json j = Read();
    EXPECT_EQ(j["masterVolume"], 1.0);
    EXPECT_FALSE(j.contains("oldSetting"));
}

TEST_F(PlayerSettingsTest, AnUnreadableFileIsKeptAsideAndDefaultsUsed) {
    Write("{ not json");
    PlayerSettings s;
    EXPECT_FALSE(s.Load(dir.string()));
    EXPECT_TRUE(fs::exists(dir / "settings.json.broken"));
    // The bad file is moved and not copied, so the next start does not trip over it again.
    EXPECT_FALSE(fs::exists(dir / "settings.json"));
    EXPECT_EQ(s.ToJson(), PlayerSettings().ToJson());
    ASSERT_EQ(logged.size(), 1u);
    s.vsync = false;
    EXPECT_TRUE(s.SaveIfChanged());
    EXPECT_EQ(Read()["vsync"], false);
    // A new settings.json has been written since; the player's own text must still be intact
    // beside it.
    std::ifstream broken(dir / "settings.json.broken");
    std::stringstream ss;
    ss << broken.rdbuf();
    EXPECT_EQ(ss.str(), "{ not json");
}

TEST_F(PlayerSettingsTest, EachBrokenFileIsKeptBesideTheEarlierOnes) {
    // A number beyond a double, nesting past the limit, plain garbage: none ends the game.
    const std::vector<std::string> broken = {R"({"masterVolume": 1e309})",
                                             std::string(5000, '[') + std::string(5000, ']'), "{ not json"};
    for (size_t i = 0; i < broken.size(); ++i) {
        SCOPED_TRACE(i);
        Write(broken[i]);
        PlayerSettings s;
        EXPECT_FALSE(s.Load(dir.string()));
        EXPECT_EQ(s.ToJson(), PlayerSettings().ToJson());
        // Puts a good file back in place, so each round starts from a normal directory plus the
        // files kept so far. Round 0 yields ".broken", round 1 ".broken-2", round 2 ".broken-3".
        EXPECT_TRUE(s.Save());
    }
    const std::vector<std::string> kept = {"settings.json.broken", "settings.json.broken-2",
                                           "settings.json.broken-3"};
    for (size_t i = 0; i < kept.size(); ++i) {
        std::ifstream in(dir / kept[i]);
        std::stringstream ss;
        ss << in.rdbuf();
        EXPECT_EQ(ss.str(), broken[i]) << kept[i];
    }
    EXPECT_EQ(Read()["vsync"], PlayerSettings().vsync);
}

TEST_F(PlayerSettingsTest, EverySettingIsDescribedWithItsDefault) {
    const json defaults = PlayerSettings().ToJson();
    // Equal counts, together with the check per key below, catch a setting that was added to the
    // JSON but left out of Describe.
    ASSERT_EQ(PlayerSettings::Describe().size(), defaults.size());
    for (const auto& info : PlayerSettings::Describe()) {
        EXPECT_FALSE(info.help.empty()) << info.key;
        // The default text is itself JSON, so a string default needs its quotes. Comparing parsed
        // values lets 1 match 1.0.
        EXPECT_EQ(json::parse(info.defaultText), defaults[info.key]) << info.key;
    }
}

}  // namespace
}  // namespace app
