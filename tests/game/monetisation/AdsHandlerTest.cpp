/*
 * Drives the ad moments against a recording ad network and checks which ad came out and how long
 * it took. In the tests that look at ads, RecordedAds is built first and the world after it, so
 * the components find the recorder in place and are destroyed before it is taken away. Each of
 * those tests calls a moment or counts actions, steps the world by seconds and then reads the
 * recorder. LoadedAdsManager is tested through its static CountAction, which reaches the manager
 * in the scene without being handed it.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/monetisation/LoadedAdsManager.h"
#include "tests/game/monetisation/AdsFixture.h"
#include "tests/support/LogLines.h"

namespace {

using roadside::AdmobInterstitial;
using roadside::AdsHandler;
using roadside::LoadedAdsManager;
using roadside::testing::RecordedAds;

// The smallest scene in which a moment can end in an interstitial. The pointers belong to objects
// of the world and are good for as long as it lives.
struct AdScene {
    engine::World world;
    AdsHandler* handler;
    AdmobInterstitial* interstitial;
    AdScene() {
        interstitial = world.CreateGameObject("Interstitial")->AddComponent<AdmobInterstitial>();
        handler = world.CreateGameObject("Ads")->AddComponent<AdsHandler>();
    }
};

TEST(AdsHandler, EachMomentPicksAVideoOrAnInterstitialAfterItsDelay) {
    struct Case {
        void (AdsHandler::*moment)();
        bool videoReady;
        std::vector<std::string> videos;
        // Zero also picks the branch below that steps 3 s, twice the longest delay in the table,
        // and expects no interstitial in that time.
        float interstitialAfter;  // real seconds; 0: none
    } cases[] = {
        {&AdsHandler::showGameCompleteAd, true, {"plain"}, 0},
        {&AdsHandler::showGameCompleteAd, false, {}, 1.5f},
        {&AdsHandler::showGameFailAd, true, {"plain"}, 0},
        {&AdsHandler::showGameFailAd, false, {}, 1.5f},
        {&AdsHandler::showGamePauseAd, true, {"skippable"}, 0},
        {&AdsHandler::showGamePauseAd, false, {}, 0},
        {&AdsHandler::showBackToHomeAd, true, {"plain"}, 0},
        {&AdsHandler::showBackToHomeAd, false, {}, 1.0f},
        {&AdsHandler::showLoadingAd, true, {}, 1.0f},
        {&AdsHandler::showRewardedVideoAd, true, {"rewarded"}, 0},
        {&AdsHandler::showRewardedVideoAd, false, {}, 0},
        {&AdsHandler::showStartupAd, true, {}, 0},
    };
    int i = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(i++);
        RecordedAds ads;
        ads->videoReady = c.videoReady;
        // Built after videoReady is set and the recorder is in, so nothing in the scene can reach
        // the network before the case is set up.
        AdScene scene;
        // The result dialogs pause at 0.01: the delay is real time all the same.
        engine::Time::setTimeScale(0.01f);
        (scene.handler->*c.moment)();
        EXPECT_EQ(ads.Videos(), c.videos);
        if (c.interstitialAfter > 0) {
            // Brackets the delay from both sides: for 1.5 s the world stands at 1.45 s with
            // nothing shown, then at 1.55 s with exactly one show.
            scene.world.StepSeconds(c.interstitialAfter - 0.05f);
            EXPECT_EQ(ads.InterstitialShows(), 0);
            scene.world.StepSeconds(0.1f);
            EXPECT_EQ(ads.InterstitialShows(), 1);
        } else {
            scene.world.StepSeconds(3);
            EXPECT_EQ(ads.InterstitialShows(), 0);
        }
    }
}

TEST(AdsHandler, AnInterstitialNotLoadedWhenItsDelayEndsIsSkipped) {
    RecordedAds ads;
    // Must come before the scene, which makes its interstitial request without being asked. The
    // request is recorded though it is not filled, hence the one entry expected at the end.
    ads->fillInterstitials = false;
    AdScene scene;
    scene.handler->showLoadingAd();
    scene.world.StepSeconds(2);
    EXPECT_EQ(ads.InterstitialShows(), 0);
    // The scheduler asks only when one is loaded, so it does not request another either.
    EXPECT_EQ(ads->interstitials.size(), 1u);
}

TEST(AdsHandler, ASecondHandlerLeavesTheFirstInPlace) {
    roadside::testing::LogLines log;
    engine::World world;
    auto* first = world.CreateGameObject("A")->AddComponent<AdsHandler>();
    world.CreateGameObject("B")->AddComponent<AdsHandler>();
    // The first handler keeps the static Instance. The second reports itself in the log once and
    // does not take over.
    EXPECT_EQ(AdsHandler::Instance.get(), first);
    EXPECT_EQ(log.Count("Already Instance defined"), 1);
}

struct InPlay {
    engine::World world;
    LoadedAdsManager* manager;
    engine::GameObject* canvas;
    engine::Text* label;
    InPlay() {
        world.CreateGameObject("Interstitial")->AddComponent<AdmobInterstitial>();
        world.CreateGameObject("Ads")->AddComponent<AdsHandler>();
        canvas = world.CreateGameObject("AdCanvas");
        label = world.CreateGameObject("Label", &canvas->transform())->AddComponent<engine::Text>();
        // The overlay starts hidden, so a canvas found active later was switched on by the
        // manager.
        canvas->SetActive(false);
        manager = world.CreateGameObject("Loaded")->AddComponent<LoadedAdsManager>();
        manager->Ad_Canvas = canvas;
    }
};

TEST(LoadedAdsManager, TheThirdCountedActionShowsTheOverlayThenTheInterstitial) {
    RecordedAds ads;
    InPlay play;
    LoadedAdsManager::CountAction();
    LoadedAdsManager::CountAction();
    play.world.StepSeconds(1);
    EXPECT_FALSE(play.canvas->activeSelf()) << "two actions show nothing";
    LoadedAdsManager::CountAction();
    EXPECT_EQ(play.manager->Ad_Count, 0) << "the count starts again";

    // Seconds since the third action run 0.05, 0.15, 1.05, 1.2, 2.0, 2.2. With the overlay up at
    // about 0.1, the interstitial is due near 1.1 and the hiding near 2.1, so each check falls
    // just before or just after its moment.
    play.world.StepSeconds(0.05f);
    EXPECT_FALSE(play.canvas->activeSelf());
    play.world.StepSeconds(0.1f);
    ASSERT_TRUE(play.canvas->activeSelf()) << "0.1 s of game time after the third";
    EXPECT_EQ(play.label->text(), "Loading Ad....");
    play.world.StepSeconds(0.9f);
    EXPECT_EQ(ads.InterstitialShows(), 0);
    play.world.StepSeconds(0.15f);
    EXPECT_EQ(ads.InterstitialShows(), 1) << "1 s of real time after the overlay";
    play.world.StepSeconds(0.8f);
    EXPECT_TRUE(play.canvas->activeSelf());
    play.world.StepSeconds(0.2f);
    EXPECT_FALSE(play.canvas->activeSelf()) << "the overlay stays 2 s";

    LoadedAdsManager::CountAction();
    EXPECT_EQ(play.manager->Ad_Count, 1) << "a fourth action starts a new count";
}

// CountAction is static and can be called in a scene that has no manager. The test passes if the
// call and the two frames after it return.
TEST(LoadedAdsManager, WithoutAManagerCountingIsANoOp) {
    engine::World world;
    LoadedAdsManager::CountAction();
    world.StepFrames(2);
    SUCCEED();
}

}  // namespace
