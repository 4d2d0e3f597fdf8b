/*
 * Checks that a label's plain text and runs keep up with its text and settings, and that run
 * colours and sizes fall back to the label's own.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Text;

TEST(TextTest, RunsAndPlainTextFollowEachChange) {
    engine::World world;
    auto* t = world.CreateGameObject("TotalRp")->AddComponent<Text>();
    t->SetText("<color=white>5</color>RP");
    EXPECT_EQ(t->text(), "<color=white>5</color>RP");
    EXPECT_EQ(t->PlainText(), "5RP");
    ASSERT_EQ(t->Runs().size(), 2u);

    t->SetText("<color=white>12</color>RP");
    ASSERT_EQ(t->Runs().size(), 2u);
    EXPECT_EQ(t->Runs()[0].text, "12");

    // No new SetText follows, so switching the flag alone must change the next read: the tags now
    // count as ordinary text in a single run.
    t->richText = false;
    EXPECT_EQ(t->PlainText(), "<color=white>12</color>RP");
    ASSERT_EQ(t->Runs().size(), 1u);
    EXPECT_EQ(t->Runs()[0].text, "<color=white>12</color>RP");
}

TEST(TextTest, RunColourFadesWithTheLabel) {
    engine::World world;
    auto* t = world.CreateGameObject("Msg")->AddComponent<Text>();
    t->color = Color(0, 1, 0, 0.5f);
    t->SetText("plain <color=red>red</color>");
    const auto& runs = t->Runs();
    ASSERT_EQ(runs.size(), 2u);
    // A run without a colour takes the label's; a coloured one keeps its own but takes on the
    // label's alpha, 1 * 0.5.
    EXPECT_EQ(t->RunColor(runs[0]), Color(0, 1, 0, 0.5f));
    EXPECT_EQ(t->RunColor(runs[1]), Color(1, 0, 0, 0.5f));
    EXPECT_EQ(t->RunSize(runs[1]), t->fontSize);
}

}  // namespace
