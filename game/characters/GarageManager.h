#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "game/characters/CarWithProperties.h"
#include "game/characters/PurchasingObject.h"

namespace roadside {

// The garage: browse the vehicles one at a time on the turntable, buy locked ones with coins,
// and go on with the shown vehicle. It always opens on vehicle 0; a vehicle is available when
// it is free or has been bought, and only an available one can be taken on.
class GarageManager : public engine::Component {
  public:
    static inline engine::Ref<GarageManager> Instance;

    std::vector<CarWithProperties> carsArray;
    engine::Ref<engine::Text> totalCoinsText;
    engine::Ref<engine::GameObject> nextScreenButton;
    // Its first child carries the price label.
    engine::Ref<engine::GameObject> purchaseBtn;
    engine::Ref<engine::GameObject> purchaseDialog;
    engine::Ref<engine::GameObject> notEnoughCoinsDialog;
    engine::Ref<engine::GameObject> purchaseConfirmationDialog;
    engine::Ref<engine::GameObject> colorPicker;
    engine::Ref<engine::GameObject> rotatingCam;
    int totalCoins = 0;
    int selectedCarIndex = 0;
    int selectedColorIndex = 0;
    CarWithProperties selectedCarWithProps;
    PurchasingObject purchasingObject = PurchasingObject::Vehicle;

    static void Bind(engine::TypeBuilder<GarageManager>& t);

    void Awake() override;
    void Start() override;

    void selectCarNextBtn();
    void selectCarPrevBtn();
    void purchaseVehicle();
    void showPurchaseDialog();
    void purchaseDialogYesBtn();
    void purchaseDialogNoBtn();
    void purchaseConfirmationDialogOkBtn();
    void startLevelSelection();
    void backToMainMenu();
    void startGamePlay();
    void toggleColorSelection();

    // Free, or bought with coins.
    bool IsAvailable(int index) const;

  private:
    void ShowSelectedCar();
    void CheckPurchaseStatus();
    void HideShownCar();
};

}  // namespace roadside
