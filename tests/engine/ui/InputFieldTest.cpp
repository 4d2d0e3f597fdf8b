/*
 * Drives a text field with simulated clicks, typed text and key taps, and checks what it stores,
 * shows and reports. MakeField puts each field on a canvas of its own and hooks its two events to
 * counters in the fixture. Type and Tap queue their input and then step one frame, so the result
 * can be read right after the call.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace {

using engine::InputField;
using engine::Key;
using Content = InputField::ContentType;

class InputFieldTest : public UiFixture {
  protected:
    InputField* MakeField(Content type, int limit) {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        engine::GameObject* go = MakeImage(canvas, "Field", 100, 100, 300, 40);
        auto* f = go->AddComponent<InputField>();
        f->contentType = type;
        f->characterLimit = limit;
        engine::GameObject* label = world.CreateGameObject("Text", &go->transform());
        f->textComponent = label->AddComponent<engine::Text>();
        f->onValueChanged.AddListener([this] { ++changes; });
        f->onEndEdit.AddListener([this] { ++endEdits; });
        return f;
    }
    void Type(const std::string& s) {
        world.input().AddText(s);
        world.StepFrames(1);
    }
    // Press and release are both queued before the frame runs, so a key that is already up again
    // must still count as pressed in it.
    void Tap(Key k) {
        world.input().SetKeyState(k, true);
        world.input().SetKeyState(k, false);
        world.StepFrames(1);
    }
    int changes = 0, endEdits = 0;
};

struct SetCase {
    Content type;
    int limit;
    std::string set, expected;
};

// A limit of 0 means no limit. The filter comes before the cut: a Pin of "12-34 56" with limit 4
// becomes 123456 and then 1234, where cutting first would leave 123. A minus is kept only at the
// start and counts towards the limit, so "-9876" with 3 gives -98.
TEST_F(InputFieldTest, TextKeepsToTheLimitAndContentType) {
    const SetCase cases[] = {
        {Content::Standard, 0, "hello world", "hello world"},
        {Content::Standard, 5, "hello world", "hello"},
        {Content::Standard, 3, "żółw", "żół"},  // characters, not bytes
        {Content::IntegerNumber, 0, "-12a3.5", "-1235"},
        {Content::IntegerNumber, 0, "4-2", "42"},
        {Content::IntegerNumber, 3, "-9876", "-98"},
        {Content::Pin, 4, "12-34 56", "1234"},
    };
    for (const SetCase& c : cases) {
        InputField* f = MakeField(c.type, c.limit);
        f->SetText(c.set);
        EXPECT_EQ(f->text(), c.expected) << c.set;
        EXPECT_EQ(f->caretPosition(), f->length());
    }
}

TEST_F(InputFieldTest, ClickFocusesAndTypingGoesInAtTheCaret) {
    InputField* f = MakeField(Content::IntegerNumber, 4);
    EXPECT_TRUE(events.Click(f->gameObject()));
    EXPECT_TRUE(f->isFocused());
    EXPECT_EQ(events.focused(), f);

    Type("1x2");
    EXPECT_EQ(f->text(), "12");
    Tap(Key::LeftArrow);
    Type("93");  // inserted before the 2, then the limit of 4 is reached
    EXPECT_EQ(f->text(), "1932");
    Type("7");
    EXPECT_EQ(f->text(), "1932");
    Tap(Key::Backspace);  // removes the 3 before the caret
    EXPECT_EQ(f->text(), "192");
    EXPECT_EQ(f->textComponent->text(), "192");
    // The edits that gave 12, 1932 and 192. A typed string counts once however long it is, and the
    // arrow key and the refused 7 do not count.
    EXPECT_EQ(changes, 3);

    Tap(Key::Enter);
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(endEdits, 1);
    Type("5");  // not focused any more
    EXPECT_EQ(f->text(), "192");
}

TEST_F(InputFieldTest, PressingElsewhereEndsTheEditAndPinShowsMasked) {
    InputField* f = MakeField(Content::Pin, 4);
    events.Click(f->gameObject());
    Type("4821");
    EXPECT_EQ(f->text(), "4821");
    // Masking changes only what is shown; text() keeps the digits.
    EXPECT_EQ(f->DisplayText(), "****");
    EXPECT_EQ(f->textComponent->text(), "****");

    events.ClickAt({1000, 600});  // empty screen
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(endEdits, 1);
}

// Standard content without a limit would accept "abc", so the empty text comes from the missing
// focus and not from a filter.
TEST_F(InputFieldTest, NonInteractableFieldCannotBeFocused) {
    InputField* f = MakeField(Content::Standard, 0);
    f->interactable = false;
    events.Click(f->gameObject());
    Type("abc");
    EXPECT_FALSE(f->isFocused());
    EXPECT_EQ(f->text(), "");
}

}  // namespace
