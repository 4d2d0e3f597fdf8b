/*
 * Checks when the result scenes ask the player for a rating. A completion adds one to a stored
 * count and a failure takes one away; at two the dialog opens and the count returns to zero.
 * Rating sets the count to -2, which puts the next dialog four completions away. The count lives
 * in the world's store, so it carries over between the result scenes built in one world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/RateDialogButtonHandler.h"
#include "game/shell/RateUsDialog.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::PrefsConstants;
using roadside::RateUsDialog;
using roadside::testing::Hidden;

// One result scene: its rate-us counter with a dialog template.
RateUsDialog* ResultScene(engine::World& w) {
    // The template sits under an inactive holder, which keeps it out of play without switching off
    // the template object itself.
    engine::GameObject* holder = Hidden(w, "Prefabs");
    engine::GameObject* dialog = w.CreateGameObject("RateUsDialog", &holder->transform());
    dialog->AddComponent<roadside::RateDialogButtonHandler>();
    // Inactive until the template is assigned, so the component wakes with it in place.
    engine::GameObject* go = Hidden(w, "RateUs");
    auto* rate = go->AddComponent<RateUsDialog>();
    rate->rateUsDialogTemplate = dialog;
    go->SetActive(true);
    return rate;
}

// Leaves out dialogs already marked for destruction, since they can still be found until they are
// really removed.
int OpenDialogs(engine::World& w) {
    int n = 0;
    for (auto* d : w.FindObjectsOfType<roadside::RateDialogButtonHandler>())
        if (!d->IsDestroyPending()) ++n;
    return n;
}

TEST(RateUsDialog, CompletionsCountUpFailuresDownAndTwoOpenTheDialog) {
    struct Case {
        const char* name;
        int start;            // stored count; -100: none stored
        std::string results;  // c: completed, f: failed
        // The stored count after each result. From 1, a completion reaches 2, which opens the
        // dialog and stores 0.
        std::vector<int> counts;
        std::vector<bool> dialog;
    } cases[] = {
        {"fresh: complete, complete", -100, "cc", {1, 0}, {false, true}},
        {"fail, complete, complete", -100, "fcc", {-1, 0, 1}, {false, false, false}},
        {"then one more", -100, "fccc", {-1, 0, 1, 0}, {false, false, false, true}},
        {"after rating, four completions", -2, "cccc", {-1, 0, 1, 0}, {false, false, false, true}},
    };
    for (const Case& c : cases) {
        engine::World world;
        // With -100 the key is left missing, so the case starts from the default a fresh install
        // sees.
        if (c.start != -100) world.store().SetInt(PrefsConstants::RATE_US_DIALOG_COUNT, c.start);
        for (size_t i = 0; i < c.results.size(); ++i) {
            // Each result is a fresh result scene.
            engine::World& w = world;
            RateUsDialog* rate = ResultScene(w);
            // Counted after the scene is built, since dialogs from earlier results may still be
            // open and the new template must not be taken for a new dialog.
            int before = OpenDialogs(w);
            if (c.results[i] == 'c')
                rate->addRateUsCount();
            else
                rate->subtractRateUsCount();
            EXPECT_EQ(w.store().GetInt(PrefsConstants::RATE_US_DIALOG_COUNT), c.counts[i])
                << c.name << " #" << i;
            EXPECT_EQ(OpenDialogs(w) > before, c.dialog[i]) << c.name << " #" << i;
            EXPECT_EQ(rate->openDialog() != nullptr, c.dialog[i]) << c.name << " #" << i;
        }
    }
}

TEST(RateUsDialog, RatingOpensTheStoreAndPutsTheNextQuestionFarAway) {
    engine::World world;
    // One short of the limit, so the single completion below opens the dialog.
    world.store().SetInt(PrefsConstants::RATE_US_DIALOG_COUNT, 1);
    RateUsDialog* rate = ResultScene(world);
    rate->addRateUsCount();
    auto* buttons = rate->openDialog()->GetComponent<roadside::RateDialogButtonHandler>();
    buttons->rateUsButtonClicked();
    EXPECT_EQ(world.store().GetInt(PrefsConstants::RATE_US_DIALOG_COUNT), -2);
    auto& platform = dynamic_cast<engine::RecordingPlatform&>(world.platform());
    ASSERT_EQ(platform.openedUrls().size(), 1u);
    EXPECT_EQ(platform.openedUrls()[0], "market://details?id=com.roadside.test");
    // A destroy requested by the rating button would take effect during this frame, so the check
    // after it shows the dialog really stays.
    world.StepFrames(1);
    EXPECT_NE(rate->openDialog(), nullptr) << "the dialog stays open";
    buttons->notNowButtonClicked();
    world.StepFrames(1);
    EXPECT_EQ(rate->openDialog(), nullptr);
}

}  // namespace
