#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/render/Material.h"
#include "game/fuel/TankerState.h"

namespace engine {
class Collider;
class Image;
}  // namespace engine

namespace roadside {

class CarTimer;

// The player's interaction controller and the shared state of the fuel-service flows.
//
// Each frame it casts a look ray from the player camera, turns the crosshair red on anything
// of the "Interactable" layer and shows the action buttons that fit the aimed object; the
// trigger volumes the player walks into show further buttons. The buttons call the public
// operations below, which take the nozzle and fill the car at the pump, release customer cars,
// order fuel and unload the tanker, collect litter into the basket and throw it into the bin,
// collect parking fees and buy the car wash. The tanker volumes, trash pieces, restaurant,
// car-wash and parking components reach this state through `Instance`.
class ChangeDot : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ChangeDot> Instance;

    // Furthest distance (world units) the player may walk from the pump with the nozzle.
    static constexpr float NozzleReach = 4.0f;
    static constexpr int CarWashPrice = 200;
    static constexpr int ParkingFee = 10;
    static constexpr int ParkingRp = 2;
    static constexpr int UnservedRpPenalty = 3;
    // Fuel orders: size `index` 0, 1 or 2 costs 100 (index + 1) coins, charged at delivery,
    // and brings 50 (index + 1) units.
    static constexpr int OrderSizes = 3;
    static constexpr int OrderPriceStep = 100;
    static constexpr int OrderFuelStep = 50;
    // The tanker's stop volumes come up this long after the order.
    static constexpr float TruckStopDelay = 20.0f;
    // Lever turning on, progress bar, pause, lever turning back: 15 s from press to booking.
    static constexpr float LeverOnSeconds = 5.0f;
    static constexpr float DeliveryFillSeconds = 5.0f;
    static constexpr float DeliveryPauseSeconds = 2.0f;
    static constexpr float LeverOffSeconds = 3.0f;
    // Coins for a basket thrown into the bin.
    static constexpr int TrashReward = 10;

    // Layers the look ray passes through (bit mask).
    int IgnoreLayer = 0;
    // Index of the fuel order placed last: 0, 1 or 2.
    int currentorder = 0;
    // Origin and direction of the look ray; reset to `PlayerCam` when the nozzle is put back.
    engine::Ref<engine::GameObject> camera;
    int rayLength = 5;
    engine::Ref<engine::Image> cross;
    engine::Ref<engine::Image> cross2;
    engine::Ref<engine::GameObject> GrabButton;
    engine::Ref<engine::GameObject> InteractableButon;
    engine::Ref<engine::GameObject> PipeButton;
    // Set with the first nozzle pick-up and never cleared.
    bool checkhandleinhand = false;
    // The piece of trash last aimed at with the basket in hand.
    engine::Ref<engine::GameObject> GrabObject;
    // The terminal last aimed at; cleared when the ray leaves the interactable layer.
    engine::Ref<engine::GameObject> InteractableObject;
    engine::Ref<engine::GameObject> Basket;
    engine::Ref<engine::GameObject> BasketHover;
    // Message line (with a text label) for basket and trash messages, and its panel.
    engine::Ref<engine::GameObject> BasketText;
    engine::Ref<engine::GameObject> BasketObject;
    // Tanker delivery panel, its progress group, bar, tick and message line.
    engine::Ref<engine::GameObject> PatrolObject;
    engine::Ref<engine::GameObject> PatrolFillObject;
    engine::Ref<engine::GameObject> PatrolFillBar;
    engine::Ref<engine::GameObject> PatrolFillTick;
    engine::Ref<engine::GameObject> PatrolText;
    engine::Ref<engine::GameObject> GasOrder;
    engine::Ref<engine::GameObject> GasOrderFinish;
    engine::Ref<engine::GameObject> Pipe;
    engine::Ref<engine::GameObject> PipeHandle;
    // Pieces of trash in the basket.
    int trashPickLength = 0;
    engine::Ref<engine::GameObject> trashObject;
    engine::Ref<engine::GameObject> TrashColider;
    std::vector<engine::Ref<engine::GameObject>> EmptyTrash;
    int TrashCounter = 0;
    int trashTotalPickLength = 0;
    engine::Ref<engine::Transform> TrashTransform;
    engine::Ref<engine::Transform> TrashTransform1;
    engine::Ref<engine::GameObject> TruckColider;
    engine::Ref<engine::GameObject> TruckColider2;
    // The pump nozzle's highlight mesh; it also carries the nozzle's navigation marker.
    engine::Ref<engine::GameObject> FirstPatrolHandle;
    // The nozzle model taken off the pump and carried.
    engine::Ref<engine::GameObject> DisactivePatrolHandle;
    engine::Ref<engine::GameObject> ActivePatrolHandle;
    // The nozzle model that flies into a car's filler when filling starts.
    engine::Ref<engine::GameObject> ActivePatrolHandleCamera;
    engine::Ref<engine::GameObject> ActicePatrolRope;
    engine::Ref<engine::GameObject> ActicePatrolColider;
    engine::Ref<engine::Transform> PatrolPickTransform;
    // The pump's interaction volume, hidden while the nozzle is in hand.
    engine::Ref<engine::GameObject> PatrolColider;
    engine::Ref<engine::GameObject> PlayerCam;
    engine::Ref<engine::GameObject> MainPlayer;
    engine::Ref<engine::GameObject> MeterCam;
    engine::Ref<engine::GameObject> Meter;
    // True from the start of the filling of the car at the pump until the next car arrives.
    bool CheckTimerFilling = false;
    // The car filler last aimed at with the nozzle.
    engine::Ref<engine::GameObject> RayCastHitTransform;
    engine::Material TrashShader;
    engine::Material TrashOutlineShader;
    engine::Material FirstPatrolMat;
    engine::Material FirstPatroloutline;
    // Hand anchor of the carried nozzle, and its rest pose on the pump.
    engine::Ref<engine::Transform> PipeHandPos;
    engine::Ref<engine::Transform> PetrolPipePos;
    bool BasketCheck = false;
    // The nozzle is in the player's hand.
    bool IsPipePick = false;
    engine::Ref<engine::GameObject> PetrolPump;
    // The parked car whose cash volume the player stands in.
    engine::Ref<engine::GameObject> ParkingCar;
    engine::Ref<engine::GameObject> resurentCustomer;
    engine::Ref<engine::GameObject> GasTruck;
    bool ShowTruckDistance = false;
    engine::Ref<engine::GameObject> Baskethint;
    engine::Ref<engine::GameObject> PipeGlow;
    engine::Ref<engine::GameObject> ShopCustomer;
    engine::Ref<engine::GameObject> ShopCustomerInteractionBtn;
    engine::Ref<engine::GameObject> CarWashUnlockPannel;
    engine::Ref<engine::GameObject> NoCashPannel;
    engine::Ref<engine::GameObject> CongratulationsPannel;

    // Where the fuel order stands; the tanker's volumes move it on (not scene data).
    TankerState tankerState = TankerState::NoOrder;

    static int OrderPrice(int index) { return OrderPriceStep * (index + 1); }
    static int OrderFuel(int index) { return OrderFuelStep * (index + 1); }

    static void Bind(engine::TypeBuilder<ChangeDot>& t);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Terminal, parking fee, car-wash purchase and its messages.
    void OnInteractableButtonClick();
    void CashBtnClick();
    void DisActiveMsg();
    void UnlockCarWash();
    void No();
    void HideMsg();

    // Fuel filling.
    void OnPatrolBtnClick();
    void OnPatrolFillerBtnClick();
    void PatrolFillAnimationWait();
    void onpatrolfillingcomplete();
    void onpatrolbackclick();

    // Customer cars at the pump.
    void TimerUp();
    void carstaytimefinish();
    // Releases the car at the pump after a service or a time-out and marks its deal done.
    engine::Routine carinwait();
    // Releases the car at the pump after an unfinished stay, with the RP penalty.
    engine::Routine carTimewait();

    // Fuel orders and the tanker.
    void OnGasOrderBtnClick(int index);
    // Brings up the tanker's stop volumes 20 s from now.
    void truckstoppointOn();
    void OnPipeBtnClick();
    // Turns the lever back 2 s from now and books the delivery when it is back.
    void FillingComplete();

    // Trash collection.
    void OnBasketButtonClick();
    void OnGrabObjectButtonClick();
    void OnThrownBtnClick();

  private:
    void LookRay();
    void ClearGrabTarget();
    void SetCrossColor(bool interactable);
    void ShowBasketMessage(bool on);
    void PulseBasketHint();
    void UpdateRestaurantCustomer(engine::GameObject& customer);
    void SetRestaurantButton(const char* field, bool on);
    void SetNozzleMaterial(const engine::Material& m);
    // The car at the pump and its timer, or null.
    engine::GameObject* CurrentCar() const;
    CarTimer* CurrentCarTimer() const;
    void SetCarHold(engine::GameObject& car, bool hold);
    void SetCarKinematic(engine::GameObject& car, bool kinematic);
    void SetDriverOut(engine::GameObject& car, bool out);
    // Hanging up while the gauge is up for a car.
    bool GaugeUpForCar() const;
    void AbandonFilling();

    engine::Routine TruckStopWait();
    engine::Routine FillingCompleteWait();
    void DeliveryProgress();
    void BookDelivery();
    void RememberTankerStart();
    // Puts the tanker back at the start of its route, ready to drive.
    void RestartTanker();

    engine::RoutineHandle truckStopRoutine_;
    bool tankerStartKnown_ = false;
    engine::Vec3 tankerStartPosition_{0, 0, 0};
    engine::Quat tankerStartRotation_{1, 0, 0, 0};
    int tankerStartTarget_ = 0;
    int tankerStartFinish_ = -1;
    int tankerStartNextFinish_ = -1;
};

}  // namespace roadside
