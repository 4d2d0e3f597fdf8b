// The small timed and placed scene objects: the blinker, the scale snap, the teleport table,
// the notice dialog and the sectors.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "game/story/GlowHandler.h"
#include "game/story/NoticeScreensHandler.h"
#include "game/story/ObjectMovement.h"
#include "game/story/PerformanceHandler.h"
#include "game/story/SpringHandler.h"
#include "tests/game/story/StoryFixture.h"
#include "tests/support/LogLines.h"

namespace {

using engine::Vec3;

// The steps add up to 0.25, 0.75, 1.25 and 1.75 s, the middle of each half period. Every sample is
// thus a quarter second away from a switch, and frame rounding cannot change the result.
TEST(GlowHandler, BlinksWithAOneSecondPeriodHiddenInTheSecondHalf) {
    engine::World world;
    engine::GameObject* lamp = world.CreateGameObject("Lamp");
    auto* mesh = lamp->AddComponent<engine::MeshRenderer>();
    lamp->AddComponent<roadside::GlowHandler>();
    std::vector<bool> seen;
    for (float t : {0.25f, 0.5f, 0.5f, 0.5f}) {
        world.StepSeconds(t);
        seen.push_back(mesh->enabled());
    }
    EXPECT_EQ(seen, (std::vector<bool>{true, false, true, false}));
}

// The first snap falls between 0.9 and 1.1 s, and each further 3 s brings one more, so z goes 1,
// 0, 1, 0. The line logged per snap is counted as well, because two extra snaps would cancel out
// and leave the same scale.
TEST(SpringHandler, SnapsTheDepthScaleEveryGapStartingWithTheMinimum) {
    roadside::testing::LogLines log;
    engine::World world;
    engine::GameObject* board = world.CreateGameObject("Board");
    board->AddComponent<roadside::SpringHandler>();
    world.StepSeconds(0.9f);
    EXPECT_EQ(board->transform().localScale(), Vec3(1, 1, 1));
    world.StepSeconds(0.2f);
    EXPECT_EQ(board->transform().localScale(), Vec3(1, 1, 0));
    world.StepSeconds(3);
    EXPECT_EQ(board->transform().localScale(), Vec3(1, 1, 1));
    world.StepSeconds(3);
    EXPECT_EQ(board->transform().localScale(), Vec3(1, 1, 0));
    EXPECT_EQ(log.Count("in check"), 3);
}

TEST(ObjectMovement, PutsAnObjectAtItsPlaceAndShowsIt) {
    engine::World world;
    engine::GameObject* owner = world.CreateGameObject("Owner");
    // Hidden beforehand, so that being active afterwards can only come from the placement.
    owner->SetActive(false);
    engine::GameObject* spot = world.CreateGameObject("ShopDoor");
    spot->transform().SetPosition(Vec3(3, 0, -7));
    spot->transform().SetEulerAngles(Vec3(0, 180, 0));
    auto* table = world.CreateGameObject("Places")->AddComponent<roadside::ObjectMovement>();
    table->values.push_back({owner, &spot->transform()});
    table->setPositionAtIndex(0);
    EXPECT_TRUE(owner->activeSelf());
    EXPECT_EQ(owner->transform().position(), Vec3(3, 0, -7));
    // The object takes the spot's rotation as well as its position. Forward is -Z without
    // rotation, so the half turn about Y points it along +Z; the dot product leaves room for
    // rounding in the rotation.
    EXPECT_NEAR(glm::dot(owner->transform().forward(), Vec3(0, 0, 1)), 1, 1e-4f);
}

TEST(NoticeScreensHandler, TheReasonPicksTheTextAndWhetherTheActionButtonShows) {
    roadside::testing::StoryFixture f;
    engine::GameObject* dialog = f.Object("Notice", false);
    engine::GameObject* action = f.Object("ActionBtn", true, dialog);
    engine::Text* actionLabel = f.Object("Label", true, action)->AddComponent<engine::Text>();
    engine::Text* body = f.Object("Body", true, dialog)->AddComponent<engine::Text>();
    auto* notices = f.Object("Notices")->AddComponent<roadside::NoticeScreensHandler>();
    notices->noticeScreenDialog = dialog;
    notices->directingFuncBtn = action;
    notices->noticeScreenText = body;
    // One row holds the reason, the body text, whether the action button shows, and that button's
    // label.
    notices->noticeDetails.push_back(
        {roadside::Notice_Reason::Not_Sufficient_Cash, "Not enough coins", true, "Shop"});
    notices->showNoticeDialog(roadside::Notice_Reason::Not_Sufficient_Cash);
    EXPECT_TRUE(dialog->activeSelf());
    EXPECT_EQ(body->text(), "Not enough coins");
    EXPECT_TRUE(action->activeSelf());
    EXPECT_EQ(actionLabel->text(), "Shop");

    // The dialog is still open from the first notice with its button showing. Showing it again
    // must read the row's flag afresh and actively hide the button, not merely skip showing it.
    // The call goes by operation name with a plain number, which reaches the same row.
    notices->noticeDetails[0].isDirectingBtn = false;
    EXPECT_TRUE(notices->CallOp("showNoticeDialog", 0));
    EXPECT_FALSE(action->activeSelf()) << "a notice without an action hides the one shown before";
    notices->closeDialog();
    EXPECT_FALSE(dialog->activeSelf());
}

TEST(PerformanceHandler, SectorsGoOnAndOffAsThePlayerCrossesTheirBorders) {
    roadside::testing::LogLines log;
    engine::World world;
    auto* sectors = world.CreateGameObject("Sectors")->AddComponent<roadside::PerformanceHandler>();
    std::vector<engine::GameObject*> roots;
    for (const char* name : {"Forecourt", "Shops", "Roadside"}) {
        roots.push_back(world.CreateGameObject(name));
        sectors->environmentSectors.push_back({name, roots.back()});
    }
    sectors->sectorsSetActive(false);
    for (auto* r : roots) EXPECT_FALSE(r->activeSelf());
    sectors->enteredInSector(2);
    EXPECT_TRUE(roots[2]->activeSelf());
    EXPECT_EQ(sectors->lastEnteredSector, 2);
    // The new sector is entered before the old one is left, as happens where volumes overlap at a
    // border. Leaving sector 2 by number must therefore not disturb sector 1, which is now the
    // last entered.
    sectors->enteredInSector(1);
    sectors->exitSector(2);
    EXPECT_FALSE(roots[2]->activeSelf());
    // Without an argument the exit applies to the last entered sector, here 1.
    sectors->exitSector();
    EXPECT_FALSE(roots[1]->activeSelf());
    // An index outside the three sectors is logged and otherwise ignored, so the last entered
    // sector stays 1 and a later exit without an argument still has a valid target.
    sectors->enteredInSector(7);
    EXPECT_EQ(sectors->lastEnteredSector, 1);
    EXPECT_EQ(log.CountContaining("no sector 7"), 1);
}

}  // namespace
