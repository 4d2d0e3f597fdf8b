/*
 * Checks how washing progress turns into a finished car and a single payment. CheckWash reads the
 * share from the HUD's first fill, shows three times that in the second, and past a mark sets
 * washdone and starts the tick. The reward follows only when the tick has grown, so time has to
 * pass between the check and the payment.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/business/WashHandler.h"
#include "game/gameplay/UIHandler.h"
#include "game/shell/PrefsConstants.h"

namespace {

using roadside::PrefsConstants;
using roadside::WashHandler;

// The wash's progress check on the HUD's two fills, without a car: the painting kit's share
// is written into the first fill by hand.
struct Progress {
    engine::World world;
    WashHandler* wash = nullptr;
    engine::Image* share = nullptr;
    engine::Image* shown = nullptr;

    Progress() {
        auto* hud = world.CreateGameObject("HUD")->AddComponent<roadside::UIHandler>();
        share = world.CreateGameObject("ProcessFill")->AddComponent<engine::Image>();
        shown = world.CreateGameObject("ProcessFill2")->AddComponent<engine::Image>();
        hud->ProcessFill = share;
        hud->ProcessFill2 = shown;
        hud->CompleteBtn = world.CreateGameObject("CompleteBtn");
        hud->HelpDialog = world.CreateGameObject("HelpDialog");
        engine::GameObject* tick = world.CreateGameObject("WashingDoneTick");
        // Scale zero is the tick's hidden state, from which it grows.
        tick->transform().SetLocalScale(engine::Vec3(0));
        wash = world.CreateGameObject("WashHandler")->AddComponent<WashHandler>();
        wash->WashingDoneTick = tick;
        world.StepFrames(1);
    }
    int Stored(const std::string& key) { return world.store().GetInt(key); }
};

TEST(WashHandlerTest, TheCarIsCleanOnceThreeTimesTheShareIsPastTheMark) {
    struct Case {
        float share, shown;
        bool done;
    };
    // 3 x 0.26 = 0.78 is not enough and 3 x 0.27 = 0.81 is, so the mark lies between them. 3 x 0.5
    // = 1.5 tests a product beyond a full bar.
    for (Case c : {Case{0.26f, 0.78f, false}, Case{0.27f, 0.81f, true}, Case{0.5f, 1.0f, true}}) {
        SCOPED_TRACE(c.share);
        Progress p;
        p.share->fillAmount = c.share;
        p.wash->CheckWash();
        EXPECT_EQ(p.wash->washdone, c.done);
        // A finished car shows a full bar at once, not the 0.81 that was computed.
        EXPECT_NEAR(p.shown->fillAmount, c.done ? 1.0f : c.shown, 1e-5f);
    }
}

TEST(WashHandlerTest, AFinishedCarPaysTenCoinsAndFiveRpOnce) {
    Progress p;
    // Non-zero balances show that the reward is added and does not replace what was there.
    p.world.store().SetInt(PrefsConstants::TOTAL_COINS, 100);
    p.world.store().SetInt(PrefsConstants::Total_RP, 50);
    p.share->fillAmount = 0.3f;
    p.wash->CheckWash();
    EXPECT_EQ(p.Stored(PrefsConstants::TOTAL_COINS), 100) << "paid once the tick has grown";
    p.world.StepSeconds(0.3f);
    EXPECT_EQ(p.Stored(PrefsConstants::TOTAL_COINS), 110);
    EXPECT_EQ(p.Stored(PrefsConstants::Total_RP), 55);
    // Later checks of the same car change nothing.
    for (int i = 0; i < 5; ++i) {
        p.share->fillAmount = 0.9f;
        p.wash->CheckWash();
        p.world.StepSeconds(0.5f);
    }
    EXPECT_EQ(p.Stored(PrefsConstants::TOTAL_COINS), 110);
    EXPECT_EQ(p.Stored(PrefsConstants::Total_RP), 55);
    // The bar was emptied after payment and stays empty, although the share still reads 0.9.
    EXPECT_FLOAT_EQ(p.shown->fillAmount, 0);
}

TEST(WashHandlerTest, CompletePressStopsTheRepeatingCheck) {
    Progress p;
    // Left running, the check would fire at 1 s and then every half second, and a share of 0.9
    // would finish the car well within the 3 s below.
    p.wash->InvokeRepeating("CheckWash", 1, 0.5f);
    p.wash->CompletePress();
    EXPECT_TRUE(p.wash->isComplete);
    p.share->fillAmount = 0.9f;
    p.world.StepSeconds(3);
    EXPECT_FALSE(p.wash->washdone);
    EXPECT_FALSE(p.wash->isNozzleActive);
}

}  // namespace
