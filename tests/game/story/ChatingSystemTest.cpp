/*
 * Plays conversations between two speakers and checks which box each line lands in, when the boxes
 * open and close, and when completion is reported. A line takes 0.04 s a character plus a
 * one-second hold, and the next starts after that, so the steps are sums of these times. A
 * speaker's type decides both the box and its picture. Completion is counted by a listener, which
 * shows a missing report as well as a repeated one.
 */
#include <gtest/gtest.h>

#include "game/story/ChatingSystem.h"
#include "tests/game/story/StoryFixture.h"

namespace {

using roadside::ChatingManager;
using roadside::ChatingSystem;
using roadside::Chats;
using P = roadside::Chats_Person_Type;

struct Conversation : roadside::testing::StoryFixture {
    ChatingSystem* chat = nullptr;
    engine::Image* first = nullptr;
    engine::Image* second = nullptr;
    engine::GameObject* buttons = nullptr;
    // Shared by the conversations added to this fixture; each one's completion raises it by one.
    int completed = 0;

    Conversation() {
        buttons = Controls();
        first = SpeechBox("FirstPersonBox");
        second = SpeechBox("SecondPersonBox");
        chat = Object("Conversation")->AddComponent<ChatingSystem>();
        chat->firstPersonBox = first;
        chat->secondPersonBox = second;
        chat->chatsPersonDetails = {{P::Player, "ui/story/box_player.png"},
                                    {P::Boy, "ui/story/box_boy.png"},
                                    {P::Girl, "ui/story/box_girl.png"}};
    }
    // Appends a conversation, so the first one added is the one showChat(0) plays. The listener is
    // attached before the move and goes into the list with the rest.
    void Add(P a, P b, std::vector<Chats> lines) {
        ChatingManager m;
        m.firstPersonType = a;
        m.secondPersonType = b;
        m.chats = std::move(lines);
        m.onChatCompletion.AddListener([this] { ++completed; });
        chat->chatingManager.push_back(std::move(m));
    }
};

TEST(ChatingSystem, ThreeLinesTakeTheirTypingPlusASecondEachThenCompleteOnce) {
    Conversation c;
    c.Add(P::Boy, P::Player,
          {{P::Boy, std::string(10, 'a')}, {P::Player, std::string(20, 'b')}, {P::Boy, std::string(5, 'c')}});
    c.world.StepFrames(1);
    c.chat->showChat(0);
    EXPECT_FALSE(c.buttons->activeSelf()) << "the controls are hidden while people talk";
    EXPECT_EQ(c.first->sprite, "ui/story/box_boy.png");
    EXPECT_EQ(c.second->sprite, "ui/story/box_player.png");
    EXPECT_TRUE(c.first->gameObject().activeSelf());
    EXPECT_FALSE(c.second->gameObject().activeSelf()) << "a box opens when its speaker first speaks";

    // The lines have 10, 20 and 5 characters: 35 x 0.04 + 3 = 4.4 s. The checks fall at 4.25 s and
    // 4.55 s, on either side of it.
    const float expected = 35 * 0.04f + 3 * 1.0f;
    c.world.StepSeconds(expected - 0.15f);
    EXPECT_EQ(c.completed, 0);
    c.world.StepSeconds(0.3f);
    EXPECT_EQ(c.completed, 1);
    EXPECT_FALSE(c.first->gameObject().activeSelf());
    EXPECT_FALSE(c.second->gameObject().activeSelf());
    // Time for a second completion to show itself, if the end were reported twice.
    c.world.StepSeconds(3);
    EXPECT_EQ(c.completed, 1);
}

TEST(ChatingSystem, EachBoxKeepsItsOwnLastLineWhileTheOtherSpeakerTypes) {
    Conversation c;
    c.Add(P::Player, P::Girl, {{P::Player, "Hello"}, {P::Girl, "Hi there"}, {P::Player, "Fill her up?"}});
    c.chat->showChat(0);
    // "Hello" ends its hold at 1.2 s, so at 1.25 s the other box is already typing.
    c.world.StepSeconds(0.2f + 1.05f);
    EXPECT_EQ(Conversation::LineOf(c.first), "Hello");
    // The clock is now at 2.67 s. The second line ended at 2.52 s, so the third has had 0.15 s and
    // is partly typed; that is why one letter is compared.
    c.world.StepSeconds(0.32f + 1.0f + 0.1f);
    EXPECT_EQ(Conversation::LineOf(c.second), "Hi there");
    EXPECT_EQ(Conversation::LineOf(c.first).substr(0, 1), "F") << "the third line types into the first box";
    // The third line needs 0.48 s and has had 0.75 s: fully typed, but still in its hold.
    c.world.StepSeconds(0.6f);
    EXPECT_EQ(Conversation::LineOf(c.first), "Fill her up?");
    EXPECT_EQ(Conversation::LineOf(c.second), "Hi there");
}

TEST(ChatingSystem, AConversationWithoutLinesCompletesAtOnceWithItsPicturesSet) {
    Conversation c;
    c.Add(P::Girl, P::Boy, {});
    c.chat->showChat(0);
    // No time has been stepped, so the completion has to come from within showChat itself.
    EXPECT_EQ(c.completed, 1);
    EXPECT_EQ(c.first->sprite, "ui/story/box_girl.png");
    EXPECT_EQ(c.second->sprite, "ui/story/box_boy.png");
    EXPECT_FALSE(c.first->gameObject().activeSelf());
    EXPECT_FALSE(c.second->gameObject().activeSelf());
}

TEST(ChatingSystem, ALineByNobodyInTheConversationIsSkippedRatherThanWaitedForEver) {
    Conversation c;
    c.Add(P::Boy, P::Player, {{P::Girl, "Who am I?"}, {P::Player, "OK"}});
    c.chat->showChat(0);
    // "OK" needs 0.08 s and its hold of 1 s. The 0.1 s to spare is far too short for the nine
    // characters and hold of the skipped line, so waiting for that one would fail the count.
    c.world.StepSeconds(0.08f + 1.1f);
    EXPECT_EQ(c.completed, 1);
    EXPECT_EQ(Conversation::LineOf(c.second), "OK");
    EXPECT_EQ(Conversation::LineOf(c.first), "");
}

TEST(ChatingSystem, TwoSpeakersOfOneTypeSpeakInTheFirstBoxAndDetailsAreFoundByType) {
    Conversation c;
    c.Add(P::Boy, P::Boy, {{P::Boy, "One"}, {P::Boy, "Two"}});
    c.chat->showChat(0);
    // Six characters and two holds come to 2.24 s, so both lines are over by then.
    c.world.StepSeconds(3);
    EXPECT_EQ(c.completed, 1);
    // With equal types the first box is matched first, so the second line replaces the first there
    // and the other box stays empty.
    EXPECT_EQ(Conversation::LineOf(c.first), "Two");
    EXPECT_EQ(Conversation::LineOf(c.second), "");
    // An ASSERT ends the test at a null, because the next line reads through the pointer.
    ASSERT_NE(c.chat->getDetailsOfChatPersonOfType(P::Girl), nullptr);
    EXPECT_EQ(c.chat->getDetailsOfChatPersonOfType(P::Girl)->chatBoxImage, "ui/story/box_girl.png");
    c.chat->chatsPersonDetails.clear();
    // A type without an entry gives null, so a caller has to check before using the result.
    EXPECT_EQ(c.chat->getDetailsOfChatPersonOfType(P::Girl), nullptr);
}

}  // namespace
