#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace roadside {

// The task chain that leads a new player: serve two cars, throw trash into the bin, order
// fuel, buy the shop, make two shop sales, buy the restaurant. Its state lives only in the
// stored flags; the flows that own an activity store their flag and then call `UpdateTask`
// and `TaskCompelet`. It also runs the purchase panels of the shop and the restaurant.
class TaskHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<TaskHandler> instance;

    // Every business costs this many coins.
    static constexpr int BusinessPrice = 200;
    // `OnPurchaseClick` value of the panel opened from the restaurant button itself.
    static constexpr int RestaurantButtonOrder = 10;

    engine::Ref<engine::GameObject> TaskCompleteImg;
    engine::Ref<engine::Text> DistanceText;
    engine::Ref<engine::GameObject> blackBg;
    engine::Ref<engine::GameObject> ResturentLockImg;
    engine::Ref<engine::GameObject> RestrentPurchasePannel;
    engine::Ref<engine::GameObject> RestaurantPurchasePannel;
    engine::Ref<engine::GameObject> RestrentHandImg;
    engine::Ref<engine::GameObject> RestaurantBtn;
    engine::Ref<engine::GameObject> RestaurantItems;
    engine::Ref<engine::GameObject> ServiceStationPurchasePanel;
    engine::Ref<engine::GameObject> ServiceStationHandImg;
    engine::Ref<engine::GameObject> ServiceStationBtn;
    engine::Ref<engine::GameObject> ShopPurchasePanel;
    engine::Ref<engine::GameObject> ShopHandImg;
    // Its first child is the shop's lock badge.
    engine::Ref<engine::GameObject> ShopBtn;
    engine::Ref<engine::GameObject> PurchaseCompletePannel;
    engine::Ref<engine::Button> GasOrderButton;
    engine::Ref<engine::Button> RestaurantButton;
    // Carries the navigation marker that points the player to the terminal.
    engine::Ref<engine::GameObject> ComputerNavigation;
    // The notice for a business the coins do not cover (the fuel order's notice when unset).
    engine::Ref<engine::GameObject> NoCoinsNotice;

    static void Bind(engine::TypeBuilder<TaskHandler>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    // Shows the hint of the first unfinished task.
    void UpdateTask();
    // Plays the task-complete banner.
    void TaskCompelet();
    void OnResutentBtnClick();
    void unlockMode(int orderType);
    void OnPurchaseClick(int orderType);
    void No(int orderType);
    // The confirm of NoCoinsNotice: the game runs on with the terminal as it was.
    void CloseNoCoinsNotice();

  private:
    void ShowHand(const engine::Ref<engine::GameObject>& hand);
    void SetComputerMarker(bool on);
    void PlayBanner(engine::GameObject& banner, std::function<void()> done);
    void PurchaseBannerDone(bool hideBackdrop);
    bool CanAfford();
    void RefusePurchase(int orderType);
};

}  // namespace roadside
