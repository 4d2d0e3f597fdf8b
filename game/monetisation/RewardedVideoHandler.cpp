/*
 * Arms a coin reward and then asks AdsHandler for a rewarded video. The coins are paid only when
 * the shared completion event is raised, which VidnetAdsCustom does for a finished video.
 */
#include "game/monetisation/RewardedVideoHandler.h"

#include <memory>

#include "game/monetisation/AdsHandler.h"
#include "game/monetisation/VidnetAdsCustom.h"
#include "game/shell/CoinManager.h"

namespace roadside {

ENGINE_REGISTER(RewardedVideoHandler);

void RewardedVideoHandler::Bind(engine::TypeBuilder<RewardedVideoHandler>& t) {
    t.field("noVideoNotice", &RewardedVideoHandler::noVideoNotice);
    t.op("AddCoinsOnVideoReward", &RewardedVideoHandler::AddCoinsOnVideoReward);
}

void RewardedVideoHandler::Awake() {
    Instance = this;
    if (engine::GameObject* notice = noVideoNotice.get()) notice->SetActive(false);
}

void RewardedVideoHandler::AddCoinsOnVideoReward(int coinsCount) {
    if (!AdsHandler::rewardedVideoCompletionEvent)
        AdsHandler::rewardedVideoCompletionEvent = std::make_unique<engine::EventList>();
    engine::EventList& completion = *AdsHandler::rewardedVideoCompletionEvent;
    // Without this, an abandoned offer of 50 followed by one of 100 would pay 150 on the next
    // finished video.
    completion.RemoveAllListeners();
    completion.AddListener([coinsCount] {
        // The coin manager is looked up when the reward is paid, not when the button is pressed.
        if (CoinManager* coins = CoinManager::Instance.get()) coins->AddCoins(coinsCount);
    });
    if (!VidnetAdsCustom::isAdAvailable() && noVideoNotice) {
        // A second press restarts the notice's time; otherwise the first routine would hide it
        // early.
        StopRoutine(noVideo_);
        noVideo_ = StartRoutine(ShowNoVideo());
    }
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showRewardedVideoAd();
}

// Needs noVideoNotice to be set, which the caller checks before starting it.
engine::Routine RewardedVideoHandler::ShowNoVideo() {
    engine::GameObject* notice = noVideoNotice.get();
    if (auto* label = notice->GetComponentInChildren<engine::Text>(true))
        label->SetText("No video available right now");
    notice->SetActive(true);
    co_await engine::WaitForSecondsRealtime(2.5f);
    if ((notice = noVideoNotice.get())) notice->SetActive(false);
}

}  // namespace roadside
