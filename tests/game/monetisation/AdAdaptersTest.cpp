#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "game/monetisation/AdmobAds.h"
#include "game/monetisation/RewardedVideoHandler.h"
#include "game/shell/CoinManager.h"
#include "game/shell/PrefsConstants.h"
#include "tests/game/monetisation/AdsFixture.h"
#include "tests/support/LogLines.h"

namespace {

using roadside::AdmobAds;
using roadside::AdmobInterstitial;
using roadside::AdsHandler;
using roadside::RewardedVideoHandler;
using roadside::VidnetAdsCustom;
using roadside::testing::RecordedAds;
using Result = kits::VideoAdsSdk::ShowResult;

TEST(AdmobInterstitial, ClosingOneRequestsAndLoadsTheNext) {
    RecordedAds ads;
    engine::World world;
    auto* admob = world.CreateGameObject("Interstitial")->AddComponent<AdmobInterstitial>();
    // The first request goes out while the component is being added; no frame has run yet.
    ASSERT_EQ(ads->interstitials.size(), 1u);
    EXPECT_EQ(ads->interstitials[0]->adUnitId, roadside::AdsSettings::getAdmobInsterstitialId());
    EXPECT_EQ(ads->mobileInitializations, 1);
    admob->ShowInsterstitial();
    EXPECT_EQ(ads->interstitials[0]->shows, 1);
    // Closing is the trigger for the next request, so a fresh ad is held before anyone asks to
    // show it again.
    ads->interstitials[0]->Close();
    ASSERT_EQ(ads->interstitials.size(), 2u);
    EXPECT_EQ(ads->interstitials[1]->loads, 1);
    EXPECT_TRUE(admob->isInterstitialLoaded());
}

TEST(AdmobInterstitial, ShowingOneNotLoadedRequestsAnother) {
    RecordedAds ads;
    // Has to be set before the component exists, because adding it already makes the first
    // request. That one stays unfilled, and the failed show makes the second.
    ads->fillInterstitials = false;
    engine::World world;
    roadside::testing::LogLines log;
    auto* admob = world.CreateGameObject("Interstitial")->AddComponent<AdmobInterstitial>();
    admob->ShowInsterstitial();
    EXPECT_EQ(ads->interstitials.size(), 2u);
    // The log line marks the call to show; here it is written although no ad was loaded.
    EXPECT_EQ(log.Count("Showing INterstitial"), 1);
}

TEST(AdmobInterstitial, ACopyArrivingWithALaterSceneRemovesItself) {
    RecordedAds ads;
    engine::World world;
    auto* first = world.CreateGameObject("Interstitial")->AddComponent<AdmobInterstitial>();
    // Remembered by address, to prove later that the survivor still holds the same ad and did not
    // swap it for a new one.
    const kits::InterstitialAd* held = first->heldInterstitial();
    world.UnloadAllScenes();
    EXPECT_EQ(AdmobInterstitial::Instance.get(), first) << "it survives the scene change";
    engine::GameObject* copy = world.CreateGameObject("Interstitial");
    copy->AddComponent<AdmobInterstitial>();
    // The copy's removal is checked after a frame, which gives it time to leave the world.
    world.StepFrames(1);
    EXPECT_EQ(AdmobInterstitial::Instance.get(), first);
    EXPECT_EQ(first->heldInterstitial(), held);
    EXPECT_TRUE(first->isInterstitialLoaded());
    EXPECT_EQ(ads->interstitials.size(), 1u) << "the copy requested nothing";
    EXPECT_EQ(world.FindObjectsOfType<AdmobInterstitial>(true).size(), 1u);
}

TEST(AdmobAds, SizeAndPositionMapOntoTheNetworksValues) {
    using S = kits::MobileAdsSdk::AdSize;
    using P = kits::MobileAdsSdk::AdPosition;
    EXPECT_EQ(AdmobAds::MapSize(AdmobAds::BannerSize::Banner), S::Banner);
    EXPECT_EQ(AdmobAds::MapSize(AdmobAds::BannerSize::IAPBanner), S::IABBanner);
    EXPECT_EQ(AdmobAds::MapSize(AdmobAds::BannerSize::SmartBanner), S::SmartBanner);
    // A size outside the enum falls back to the plain banner.
    EXPECT_EQ(AdmobAds::MapSize(static_cast<AdmobAds::BannerSize>(7)), S::Banner);
    struct {
        int position;
        // Positions are plain integers so that the table can hold values outside the enum: 9 and
        // -1 both fall back to Top, the same result as 0.
        P expect;
    } cases[] = {{0, P::Top},        {1, P::TopLeft},     {2, P::TopRight}, {3, P::Bottom},
                 {4, P::BottomLeft}, {5, P::BottomRight}, {9, P::Top},      {-1, P::Top}};
    for (auto& c : cases)
        EXPECT_EQ(AdmobAds::MapPosition(static_cast<AdmobAds::BannerPosition>(c.position)), c.expect)
            << c.position;
}

TEST(AdmobAds, TheBannerComesAfterAShortRealDelayAndGoesWithTheComponent) {
    RecordedAds ads;
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("Banner");
    // The object is switched off while the fields are set, so the component starts with them in
    // place when it is switched on. Otherwise it could start with the default of showing no
    // banner.
    go->SetActive(false);
    auto* banner = go->AddComponent<AdmobAds>();
    banner->showBannerInCurrentScene = true;
    banner->bannerPosition = AdmobAds::BannerPosition::BottomCenter;
    go->SetActive(true);
    // Nothing at 0.25 s and one banner at 0.35 s, so the delay ends between the two.
    world.StepSeconds(0.25f);
    EXPECT_TRUE(ads->banners.empty());
    world.StepSeconds(0.1f);
    ASSERT_EQ(ads->banners.size(), 1u);
    EXPECT_EQ(ads->banners[0]->position, kits::MobileAdsSdk::AdPosition::Bottom);
    EXPECT_EQ(ads->banners[0]->adUnitId, roadside::AdsSettings::getAdmobBannerId());
    EXPECT_TRUE(ads->banners[0]->showing);
    go->SetActive(false);
    // The banner's record stays in the list; what changes is that it is no longer showing.
    EXPECT_FALSE(ads->banners[0]->showing);
}

TEST(AdmobAds, ASceneWithoutABannerShowsNone) {
    RecordedAds ads;
    engine::World world;
    // The flag that asks for a banner is left at its default, and a full second is well past the
    // delay seen above.
    world.CreateGameObject("Banner")->AddComponent<AdmobAds>();
    world.StepSeconds(1);
    EXPECT_TRUE(ads->banners.empty());
}

TEST(VidnetAdsCustom, StartsTheNetworkAndShowsOnlyWhenReady) {
    RecordedAds ads;
    engine::World world;
    world.CreateGameObject("Video")->AddComponent<VidnetAdsCustom>();
    EXPECT_EQ(ads->videoInitializations, std::vector<std::string>{roadside::AdsSettings::getVidnetAppId()});
    EXPECT_FALSE(ads->videoTestMode);
    // The network has started but has no video ready, so both calls must pass without playing
    // anything.
    VidnetAdsCustom::showVideoAd(true);
    VidnetAdsCustom::showVidnetRewardedVideoAd();
    EXPECT_TRUE(ads.Videos().empty());
    ads->videoReady = true;
    // Repeated calls take turns between the two kinds, beginning with the rewarded one.
    VidnetAdsCustom::showRewardedAndSimpleVideoAd();
    VidnetAdsCustom::showRewardedAndSimpleVideoAd();
    VidnetAdsCustom::showRewardedAndSimpleVideoAd();
    EXPECT_EQ(ads.Videos(), (std::vector<std::string>{"rewarded", "plain", "rewarded"}));
}

TEST(VidnetAdsCustom, OnlyAFinishedVideoRaisesTheCompletionEvent) {
    RecordedAds ads;
    roadside::testing::LogLines log;
    int raised = 0;
    VidnetAdsCustom::vidnetAdCallBack(Result::Finished);  // no event yet: only the log line
    // The event is a shared pointer-held list that may not exist yet, which is why the call before
    // it must cope with null. Creating it here also drops listeners from elsewhere.
    AdsHandler::rewardedVideoCompletionEvent = std::make_unique<engine::EventList>();
    AdsHandler::rewardedVideoCompletionEvent->AddListener([&] { ++raised; });
    VidnetAdsCustom::vidnetAdCallBack(Result::Failed);
    VidnetAdsCustom::vidnetAdCallBack(Result::Skipped);
    EXPECT_EQ(raised, 0);
    VidnetAdsCustom::vidnetAdCallBack(Result::Finished);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(log.Count("ad failed"), 1);
    EXPECT_EQ(log.Count("ad skipped"), 1);
    // Two lines for two finished videos, though the listener ran once: the first had no event to
    // raise.
    EXPECT_EQ(log.Count("Ad Finished"), 2);
}

// A scene for the coin offer with 100 coins to start with. The recorder must already exist when
// this is built.
struct CoinOffer {
    engine::World world;
    RewardedVideoHandler* offer;
    CoinOffer() {
        // Stored before the coin manager is created, so that it starts from this balance.
        world.store().SetInt(roadside::PrefsConstants::TOTAL_COINS, 100);
        world.CreateGameObject("Coins")->AddComponent<roadside::CoinManager>();
        world.CreateGameObject("Ads")->AddComponent<AdsHandler>();
        offer = world.CreateGameObject("Offer")->AddComponent<RewardedVideoHandler>();
    }
    // Reads the store, so a reward counts only once it has been saved.
    int coins() { return world.store().GetInt(roadside::PrefsConstants::TOTAL_COINS); }
};

TEST(RewardedVideoHandler, PaysTheOfferOnceForAVideoWatchedToTheEnd) {
    struct Case {
        Result result;
        int paid;
    } cases[] = {{Result::Finished, 50}, {Result::Skipped, 0}, {Result::Failed, 0}};
    for (const Case& c : cases) {
        RecordedAds ads;
        ads->videoReady = true;
        CoinOffer scene;
        scene.offer->AddCoinsOnVideoReward(50);
        EXPECT_EQ(ads.Videos(), std::vector<std::string>{"rewarded"});
        // The payout waits for this result; starting the video pays nothing. A finished one gives
        // 100 + 50 = 150, the others leave 100.
        ads->EndVideo(c.result);
        ads->EndVideo(c.result);  // a network that reports twice still pays once
        EXPECT_EQ(scene.coins(), 100 + c.paid);
    }
}

TEST(RewardedVideoHandler, ASecondOfferReplacesThePendingReward) {
    RecordedAds ads;
    ads->videoReady = true;
    CoinOffer scene;
    scene.offer->AddCoinsOnVideoReward(50);
    scene.offer->AddCoinsOnVideoReward(20);
    ads->EndVideo(Result::Finished);
    // 100 + 20: the rewards are not added up (170), and the first one is not kept (150).
    EXPECT_EQ(scene.coins(), 120);
}

TEST(RewardedVideoHandler, WithoutAVideoTheOfferSaysSo) {
    RecordedAds ads;
    CoinOffer scene;
    engine::GameObject* label = scene.world.CreateGameObject("NoVideo");
    engine::Text* caption =
        scene.world.CreateGameObject("Caption", &label->transform())->AddComponent<engine::Text>();
    // Only the notice object is handed over; the offer has to find the text on its child.
    scene.offer->noVideoNotice = label;
    scene.offer->AddCoinsOnVideoReward(50);
    EXPECT_TRUE(ads.Videos().empty());
    EXPECT_TRUE(label->activeSelf());
    EXPECT_EQ(caption->text(), "No video available right now");
    // The notice goes away by itself within three seconds.
    scene.world.StepSeconds(3);
    EXPECT_FALSE(label->activeSelf());
    EXPECT_EQ(scene.coins(), 100);
}

}  // namespace
