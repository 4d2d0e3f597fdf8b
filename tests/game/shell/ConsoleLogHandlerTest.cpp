/*
 * Checks the in-game log window, which copies log lines into a text box and limits how much it
 * keeps. LogWindow builds the window, and the tests then write through engine::Log or call
 * HandleLog directly. They cover the colouring of errors, the trimming of old text at line and
 * character boundaries, and the rule that one window survives scene changes.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/shell/ConsoleLogHandler.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::ConsoleLogHandler;
using roadside::testing::Hidden;
using roadside::testing::LogLines;

// The text box is assigned while the object is hidden, so the handler has it by the time it
// becomes active.
ConsoleLogHandler* LogWindow(engine::World& w) {
    engine::GameObject* go = Hidden(w, "LogWindow");
    auto* box = w.CreateGameObject("Text", &go->transform())->AddComponent<engine::Text>();
    auto* handler = go->AddComponent<ConsoleLogHandler>();
    handler->textBox = box;
    go->SetActive(true);
    return handler;
}

TEST(ConsoleLogHandler, MirrorsPlainLinesAndErrorsButNotWarnings) {
    engine::World world;
    LogLines quiet;
    ConsoleLogHandler* console = LogWindow(world);
    engine::Log::Info("pump ready");
    engine::Log::Warning("low fuel");
    engine::Log::Error("tank empty");
    EXPECT_EQ(console->text(), "pump ready\n<color=red>tank empty</color>\n");
    EXPECT_EQ(console->textBox->text(), console->text());
    console->toggleStackTrace(true);
    console->HandleLog("with trace", "at Pump()", engine::LogLevel::Info);
    // The expected ending is 21 characters long: 11 for "with trace" and its line break, 10 for
    // the trace line and its own.
    EXPECT_EQ(console->text().substr(console->text().size() - 21), "with trace\nat Pump()\n");
    console->toggleLogStatus(false);
    engine::Log::Info("unseen");
    EXPECT_EQ(console->text().find("unseen"), std::string::npos);
    console->clearTextArea();
    EXPECT_EQ(console->textBox->text(), "");
}

TEST(ConsoleLogHandler, NeverHoldsMoreThanTenThousandCharacters) {
    struct Case {
        size_t lineLength;
        int lines;
    } cases[] = {{50, 400}, {999, 30}, {9999, 3}, {20000, 1}, {7, 5000}};
    for (const Case& c : cases) {
        engine::World world;
        LogLines quiet;
        ConsoleLogHandler* console = LogWindow(world);
        for (int i = 0; i < c.lines; ++i) {
            // Every third line is an error, so coloured and plain lines are mixed and the trimming
            // meets both kinds.
            engine::Log::Write(i % 3 == 0 ? engine::LogLevel::Error : engine::LogLevel::Info,
                               std::string(c.lineLength, static_cast<char>('a' + i % 26)));
            // The limit has to hold after each write, not only at the end.
            ASSERT_LE(console->text().size(), ConsoleLogHandler::kMaxCharacters) << c.lineLength << " #" << i;
        }
        const std::string& t = console->text();
        EXPECT_FALSE(t.empty());
        EXPECT_EQ(t.back(), '\n');
        // What is kept is whole lines, never a broken colour tag (a single line longer than
        // what is kept can only be cut inside).
        if (c.lineLength >= ConsoleLogHandler::kKeptCharacters) continue;
        size_t from = 0;
        for (size_t nl; (nl = t.find('\n', from)) != std::string::npos; from = nl + 1) {
            std::string line = t.substr(from, nl - from);
            bool red = line.rfind("<color=red>", 0) == 0 && line.size() >= 19 &&
                       line.compare(line.size() - 8, 8, "</color>") == 0;
            // The messages consist of letters only, so one of these characters in a line that is
            // not fully tagged means that a tag was cut.
            ASSERT_TRUE(red || line.find_first_of("<>/") == std::string::npos)
                << c.lineLength << ": " << line.substr(0, 30);
            // The tags add 19 characters, 11 in front and 8 behind: an error of 50 letters takes
            // up 69.
            ASSERT_EQ(line.size(), c.lineLength + (red ? 19 : 0)) << c.lineLength;
        }
    }
}

TEST(ConsoleLogHandler, CuttingNeverSplitsACharacter) {
    engine::World world;
    LogLines quiet;
    ConsoleLogHandler* console = LogWindow(world);
    std::string euros;
    // This makes 12000 bytes on a single line, so there is no line break at which to trim.
    for (int i = 0; i < 4000; ++i) euros += "\xE2\x82\xAC";  // three bytes each, no line breaks
    console->HandleLog(euros, "", engine::LogLevel::Info);
    const std::string& t = console->text();
    ASSERT_LE(t.size(), ConsoleLogHandler::kMaxCharacters);
    // 0xE2 is the first byte of the three. Starting with either of the others would mean that the
    // cut fell inside a character.
    EXPECT_EQ(static_cast<unsigned char>(t[0]), 0xE2);
}

TEST(ConsoleLogHandler, OneWindowLivesThroughSceneChanges) {
    engine::World world;
    LogLines quiet;
    ConsoleLogHandler* first = LogWindow(world);
    EXPECT_EQ(first->gameObject().scene(), &world.persistentScene());
    // References are used for both windows because they turn empty when the component is
    // destroyed, which is how the test sees which window survived.
    engine::Ref<ConsoleLogHandler> keep(first);
    world.StepFrames(1);
    engine::Ref<ConsoleLogHandler> second(LogWindow(world));
    world.StepFrames(1);
    EXPECT_FALSE(second) << "a copy that arrives later removes itself";
    ASSERT_TRUE(keep);
    // The surviving window sits in the persistent scene, so unloading the other scenes must leave
    // it in place and still receiving log lines.
    world.UnloadAllScenesExcept(nullptr);
    world.StepFrames(1);
    ASSERT_TRUE(keep);
    engine::Log::Info("still here");
    EXPECT_NE(keep->text().find("still here"), std::string::npos);
    // The first and the last match are the same only if the line occurs once.
    EXPECT_EQ(keep->text().find("still here"), keep->text().rfind("still here"))
        << "mirrored once, not twice";
}

}  // namespace
