#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/shell/AnimateText.h"

namespace roadside {

// The coin wallet of the menu scenes: adds to and takes from the stored "TotalCoins", keeps
// the scene's coin labels up to date (some count up when coins arrive) and answers whether a
// price can be paid.
class CoinManager : public engine::Component {
  public:
    static inline engine::Ref<CoinManager> Instance;

    // Labels that show the total at once.
    std::vector<engine::Ref<engine::Text>> coinsTextArray;
    // Labels that count up when coins are added.
    std::vector<engine::Ref<engine::Text>> coinsTextWithCountingAnim;
    // Shows a deduction ("-500").
    engine::Ref<AnimateText> animatedText;
    // Raised on every change. A call whose operation takes an argument receives the total as it
    // was before the change (any "arg" written in the scene only stands in for it); other
    // calls and listeners are called without one.
    engine::EventList OnCoinsUpgrade;

    static void Bind(engine::TypeBuilder<CoinManager>& t);

    void Awake() override;
    void OnEnable() override;

    void AddCoins(int coins);
    // Refused silently (no change, no event, no text) when the balance is short.
    void RemoveCoins(int coins);
    // Whether the balance covers `coins`; when it does not and `playSound`, the unsuccessful
    // sound plays.
    bool hasCoins(int coins, bool playSound);
    int getTotalCoins();

  private:
    void RaiseCoinsUpgrade(int oldTotal);
    void ShowOnAll(int total);
};

}  // namespace roadside
