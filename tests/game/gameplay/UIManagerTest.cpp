/*
 * Checks UIManager against the stored values, the time scale and the panels that its button
 * handlers switch. Each test builds a world and a HudFixture, lets BuildUIManager create the HUD,
 * and steps a frame so that start-up work is done before anything is read. Numbers written to the
 * store afterwards reach the labels with the next frame, while the button handlers take effect as
 * soon as they are called. The last test covers which HUD the static instance refers to.
 */
#include <gtest/gtest.h>

#include "game/gameplay/UIManager.h"
#include "tests/game/gameplay/HudFixture.h"

namespace {

using roadside::UIManager;
using roadside::testing::HudFixture;

TEST(UIManager, FirstStartSeedsCoinsAndFuelOnlyOnce) {
    struct Case {
        const char* name;
        int firstTimeUse, coins, gas;
        int expectCoins, expectGas;
    } cases[] = {
        {"fresh install", 0, 0, 0, 500, 75},
        // A player who spent everything must not get a second start-up bonus.
        {"returning, broke", 1, 0, 0, 0, 0},
        {"returning", 1, 123, 40, 123, 40},
        {"returning in debt", 1, -50, 12, -50, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::World world;
        HudFixture hud(world);
        // The values must be stored before the HUD's first frame, because that is when it decides
        // whether to seed. FirstTimeUse 0 leads to 500 coins and 75 fuel, while 1 leaves even zero
        // or negative amounts alone.
        hud.Stored({{"FirstTimeUse", c.firstTimeUse}, {"TotalCoins", c.coins}, {"TotalGas", c.gas}});
        UIManager* ui = hud.BuildUIManager();
        world.StepFrames(1);
        EXPECT_EQ(hud.store().GetInt("FirstTimeUse"), 1);
        EXPECT_EQ(hud.store().GetInt("TotalCoins"), c.expectCoins);
        EXPECT_EQ(hud.store().GetInt("TotalGas"), c.expectGas);
        EXPECT_EQ(ui->TotalCoins, c.expectCoins);
        EXPECT_EQ(ui->TotalgasRightNOw, c.expectGas);
        EXPECT_EQ(ui->GamePlayCash->text(), std::to_string(c.expectCoins));
        EXPECT_EQ(ui->ComputerCash->text(), std::to_string(c.expectCoins));
        EXPECT_EQ(ui->TotalGas->text(), std::to_string(c.expectGas));
        EXPECT_EQ(ui->TotalGasMainMenu->text(), std::to_string(c.expectGas));
    }
}

TEST(UIManager, SecondSceneStartDoesNotSeedAgain) {
    engine::World world;
    HudFixture hud(world);
    hud.BuildUIManager();
    world.StepFrames(1);
    // An amount other than the seeded 500 is needed here, or a second seeding would go unnoticed.
    hud.store().SetInt("TotalCoins", 20);
    // The next gameplay scene brings a HUD of its own.
    hud.BuildUIManager();
    world.StepFrames(1);
    EXPECT_EQ(hud.store().GetInt("TotalCoins"), 20);
    EXPECT_EQ(hud.store().GetInt("TotalGas"), 75);
}

TEST(UIManager, NegativeRpIsStoredBackAsZeroWithinOneFrame) {
    struct Case {
        int stored, expected;
    } cases[] = {{-3, 0}, {-1, 0}, {0, 0}, {7, 7}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine::World world;
        HudFixture hud(world);
        UIManager* ui = hud.BuildUIManager();
        // Start-up is finished before the test writes Rp, so the next frame shows only what the
        // regular update does.
        world.StepFrames(1);
        hud.store().SetInt("Rp", c.stored);
        // A penalty reads back as written until the HUD's next frame.
        EXPECT_EQ(hud.store().GetInt("Rp"), c.stored);
        world.StepFrames(1);
        EXPECT_EQ(hud.store().GetInt("Rp"), c.expected);
        // text() returns the markup as written and PlainText() the string without its tags: 7
        // gives "<color=white>7</color>RP" and "7RP".
        EXPECT_EQ(ui->TotalRp->text(), "<color=white>" + std::to_string(c.expected) + "</color>RP");
        EXPECT_EQ(ui->TotalRp->PlainText(), std::to_string(c.expected) + "RP");
    }
}

TEST(UIManager, CoinReadoutsFollowTheStoreWithinOneFrame) {
    engine::World world;
    HudFixture hud(world);
    UIManager* ui = hud.BuildUIManager();
    world.StepFrames(1);
    hud.store().SetInt("TotalCoins", 1234567);
    world.StepFrames(1);
    EXPECT_EQ(ui->GamePlayCash->text(), "1234567");
    EXPECT_EQ(ui->ComputerCash->text(), "1234567");
}

TEST(UIManager, ResumeRestoresTimeAndControlsWithOrWithoutAPause) {
    // Resuming without a pause must end in the same state, so a stray call to the resume handler
    // does no harm to time or controls.
    for (bool pauseFirst : {true, false}) {
        SCOPED_TRACE(pauseFirst ? "pause, resume" : "resume alone");
        engine::World world;
        HudFixture hud(world);
        UIManager* ui = hud.BuildUIManager();
        world.StepFrames(1);
        if (pauseFirst) {
            ui->OnPauseBtnClick();
            EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_TRUE(ui->PausePannel->activeSelf());
            EXPECT_FALSE(ui->PadCanvas->enabled());
        }
        ui->OnResumeBtnClick();
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
        EXPECT_FALSE(ui->PausePannel->activeSelf());
        EXPECT_TRUE(ui->PadCanvas->enabled());
    }
}

TEST(UIManager, TerminalPagesAndNotices) {
    // Each step runs from the state the previous one left; the terminal has three views and
    // the two notices stop the game until confirmed.
    engine::World world;
    HudFixture hud(world);
    UIManager* ui = hud.BuildUIManager();
    world.StepFrames(1);
    // One row is a handler to call and the state expected right after it: the terminal's root, its
    // main page, its order page, the touch controls and the time scale. The rows depend on their
    // order, so a new one must fit the state left by the row above it.
    struct Step {
        const char* what;
        void (UIManager::*op)();
        bool root, main, order, pad;
        float timeScale;
    } steps[] = {
        {"open", &UIManager::OnComputerbtnclick, true, true, false, false, 1},
        {"order page", &UIManager::OnOrderBtnClick, true, false, true, false, 1},
        {"back", &UIManager::OnOrderBackBtnClick, true, true, false, false, 1},
        {"order page again", &UIManager::OnOrderBtnClick, true, false, true, false, 1},
        {"reopen from the order page", &UIManager::OnComputerbtnclick, true, true, false, false, 1},
        {"close", &UIManager::ComputerPannelOff, false, true, false, true, 1},
        {"open", &UIManager::OnComputerbtnclick, true, true, false, false, 1},
        {"order page", &UIManager::OnOrderBtnClick, true, false, true, false, 1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        (ui->*s.op)();
        EXPECT_EQ(ui->ComputerPannel->activeSelf(), s.root);
        // activeSelf is the object's own flag and ignores its parents. That is why the "close" row
        // expects the main page to be true while the root is false: closing from the main page
        // hides only the root.
        EXPECT_EQ(ui->MainComputerPannel->activeSelf(), s.main);
        EXPECT_EQ(ui->OrderPannel->activeSelf(), s.order);
        EXPECT_EQ(ui->PadCanvas->enabled(), s.pad);
        EXPECT_FLOAT_EQ(engine::Time::timeScale(), s.timeScale);
    }

    // An order the coins do not cover: the notice stops the game; confirming it closes the
    // terminal completely, not only the notice.
    ui->NoCash->SetActive(true);
    // The notice and the stopped time are set by hand, so only the confirm handler is under test.
    // The last row above left the order page open, which gives CashOk a page and a terminal to
    // close.
    engine::Time::setTimeScale(0);
    ui->CashOk();
    EXPECT_FALSE(ui->NoCash->activeSelf());
    EXPECT_FALSE(ui->OrderPannel->activeSelf());
    EXPECT_FALSE(ui->ComputerPannel->activeSelf());
    EXPECT_TRUE(ui->PadCanvas->enabled());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);

    // No fuel stock: the notice's confirm resumes play and the controls.
    ui->PadCanvas->SetEnabled(false);
    // CashOk has just restored the controls and the time scale. Both are switched off again before
    // GasOk, or the checks below would pass even if it did nothing.
    ui->NoGas->SetActive(true);
    engine::Time::setTimeScale(0);
    ui->GasOk();
    EXPECT_FALSE(ui->NoGas->activeSelf());
    EXPECT_TRUE(ui->PadCanvas->enabled());
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST(UIManager, TheFirstLiveHudKeepsTheInstanceUntilItIsGone) {
    engine::World world;
    HudFixture hud(world);
    UIManager* first = hud.BuildUIManager();
    UIManager* second = hud.BuildUIManager();
    // The HUD built first holds the instance although a second one exists, and no frame is needed
    // for it to be set.
    EXPECT_EQ(UIManager::instance.get(), first);
    world.Destroy(&first->gameObject());
    world.StepFrames(1);
    // The second HUD is still alive, yet the instance is empty: one that lost the claim when it
    // was built does not step in later. Only a HUD built after the first is gone takes over.
    EXPECT_EQ(UIManager::instance.get(), nullptr);
    // A HUD arriving with the next scene takes over from the one that was unloaded.
    UIManager* third = hud.BuildUIManager();
    EXPECT_EQ(UIManager::instance.get(), third);
    (void)second;
}

}  // namespace
