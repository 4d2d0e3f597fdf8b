/*
 * Times captions from being asked for to being hidden: a line types at 0.04 s a character, then
 * stays for its own hold time. The tests also replace a line and turn it off, both during typing
 * and during the hold, to show that nothing left of the old line touches the new one.
 */
#include <gtest/gtest.h>

#include "game/story/ChatHandler.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using roadside::ChatHandler;

struct Captions : roadside::testing::StoryFixture {
    ChatHandler* handler = nullptr;
    engine::Text* text = nullptr;
    Captions() {
        text = TypedText("ChatText", canvas, false);
        handler = Object("ChatHandler")->AddComponent<ChatHandler>();
        handler->chatText = text;
        // A hold time in seconds, then the line. Both lines have ten characters, so each takes 0.4
        // s to type.
        handler->chats = {{5, "0123456789"}, {2, "Next line!"}};
    }
    bool Shown() const { return text->gameObject().activeSelf(); }
};

TEST(ChatHandler, ALineStaysItsHoldTimeAfterItsLastCharacter) {
    Captions c;
    c.handler->showChat(0);
    EXPECT_TRUE(c.Shown());
    // Reaches 5.32 s, just short of the 5.4 s at which the line goes; the next step reaches 5.52
    // s.
    c.world.StepSeconds(0.42f + 4.9f);
    EXPECT_TRUE(c.Shown());
    EXPECT_EQ(c.text->text(), "0123456789");
    c.world.StepSeconds(0.2f);
    EXPECT_FALSE(c.Shown());
}

TEST(ChatHandler, ANewLineKeepsItsOwnFullHoldUndisturbedByTheOldCountdown) {
    Captions c;
    c.handler->showChat(0);
    c.world.StepSeconds(0.42f + 1.0f);
    c.handler->showChat(1);
    EXPECT_FLOAT_EQ(c.handler->timeToDisableChat, 2);
    // The first line would have hidden at 5.4 s; the second is typed by 1.85 s and held 2 s.
    c.world.StepSeconds(0.42f + 1.9f);
    // The clock is at 3.74 s, and the second line, asked for at 1.42 s, is due to go at 3.82 s.
    EXPECT_TRUE(c.Shown());
    EXPECT_EQ(c.text->text(), "Next line!");
    c.world.StepSeconds(0.2f);
    EXPECT_FALSE(c.Shown());
}

TEST(ChatHandler, ALineAskedForMidTypingReplacesTheOldOne) {
    Captions c;
    c.handler->showChat(0);
    c.world.StepSeconds(0.1f);
    c.handler->showChat(1);
    c.world.StepSeconds(0.6f);
    EXPECT_EQ(c.text->text(), "Next line!");
}

TEST(ChatHandler, TurningOffHidesAHeldLineAtOnceAndForGood) {
    Captions c;
    c.handler->showChat(0);
    c.world.StepSeconds(1);
    c.handler->turnOffChat();
    EXPECT_FALSE(c.Shown());
    c.handler->showChat(1);
    // Turned off while still typing. The second that follows would be long enough to finish the
    // line, so typing that went on and showed it again would be caught.
    c.handler->turnOffChat();
    c.world.StepSeconds(1);
    EXPECT_FALSE(c.Shown());
}

}  // namespace
