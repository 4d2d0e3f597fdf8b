#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The restaurant's serving steps: the food bag at the pick-up counter and in the player's
// hands, the two action buttons the interaction controller shows, and the hints on the HUD.
// A deal takes two presses of `InteractionBtn` on the seated customer: the first takes the
// order (and stops the customer's waiting timer), the second, with the bag in hand, hands it
// over and pays.
class resturentHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<resturentHandler> instance;

    static constexpr int DealCoins = 10;
    static constexpr int DealRp = 5;
    static constexpr float ArriveMsgSeconds = 4.0f;

    // The bag waiting at the pick-up point (tag "FoodBag") and the one in the player's hands.
    engine::Ref<engine::GameObject> FoodBag;
    engine::Ref<engine::GameObject> HandFoodBag;
    // The player carries the bag.
    bool FoodBagPick = false;
    engine::Ref<engine::GameObject> InteractionBtn;
    engine::Ref<engine::GameObject> FoodPickBtn;
    engine::Ref<engine::GameObject> CustomerArriveMsg;
    engine::Ref<engine::GameObject> FoodBagPickMsg;
    engine::Ref<engine::GameObject> FoodBagGivingMsg;

    static void Bind(engine::TypeBuilder<resturentHandler>& t);

    void Awake() override;

    // Bound to `InteractionBtn`: takes the order of, or hands the bag to, the customer the
    // interaction controller aimed at last.
    void CustomerIntrection();
    // Bound to `FoodPickBtn`.
    void PIckUpFood();
    void ShowArriveMsg();
    void MsgHide();
};

}  // namespace roadside
