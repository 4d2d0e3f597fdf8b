/*
 * Runs house ads on a stepped world with short, known times, so loading, playing, skipping and
 * closing can be checked without waiting. Ads are created or initialized first, the world is
 * stepped past the load time, and then they are shown. While a card is up the network holds the
 * world's takeover, which stops game time although the ad itself goes on. Tests end by checking
 * that the card and the takeover are gone, since a leftover takeover would leave the game frozen.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "kits/ads/HouseAdNetwork.h"

namespace {

using kits::HouseAdNetwork;
using kits::HouseAdSettings;
using Result = kits::VideoAdsSdk::ShowResult;

// The world is declared before the network that is built on it, so on destruction the network's
// pointer is released while the world still exists.
struct Network {
    engine::World world;
    std::shared_ptr<HouseAdNetwork> ads;
    explicit Network(HouseAdSettings s = Settings()) {
        ads = std::make_shared<HouseAdNetwork>(
            world, s, std::vector<kits::HousePromotion>{{"Harbour Haul", "Load the ferry.", "", ""}});
    }
    static HouseAdSettings Settings() {
        HouseAdSettings s;
        // These three numbers drive the steps in the tests: ready after 1 second, a skip offered
        // from 2, and the end of a video at 4.
        s.loadSeconds = 1;
        s.videoSeconds = 4;
        s.skipAfterSeconds = 2;
        return s;
    }
    engine::GameObject* Find(const std::string& name) { return world.Find(name); }
    // Gives false both when no object has that name and when the event system does not take the
    // click.
    bool Click(const std::string& name) {
        engine::GameObject* go = world.Find(name);
        return go && world.events().Click(*go);
    }
};

TEST(HouseAdNetwork, AnInterstitialLoadsAfterItsTimeAndHoldsTheGameUntilClosed) {
    Network n;
    auto ad = n.ads->CreateInterstitial("unit");
    int closed = 0;
    ad->OnAdClosed([&] { ++closed; });
    ad->LoadAd();
    n.world.StepSeconds(0.9f);
    EXPECT_FALSE(ad->IsLoaded());
    n.world.StepSeconds(0.2f);
    ASSERT_TRUE(ad->IsLoaded());

    // A scale other than 1 shows that the ad holds the game by its takeover: had it paused by
    // setting the scale to 0 or put it back to 1, the later check would fail.
    engine::Time::setTimeScale(0.5f);
    ad->Show();
    EXPECT_EQ(n.ads->cardShowing(), HouseAdNetwork::CardKind::Interstitial);
    EXPECT_EQ(n.world.takeover(), n.ads.get());
    const double gameTime = n.world.time().gameTime();
    n.world.StepSeconds(10);
    EXPECT_EQ(n.world.time().gameTime(), gameTime) << "no game time passes behind the ad";
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.5f) << "the time scale is the game's own";
    EXPECT_EQ(n.ads->cardShowing(), HouseAdNetwork::CardKind::Interstitial) << "it stays until closed";
    EXPECT_FALSE(ad->IsLoaded()) << "shown once";

    ASSERT_TRUE(n.Click("CloseAdBtn"));
    // The click alone is not enough to check against: one frame is stepped before the callback and
    // the takeover are looked at, and another before game time is seen to move.
    n.world.StepFrames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(n.world.takeover(), nullptr);
    EXPECT_EQ(n.ads->cardShowing(), HouseAdNetwork::CardKind::None);
    n.world.StepFrames(1);
    EXPECT_GT(n.world.time().gameTime(), gameTime) << "the game goes on";
}

TEST(HouseAdNetwork, VideosEndAsTheirKindSays) {
    // One way of watching a video: skipAt is counted in seconds from Show, and results stays empty
    // where no callback is passed, because nothing could report there.
    struct Case {
        std::string placement;
        bool withResult;
        float skipAt;  // <0: watch to the end
        bool skipButton;
        std::vector<Result> results;
    } cases[] = {
        {"rewardedVideo", true, -1, true, {Result::Finished}},
        {"rewardedVideo", true, 2.1f, true, {Result::Skipped}},
        {"rewardedVideo", true, 1.0f, true, {Result::Finished}},  // too early: the skip is not there yet
        {"", false, 2.1f, true, {}},
        {"rewardedVideo", false, -1, false, {}},
    };
    int i = 0;
    for (const Case& c : cases) {
        // The trace gives the row's index in a failure message, as the placements repeat.
        SCOPED_TRACE(i++);
        Network n;
        n.ads->Initialize("game", false);
        EXPECT_FALSE(n.ads->IsReady());
        n.world.StepSeconds(1.05f);
        ASSERT_TRUE(n.ads->IsReady());
        std::vector<Result> results;
        if (c.withResult)
            n.ads->Show(c.placement, [&](Result r) { results.push_back(r); });
        else
            n.ads->Show(c.placement);
        EXPECT_FALSE(n.ads->IsReady()) << "one at a time";
        if (!c.skipButton) {
            // 2.5 seconds is past the 2 at which a skip would appear, so a missing button means
            // the placement forbids it and not that it is too early.
            n.world.StepSeconds(2.5f);
            EXPECT_EQ(n.Find("SkipAdBtn"), nullptr) << "this one cannot be skipped";
            EXPECT_NE(n.Find("AdProgress"), nullptr);
        }
        if (c.skipAt >= 0) {
            n.world.StepSeconds(c.skipAt);
            if (engine::GameObject* skip = n.Find("SkipAdBtn")) n.world.events().Click(*skip);
            // Called directly as well as through the button, so at 1.0 an early skip must be
            // refused here too; the video then runs on to 4 and reports Finished.
            n.ads->SkipVideo();
        }
        n.world.StepSeconds(5);
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(n.ads->cardShowing(), HouseAdNetwork::CardKind::None);
        EXPECT_EQ(n.world.takeover(), nullptr);
    }
}

TEST(HouseAdNetwork, NoFillMeansNothingIsEverReadyOrShown) {
    HouseAdSettings s = Network::Settings();
    s.fill = false;
    Network n(s);
    n.ads->Initialize("game", false);
    auto ad = n.ads->CreateInterstitial("unit");
    ad->LoadAd();
    auto banner =
        n.ads->CreateBanner("unit", kits::MobileAdsSdk::AdSize::Banner, kits::MobileAdsSdk::AdPosition::Top);
    banner->LoadAd();
    // Five times the load time, so nothing is merely late.
    n.world.StepSeconds(5);
    EXPECT_FALSE(n.ads->IsReady());
    EXPECT_FALSE(ad->IsLoaded());
    // Showing an ad that never loaded must do nothing, leaving no card.
    ad->Show();
    EXPECT_FALSE(banner->IsShowing());
    EXPECT_EQ(n.ads->cardShowing(), HouseAdNetwork::CardKind::None);
}

TEST(HouseAdNetwork, AVideoThatFailsToPlayReportsIt) {
    HouseAdSettings s = Network::Settings();
    s.videosFail = true;
    Network n(s);
    n.ads->Initialize("game", false);
    n.world.StepSeconds(1.1f);
    std::vector<Result> results;
    n.ads->Show("rewardedVideo", [&](Result r) { results.push_back(r); });
    // No step lies between Show and this check, so the failure has to be reported within the call
    // itself.
    EXPECT_EQ(results, std::vector<Result>{Result::Failed});
    EXPECT_EQ(n.world.takeover(), nullptr);
}

TEST(HouseAdNetwork, TheBannerSitsAtItsCornerAndGoesWhenHidden) {
    using P = kits::MobileAdsSdk::AdPosition;
    struct {
        P position;
        engine::Vec2 anchor;
    } cases[] = {{P::Top, {0.5f, 1}},   {P::Bottom, {0.5f, 0}},  {P::TopLeft, {0, 1}},
                 {P::TopRight, {1, 1}}, {P::BottomLeft, {0, 0}}, {P::BottomRight, {1, 0}}};
    for (auto& c : cases) {
        Network n;
        auto banner = n.ads->CreateBanner("unit", kits::MobileAdsSdk::AdSize::IABBanner, c.position);
        banner->LoadAd();
        ASSERT_TRUE(banner->IsShowing());
        auto* rect = n.ads->bannerObject()->GetComponent<engine::RectTransform>();
        // An anchor y of 1 is the top edge and x of 0.5 the middle, so Top expects (0.5, 1) and
        // BottomRight (1, 0).
        EXPECT_EQ(rect->anchorMin.x, c.anchor.x);
        EXPECT_EQ(rect->anchorMin.y, c.anchor.y);
        EXPECT_EQ(rect->sizeDelta.x, HouseAdNetwork::BannerSizeOf(kits::MobileAdsSdk::AdSize::IABBanner).x);
        banner->Hide();
        EXPECT_FALSE(banner->IsShowing());
        EXPECT_EQ(n.ads->bannerObject(), nullptr);
    }
}

}  // namespace
