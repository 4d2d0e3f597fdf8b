/*
 * Checks that BuildSettings loads two page addresses from a shared JSON file and falls back to its
 * defaults. The first test writes a file for each case into a temporary folder, and the second
 * reads the file in the source assets.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/store/Resources.h"
#include "game/shell/BuildSettings.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::BuildSettings;

TEST(BuildSettings, ReadsItsAddressesAndLeavesTheRestOfTheSharedFile) {
    namespace fs = std::filesystem;
    struct Case {
        const char* file;  // null: no file
        const char* developer;
        const char* privacy;
    } cases[] = {
        {nullptr, nullptr, nullptr},
        {R"({"packageIdentifier": "a.b", "developerStorePage": "https://d", "privacyPolicyPage": "https://p",
             "someOtherKey": 3})",
         "https://d", "https://p"},
        {R"({"developerStorePage": 7})", nullptr, nullptr},
        {"not json", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // The process id in the name keeps test processes that run side by side out of each
        // other's folder.
        fs::path dir = fs::temp_directory_path() / ("roadside-build-settings-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir / "resources");
        if (c.file) std::ofstream(dir / "resources" / "Build Settings.json") << c.file;
        roadside::testing::LogLines quiet;
        BuildSettings s = BuildSettings::Load(engine::Resources(dir.string()));
        // A null in the table stands for the default, expected when the file is missing, the value
        // is not a string, or the text is not JSON.
        EXPECT_EQ(s.developerStorePage, c.developer ? c.developer : BuildSettings::defaultDeveloperStorePage);
        EXPECT_EQ(s.privacyPolicyPage, c.privacy ? c.privacy : BuildSettings::defaultPrivacyPolicyPage);
        fs::remove_all(dir);
    }
}

TEST(BuildSettings, ThePackagedFileHoldsWebAddresses) {
    BuildSettings s = BuildSettings::Load(engine::Resources(ROADSIDE_SOURCE_ASSETS));
    // rfind with position 0 can match only at the start, so this tests the prefix.
    EXPECT_EQ(s.developerStorePage.rfind("https://", 0), 0u);
    EXPECT_EQ(s.privacyPolicyPage.rfind("https://", 0), 0u);
}

}  // namespace
