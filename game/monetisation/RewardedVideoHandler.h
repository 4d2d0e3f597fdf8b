#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace roadside {

// Turns a rewarded video watched to the end into coins. The scenes bind their coin-offer
// buttons to AddCoinsOnVideoReward(amount); one reward is pending at a time, and a new offer
// replaces the previous one.
class RewardedVideoHandler : public engine::Component {
  public:
    static inline engine::Ref<RewardedVideoHandler> Instance;

    // Shown for a few seconds, with its first label saying so, when an offer is pressed while
    // no video can be had.
    engine::Ref<engine::GameObject> noVideoNotice;

    static void Bind(engine::TypeBuilder<RewardedVideoHandler>& t);

    void Awake() override;

    void AddCoinsOnVideoReward(int coinsCount);

  private:
    engine::Routine ShowNoVideo();
    engine::RoutineHandle noVideo_;
};

}  // namespace roadside
