#include "game/monetisation/RewardedVideoHandler.h"

#include <memory>

#include "game/monetisation/AdsHandler.h"
#include "game/monetisation/VidnetAdsCustom.h"
#include "game/shell/CoinManager.h"

namespace roadside {

ENGINE_REGISTER(RewardedVideoHandler);

void RewardedVideoHandler::Bind(engine::TypeBuilder<RewardedVideoHandler>& t) {
    t.field("noVideoText", &RewardedVideoHandler::noVideoText);
    t.op("AddCoinsOnVideoReward", &RewardedVideoHandler::AddCoinsOnVideoReward);
}

void RewardedVideoHandler::Awake() {
    Instance = this;
    if (engine::Text* t = noVideoText.get()) t->gameObject().SetActive(false);
}

void RewardedVideoHandler::AddCoinsOnVideoReward(int coinsCount) {
    if (!AdsHandler::rewardedVideoCompletionEvent)
        AdsHandler::rewardedVideoCompletionEvent = std::make_unique<engine::EventList>();
    engine::EventList& completion = *AdsHandler::rewardedVideoCompletionEvent;
    completion.RemoveAllListeners();
    completion.AddListener([coinsCount] {
        if (CoinManager* coins = CoinManager::Instance.get()) coins->AddCoins(coinsCount);
    });
    if (!VidnetAdsCustom::isAdAvailable() && noVideoText) {
        StopRoutine(noVideo_);
        noVideo_ = StartRoutine(ShowNoVideo());
    }
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->showRewardedVideoAd();
}

engine::Routine RewardedVideoHandler::ShowNoVideo() {
    engine::Text* t = noVideoText.get();
    t->SetText("No video available right now");
    t->gameObject().SetActive(true);
    co_await engine::WaitForSecondsRealtime(2.5f);
    if ((t = noVideoText.get())) t->gameObject().SetActive(false);
}

}  // namespace roadside
