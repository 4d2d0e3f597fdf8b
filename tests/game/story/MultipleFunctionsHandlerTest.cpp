/*
 * Checks a button that works through a list of entries, one per press: each press fires the
 * current entry's event, relabels the button and moves the index on, until the list runs out or an
 * entry hides the button.
 */
#include <gtest/gtest.h>

#include "game/story/MultipleFunctionsHandler.h"
#include "tests/game/story/StoryFixture.h"

namespace {

TEST(MultipleFunctionsHandler, EachPressDoesTheNextThingAndTheLastHidesTheButton) {
    roadside::testing::StoryFixture f;
    engine::GameObject* button = f.Object("NextBtn");
    engine::Text* label = f.Object("Label", true, button)->AddComponent<engine::Text>();
    auto* presses = f.Object("Presses")->AddComponent<roadside::MultipleFunctionsHandler>();
    presses->isButton = true;
    presses->buttonToCallFunction = button;
    std::vector<int> done;
    for (int i = 0; i < 3; ++i) {
        roadside::MultipleFunctions m;
        // An entry's text is what the button shows after that entry has run, so it names the next
        // press: entry 0 leaves "Step 2" behind.
        m.buttonText = "Step " + std::to_string(i + 2);
        m.vidnetEvent.AddListener([&done, i] { done.push_back(i); });
        presses->multipleFunctions.push_back(std::move(m));
    }
    presses->performTask();
    EXPECT_EQ(label->text(), "Step 2");
    presses->performTask();
    EXPECT_EQ(label->text(), "Step 3");
    EXPECT_TRUE(button->activeSelf());
    presses->performTask();
    EXPECT_FALSE(button->activeSelf());
    // Presses past the end must do nothing; the recorded order below would show a repeated or
    // wrapped entry.
    presses->performTask();
    presses->performTask();
    EXPECT_EQ(done, (std::vector<int>{0, 1, 2}));

    presses->enableBtn();
    EXPECT_TRUE(button->activeSelf());
    presses->isButton = false;
    presses->disableBtn();
    EXPECT_TRUE(button->activeSelf()) << "without a button there is nothing to hide";
}

TEST(MultipleFunctionsHandler, AnEntryMayHideTheButtonEarly) {
    roadside::testing::StoryFixture f;
    engine::GameObject* button = f.Object("NextBtn");
    auto* presses = f.Object("Presses")->AddComponent<roadside::MultipleFunctionsHandler>();
    presses->isButton = true;
    presses->buttonToCallFunction = button;
    presses->multipleFunctions.resize(3);
    // Hiding the button does not end the list: the index still moves to 1, so the next call would
    // run the second entry. The entries have no listeners and the button no label, and both are
    // accepted.
    presses->multipleFunctions[0].isToDeactivateBtn = true;
    presses->performTask();
    EXPECT_FALSE(button->activeSelf());
    EXPECT_EQ(presses->currentIndex, 1);
}

}  // namespace
