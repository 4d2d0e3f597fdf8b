/*
 * Feeds markup to RichText and checks the plain text from Strip and the styled runs from Parse. A
 * tag that is not understood stays in the text as typed, while a known one vanishes and styles the
 * text up to its closing tag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RichText.h"

namespace {

using engine::Color;
using engine::RichText;
using engine::TextRun;

struct StripCase {
    std::string markup, plain;
};

TEST(RichTextTest, StripRemovesKnownTagsAndKeepsEverythingElse) {
    const StripCase cases[] = {
        {"<color=white>120</color>RP", "120RP"},
        {"<b>Bold</b> and <i>it</i>", "Bold and it"},
        {"<size=30>Big</size>", "Big"},
        {"<color=#FF000080>half red</color>", "half red"},
        {"<color=\"red\">quoted</color>", "quoted"},
        {"<COLOR=red>upper</COLOR>", "upper"},
        {"a < b and c > d", "a < b and c > d"},
        {"<unknown>x</unknown>", "<unknown>x</unknown>"},
        {"<color=nope>x</color>", "<color=nope>x</color>"},  // an unknown colour is not a tag
        {"<size=big>x</size>", "<size=big>x</size>"},
        {"x</b>", "x</b>"},  // closes nothing
        {"<b>never closed", "never closed"},
        {"<<b>x</b>", "<x"},
        {"", ""},
    };
    for (const StripCase& c : cases) EXPECT_EQ(RichText::Strip(c.markup), c.plain) << c.markup;
}

// A change of style starts a new run. Closing b ends only the bold, so "!" is still red, and once
// the colour closes, the last run has default styles again.
TEST(RichTextTest, RunsCarryNestedStyles) {
    auto runs = RichText::Parse("Total <color=red><b>12</b><size=20>!</size></color> done");
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"Total "}));
    EXPECT_EQ(runs[1].text, "12");
    EXPECT_TRUE(runs[1].hasColor);
    EXPECT_EQ(runs[1].color, Color::Red());
    EXPECT_TRUE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "!");
    EXPECT_EQ(runs[2].size, 20);
    EXPECT_FALSE(runs[2].bold);
    EXPECT_TRUE(runs[2].hasColor);
    EXPECT_EQ(runs[3], (TextRun{" done"}));
}

// Colours nest like a stack: closing the inner tag brings back red for c, not the default. Six hex
// digits give an opaque colour.
TEST(RichTextTest, InnerColourWinsAndOuterReturnsAfterIt) {
    auto runs = RichText::Parse("<color=red>a<color=#0000FF>b</color>c</color>");
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].color, Color::Red());
    EXPECT_EQ(runs[1].color, Color(0, 0, 1, 1));
    EXPECT_EQ(runs[2].color, Color::Red());
}

// The empty colour tag stands between "one" and " two" but holds no text, so the two equal styles
// join into one run.
TEST(RichTextTest, EqualStylesMergeAndEmptyTagsLeaveNoRuns) {
    auto runs = RichText::Parse("<b></b>one<color=red></color> two");
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "one two");
}

}  // namespace
