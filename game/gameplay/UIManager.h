#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Button;
class Canvas;
class Text;
}  // namespace engine

namespace roadside {

// The station HUD: readouts, terminal pages, pause panel, notices, context action buttons and
// task images of the gameplay scene. Other components never create HUD objects; they reach
// these through `instance` and switch them on and off.
//
// At start a first run is seeded with 500 coins and 75 fuel; each frame the coin and RP
// readouts are redrawn from the store (and a negative RP score is stored back as 0).
class UIManager : public engine::Component {
  public:
    // Taken at creation only when no live HUD is registered.
    static inline engine::Ref<UIManager> instance;

    // Working copies of the stored coin total and fuel stock; the fuel flows reload, change
    // and store them back.
    int TotalCoins = 0;
    int TotalgasRightNOw = 0;

    // Readouts.
    engine::Ref<engine::Text> GamePlayCash;
    engine::Ref<engine::Text> ComputerCash;
    engine::Ref<engine::Text> TotalGas;
    engine::Ref<engine::Text> TotalGasMainMenu;
    engine::Ref<engine::Text> TotalRp;

    // Panels and notices, shown by activation.
    engine::Ref<engine::GameObject> ComputerPannel;
    engine::Ref<engine::GameObject> MainComputerPannel;
    engine::Ref<engine::GameObject> OrderPannel;
    engine::Ref<engine::GameObject> PausePannel;
    engine::Ref<engine::GameObject> NoCash;
    engine::Ref<engine::GameObject> NoGas;
    engine::Ref<engine::GameObject> MeterPannel;
    engine::Ref<engine::GameObject> GasOrderWait;
    engine::Ref<engine::GameObject> CashCollectMsg;
    engine::Ref<engine::GameObject> TickImage;

    // Context action buttons.
    engine::Ref<engine::GameObject> PatrolBtn;
    engine::Ref<engine::GameObject> PatrolFiller;
    engine::Ref<engine::GameObject> ThrowBtn;
    engine::Ref<engine::GameObject> CashCollectBtn;
    engine::Ref<engine::Button> PatrolOrder;
    engine::Ref<engine::GameObject> PadButons;

    // Layers, switched by enabling their canvas; the objects stay active.
    engine::Ref<engine::Canvas> PadCanvas;
    engine::Ref<engine::Canvas> NavigationCanvas;

    // Gauge needles: the customer's target and the moving red needle.
    engine::Ref<engine::Transform> NiddlePatrolValue;
    engine::Ref<engine::Transform> RedPatrolValue;

    // Task images.
    engine::Ref<engine::GameObject> PatrolPipePickTask;
    engine::Ref<engine::GameObject> PatrolFillTaskImg;
    engine::Ref<engine::GameObject> TrashPickTaskImg;
    engine::Ref<engine::GameObject> TrashThrowTaskImg;
    engine::Ref<engine::GameObject> GasOrderTaskImg;
    engine::Ref<engine::GameObject> GasOrderHandImg;
    engine::Ref<engine::GameObject> OPenGasLiverTaskImg;
    engine::Ref<engine::GameObject> ShopUnlockTaskImg;
    engine::Ref<engine::GameObject> ResturentUnlockTaskImg;

    static void Bind(engine::TypeBuilder<UIManager>& t);

    void Awake() override;
    void Start() override;
    void Update() override;

    // HUD buttons.
    void CashOk();
    void GasOk();
    void ComputerPannelOff();
    void OnPauseBtnClick();
    void OnResumeBtnClick();
    void OnComputerbtnclick();
    void OnOrderBtnClick();
    void OnOrderBackBtnClick();

    // Writes the working copies into the coin and fuel readouts (used by the fuel flows after
    // they book a change).
    void ShowCoins(int coins);
    void ShowGas(int gas);

  private:
    // The readouts' texts as last made, remade only when their number changes.
    int shownRp_ = 0, shownCoins_ = 0;
    std::string rpText_, coinsText_;
};

}  // namespace roadside
