/*
 * Steps a world in small amounts of time and watches the text grow under the typing component, one
 * character every 0.04 s of game time. The first character is there as soon as showObjective
 * returns, and the looping sound stops one gap after the last, so isPlaying() serves as the sign
 * that typing is under way. The chat classes told of the end are reached by name through
 * TypeByName, which is built before the world so that the type exists when a component of it is
 * added.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/LoadContext.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/shell/Typer.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::Typer;
using roadside::testing::ChatHandlerStandIn;
using roadside::testing::ChatingSystemStandIn;
using roadside::testing::StandInCalls;
using roadside::testing::TypeByName;

// One object with the text, the sound source and the typer; the typer is added last, when the
// other two are already there.
struct Label {
    explicit Label(engine::World& w) {
        engine::GameObject* go = w.CreateGameObject("Caption");
        text = go->AddComponent<engine::Text>();
        audio = go->AddComponent<engine::AudioSource>();
        audio->playOnAwake = false;
        // The clip lasts 0.2 s and ten characters take 0.4 s, so without looping the sound would
        // end halfway and isPlaying() would no longer mean typing.
        audio->loop = true;
        audio->SetClip(engine::AudioClip::Generate("test-typing", 0.2f, 22050, [](float) { return 0.1f; }));
        typer = go->AddComponent<Typer>();
    }
    engine::Text* text;
    engine::AudioSource* audio;
    Typer* typer;
};

TEST(Typer, TypesOneCharacterPerGapWithItsSound) {
    engine::World world;
    Label label(world);
    label.typer->showObjective("Fill it up");
    EXPECT_EQ(label.text->text(), "F");
    EXPECT_TRUE(label.audio->isPlaying());
    std::vector<std::string> seen{label.text->text()};
    float t = 0;
    // The limit of 5 s keeps the loop from running for ever if the sound never stops.
    while (label.audio->isPlaying() && t < 5) {
        world.Step(0.01f);
        t += 0.01f;
        if (seen.back() != label.text->text()) seen.push_back(label.text->text());
    }
    // One entry for each distinct text, spaces counted: "Fill it up" has ten characters. Entry 3
    // is therefore the text at four characters.
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(seen[3], "Fill");
    EXPECT_EQ(label.text->text(), "Fill it up");
    // The tenth character appears after nine gaps, at 0.36 s, and the sound runs one gap more, to
    // 0.40 s.
    EXPECT_NEAR(t, 0.4f, 0.02f) << "ten characters at 0.04 s";
}

TEST(Typer, ACharacterOfSeveralBytesAppearsWhole) {
    engine::World world;
    Label label(world);
    // The two escaped bytes are one accented letter in UTF-8. The string has six bytes but five
    // characters, so five texts are expected, none of them ending in half a letter.
    label.typer->showObjective("Caf\xC3\xA9!");
    std::vector<std::string> seen{label.text->text()};
    for (int i = 0; i < 40; ++i) {
        world.Step(0.01f);
        if (seen.back() != label.text->text()) seen.push_back(label.text->text());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"C", "Ca", "Caf", "Caf\xC3\xA9", "Caf\xC3\xA9!"}));
}

// The conversation system, real or stand-in, learns through its field by name.
bool TalkComplete(const engine::TypeInfo& type, const engine::Component& chat) {
    // Looking the field up in the type information works for either class, whose C++ type is not
    // known here.
    const engine::FieldOf<engine::Component>* field = type.FindField("isTalkComplete");
    if (!field) {
        ADD_FAILURE() << "ChatingSystem has no field isTalkComplete";
        return false;
    }
    engine::SaveContext ctx;
    // The field is read by having it write itself out as a saved value, which is then taken as a
    // bool.
    return field->write(&chat, ctx).get<bool>();
}

TEST(Typer, AConversationLineMarksTheTalkComplete) {
    TypeByName<ChatingSystemStandIn> chat("ChatingSystem", {});
    engine::World world;
    engine::Component* conversation = world.CreateGameObject("Chat")->AddComponent(chat.type());
    Label label(world);
    label.typer->showChatObjective("0123456789");
    // At 0.35 s nine of the ten characters are out, the last being due at 0.36 s; the next step
    // ends at 0.45 s, past the finish at 0.40 s.
    world.StepSeconds(0.35f);
    EXPECT_FALSE(TalkComplete(chat.type(), *conversation));
    world.StepSeconds(0.1f);
    EXPECT_TRUE(TalkComplete(chat.type(), *conversation));
    EXPECT_FALSE(label.audio->isPlaying());
}

TEST(Typer, ACaptionAsksItsChatHandlerToHideIt) {
    TypeByName<ChatHandlerStandIn> handler("ChatHandler", {"disableChat"});
    engine::World world;
    world.CreateGameObject("ChatHandler")->AddComponent(handler.type());
    Label label(world);
    StandInCalls().clear();
    label.typer->showObjective("Hi");
    world.StepSeconds(0.2f);
    // Two characters need 0.08 s, so 0.2 s leaves room for a second call, which the exact list
    // would reveal.
    EXPECT_EQ(StandInCalls(), (std::vector<std::string>{"disableChat"}));
}

TEST(Typer, StoppingLeavesTheTextWhereItWas) {
    engine::World world;
    Label label(world);
    label.typer->showObjective("abcdef");
    world.StepSeconds(0.09f);
    label.typer->stopTyping();
    // A copy, so it keeps the text as it stood at the stop. At 0.09 s about three of the six
    // characters are out.
    std::string at = label.text->text();
    world.StepSeconds(1);
    EXPECT_EQ(label.text->text(), at);
    EXPECT_LT(at.size(), 6u);
}

TEST(Typer, AtThePausedTimeScaleTypingSlowsByTheSameFactor) {
    engine::World world;
    engine::Time::setTimeScale(0.01f);
    Label label(world);
    label.typer->showObjective("0123456789");
    world.StepSeconds(21);
    // Characters come at 0, 0.04 and so on up to 0.20 s of game time, which makes six by 0.21 s.
    EXPECT_EQ(label.text->text(), "012345") << "21 real seconds are 0.21 s of game time";
}

}  // namespace
