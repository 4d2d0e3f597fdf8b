/*
 * Links the player's gaze, position and button presses to the station's jobs: filling cars,
 * ordering fuel, collecting trash, parking fees and the car wash. Each frame LookRay finds the
 * nearest thing in view and shows the matching button; trigger volumes do the same for places the
 * player stands in. The button handlers then run the job, often in stages joined by tweens, Invoke
 * or routines, so flags such as IsPipePick and tankerState tell late or repeated calls what is
 * still allowed. Coins, fuel and task progress live in the world's store, while the HUD and other
 * singletons are tested before use.
 */
#include "game/fuel/ChangeDot.h"

#include <fmt/format.h>

#include <glm/geometric.hpp>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fuel/ByName.h"
#include "game/fuel/CarTimer.h"
#include "game/fuel/GasStationStop.h"
#include "game/fuel/PicableScript.h"
#include "game/fuel/touchmeter.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/TaskHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/PrefsConstants.h"
#include "kits/hudnav/NavigationMarker.h"
#include "kits/traffic/PathFollower.h"

namespace roadside {

ENGINE_REGISTER(ChangeDot);
ENGINE_ENUM_NAMES(TankerState, {"NoOrder", TankerState::NoOrder}, {"OnTheWay", TankerState::OnTheWay},
                  {"AtStation", TankerState::AtStation}, {"Delivering", TankerState::Delivering},
                  {"Leaving", TankerState::Leaving}, {"Finishing", TankerState::Finishing});

namespace {

engine::Store& Store() {
    // Fetched on each use rather than kept, so the store is the one belonging to the current
    // world.
    return engine::World::Current().store();
}

void Show(const engine::Ref<engine::GameObject>& obj, bool on) {
    // Many references may be empty in a given scene; passing over them here lets a job carry on
    // without the missing part.
    if (obj) obj->SetActive(on);
}

void EnableCanvas(const engine::Ref<engine::Canvas>& canvas, bool on) {
    if (canvas) canvas->SetEnabled(on);
}

UIManager* Hud() {
    // The result can be null, so callers test it before reading a HUD member.
    return UIManager::instance.get();
}

void SetMaterial(engine::GameObject* obj, const engine::Material& m) {
    if (!obj) return;
    if (auto* r = obj->GetComponent<engine::MeshRenderer>()) r->SetMaterial(m);
}

void SetRendererEnabled(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* r = obj->GetComponent<engine::MeshRenderer>()) r->SetEnabled(on);
}

void SetLabel(const engine::Ref<engine::GameObject>& obj, const std::string& text) {
    if (!obj) return;
    if (auto* label = obj->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

engine::GameObject* RootOf(engine::GameObject& obj) {
    // A car's CarTimer sits on its root object, so going to the top of the hierarchy leads from
    // any collider on the car to its service state.
    return &obj.transform().root()->gameObject();
}

engine::GameObject* FirstChild(engine::GameObject* obj) {
    // Null covers both a missing object and one without children. Callers use child 0 for a fixed
    // purpose, so the order of children in the scene matters to them.
    if (!obj || obj->transform().childCount() == 0) return nullptr;
    return &obj->transform().GetChild(0)->gameObject();
}

void SetBoxCollider(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* box = obj->GetComponent<engine::BoxCollider>()) box->SetEnabled(on);
}

void SetMarker(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* marker = obj->GetComponent<kits::NavigationMarker>()) marker->SetEnabled(on);
}

void SetMeshCollider(const engine::Ref<engine::GameObject>& obj, bool on) {
    if (!obj) return;
    if (auto* mesh = obj->GetComponent<engine::MeshCollider>()) mesh->SetEnabled(on);
}

engine::Image* ImageOf(const engine::Ref<engine::GameObject>& obj) {
    return obj ? obj->GetComponent<engine::Image>() : nullptr;
}

// The restaurant (built with the side businesses) and its buttons, when it exists.
engine::Component* Restaurant() {
    return ByName::Find("resturentHandler");
}

}  // namespace

// The strings are the names that lookups by text go by, so renaming a C++ member must leave its
// string alone, odd spelling included. DisActiveMsg, HideMsg and PatrolFillAnimationWait are also
// passed as text to Invoke in this class; those texts have to match as well.
void ChangeDot::Bind(engine::TypeBuilder<ChangeDot>& t) {
    t.field("IgnoreLayer", &ChangeDot::IgnoreLayer);
    t.field("currentorder", &ChangeDot::currentorder);
    t.field("camera", &ChangeDot::camera).required();
    t.field("rayLength", &ChangeDot::rayLength);
    t.field("cross", &ChangeDot::cross).required();
    t.field("cross2", &ChangeDot::cross2).required();
    t.field("GrabButton", &ChangeDot::GrabButton).required();
    t.field("InteractableButon", &ChangeDot::InteractableButon).required();
    t.field("PipeButton", &ChangeDot::PipeButton).required();
    t.field("checkhandleinhand", &ChangeDot::checkhandleinhand);
    t.field("GrabObject", &ChangeDot::GrabObject);
    t.field("InteractableObject", &ChangeDot::InteractableObject);
    t.field("Basket", &ChangeDot::Basket).required();
    t.field("BasketHover", &ChangeDot::BasketHover).required();
    t.field("BasketText", &ChangeDot::BasketText).required();
    t.field("BasketObject", &ChangeDot::BasketObject).required();
    t.field("PatrolObject", &ChangeDot::PatrolObject).required();
    t.field("PatrolFillObject", &ChangeDot::PatrolFillObject).required();
    t.field("PatrolFillBar", &ChangeDot::PatrolFillBar).required();
    t.field("PatrolFillTick", &ChangeDot::PatrolFillTick).required();
    t.field("PatrolText", &ChangeDot::PatrolText).required();
    t.field("GasOrder", &ChangeDot::GasOrder).required();
    t.field("GasOrderFinish", &ChangeDot::GasOrderFinish).required();
    t.field("Pipe", &ChangeDot::Pipe).required();
    t.field("PipeHandle", &ChangeDot::PipeHandle).required();
    t.field("trashPickLength", &ChangeDot::trashPickLength);
    t.field("trashObject", &ChangeDot::trashObject).required();
    t.field("TrashColider", &ChangeDot::TrashColider).required();
    t.field("EmptyTrash", &ChangeDot::EmptyTrash);
    t.field("TrashCounter", &ChangeDot::TrashCounter);
    t.field("trashTotalPickLength", &ChangeDot::trashTotalPickLength);
    t.field("TrashTransform", &ChangeDot::TrashTransform).required();
    t.field("TrashTransform1", &ChangeDot::TrashTransform1).required();
    t.field("TruckColider", &ChangeDot::TruckColider).required();
    t.field("TruckColider2", &ChangeDot::TruckColider2).required();
    t.field("FirstPatrolHandle", &ChangeDot::FirstPatrolHandle).required();
    t.field("DisactivePatrolHandle", &ChangeDot::DisactivePatrolHandle).required();
    t.field("ActivePatrolHandle", &ChangeDot::ActivePatrolHandle).required();
    t.field("ActivePatrolHandleCamera", &ChangeDot::ActivePatrolHandleCamera).required();
    t.field("ActicePatrolRope", &ChangeDot::ActicePatrolRope).required();
    t.field("ActicePatrolColider", &ChangeDot::ActicePatrolColider).required();
    t.field("PatrolPickTransform", &ChangeDot::PatrolPickTransform).required();
    t.field("PatrolColider", &ChangeDot::PatrolColider).required();
    t.field("PlayerCam", &ChangeDot::PlayerCam).required();
    t.field("MainPlayer", &ChangeDot::MainPlayer).required();
    t.field("MeterCam", &ChangeDot::MeterCam).required();
    t.field("Meter", &ChangeDot::Meter).required();
    t.field("CheckTimerFilling", &ChangeDot::CheckTimerFilling);
    t.field("RayCastHitTransform", &ChangeDot::RayCastHitTransform);
    t.field("TrashShader", &ChangeDot::TrashShader);
    t.field("TrashOutlineShader", &ChangeDot::TrashOutlineShader);
    t.field("FirstPatrolMat", &ChangeDot::FirstPatrolMat);
    t.field("FirstPatroloutline", &ChangeDot::FirstPatroloutline);
    t.field("PipeHandPos", &ChangeDot::PipeHandPos).required();
    t.field("PetrolPipePos", &ChangeDot::PetrolPipePos).required();
    t.field("BasketCheck", &ChangeDot::BasketCheck);
    t.field("IsPipePick", &ChangeDot::IsPipePick);
    t.field("PetrolPump", &ChangeDot::PetrolPump).required();
    t.field("ParkingCar", &ChangeDot::ParkingCar);
    t.field("resurentCustomer", &ChangeDot::resurentCustomer);
    t.field("GasTruck", &ChangeDot::GasTruck).required();
    t.field("ShowTruckDistance", &ChangeDot::ShowTruckDistance);
    t.field("Baskethint", &ChangeDot::Baskethint).required();
    t.field("PipeGlow", &ChangeDot::PipeGlow).required();
    t.field("ShopCustomer", &ChangeDot::ShopCustomer);
    t.field("ShopCustomerInteractionBtn", &ChangeDot::ShopCustomerInteractionBtn).required();
    t.field("CarWashUnlockPannel", &ChangeDot::CarWashUnlockPannel).required();
    t.field("NoCashPannel", &ChangeDot::NoCashPannel).required();
    t.field("CongratulationsPannel", &ChangeDot::CongratulationsPannel).required();
    t.field("tankerState", &ChangeDot::tankerState);

    t.op("OnInteractableButtonClick", &ChangeDot::OnInteractableButtonClick);
    t.op("CashBtnClick", &ChangeDot::CashBtnClick);
    t.op("DisActiveMsg", &ChangeDot::DisActiveMsg);
    t.op("UnlockCarWash", &ChangeDot::UnlockCarWash);
    t.op("No", &ChangeDot::No);
    t.op("HideMsg", &ChangeDot::HideMsg);
    t.op("OnPatrolBtnClick", &ChangeDot::OnPatrolBtnClick);
    t.op("OnPatrolFillerBtnClick", &ChangeDot::OnPatrolFillerBtnClick);
    t.op("PatrolFillAnimationWait", &ChangeDot::PatrolFillAnimationWait);
    t.op("onpatrolfillingcomplete", &ChangeDot::onpatrolfillingcomplete);
    t.op("onpatrolbackclick", &ChangeDot::onpatrolbackclick);
    t.op("TimerUp", &ChangeDot::TimerUp);
    t.op("carstaytimefinish", &ChangeDot::carstaytimefinish);
    t.op("OnGasOrderBtnClick", &ChangeDot::OnGasOrderBtnClick);
    t.op("truckstoppointOn", &ChangeDot::truckstoppointOn);
    t.op("OnPipeBtnClick", &ChangeDot::OnPipeBtnClick);
    t.op("FillingComplete", &ChangeDot::FillingComplete);
    t.op("OnBasketButtonClick", &ChangeDot::OnBasketButtonClick);
    t.op("OnGrabObjectButtonClick", &ChangeDot::OnGrabObjectButtonClick);
    t.op("OnThrownBtnClick", &ChangeDot::OnThrownBtnClick);
}

// --- lifecycle -------------------------------------------------------------------------------

void ChangeDot::Awake() {
    // CarTimer reaches this object through Instance, so it is set in Awake, before the Start step.
    Instance = this;
}

void ChangeDot::Start() {
    trashPickLength = 0;
    // The basket starts empty, so the bin has nothing to take yet.
    SetBoxCollider(TrashColider, false);
    SetMarker(TrashColider, false);
    // The pose and route have to be noted before the tanker's first drive, because RestartTanker
    // later returns it to exactly these values.
    RememberTankerStart();
}

void ChangeDot::Update() {
    // Runs at time scale 0 too: the notices that stop the game still need a working crosshair.
    LookRay();

    // Nozzle reach, whatever the ray found. Exactly the reach keeps it in hand.
    if (IsPipePick && PetrolPump) {
        float d = glm::distance(PetrolPump->transform().position(), transform().position());
        // onpatrolbackclick clears IsPipePick, so stepping out of reach starts one put-back and
        // not a new one every frame.
        if (d > NozzleReach) onpatrolbackclick();
    }
}

// --- look ray --------------------------------------------------------------------------------

void ChangeDot::LookRay() {
    engine::RaycastHit hit{};
    bool any = false;
    if (camera) {
        engine::Transform& eye = camera->transform();
        // IgnoreLayer holds the layers to skip as bits, and inverting it gives the layers to hit:
        // a value of 4 yields a mask with every bit set except the third.
        unsigned mask = ~static_cast<unsigned>(IgnoreLayer);
        // The ray starts inside the player's own capsule and trigger volumes the player stands
        // in; the player's own colliders never count as something looked at.
        engine::GameObject* self = MainPlayer ? MainPlayer.get() : &gameObject();
        for (const engine::RaycastHit& h : engine::Physics::RaycastAll(eye.position(), eye.forward(),
                                                                       static_cast<float>(rayLength), mask)) {
            if (!h.collider) continue;
            engine::Transform& ct = h.collider->transform();
            // The test covers the player's own object and everything below it, at any depth.
            if (&ct == &self->transform() || ct.IsChildOf(&self->transform())) continue;
            // No order of the hits is assumed. Hits at distances 5, 2 and 7 replace each other
            // until the one at 2 remains.
            if (!any || h.distance < hit.distance) {
                hit = h;
                any = true;
            }
        }
    }

    // With nothing in view the pipe button is left as it is, unlike in the branch below, which is
    // why OnPipeBtnClick checks for itself whether the lever may be used.
    if (!any) {
        ClearGrabTarget();
        ShowBasketMessage(false);
        if (Hud()) Show(Hud()->PatrolFiller, false);
        SetCrossColor(false);
        return;
    }

    engine::GameObject& colliderObj = hit.collider->gameObject();
    engine::GameObject& hitObj = hit.gameObject ? *hit.gameObject : colliderObj;
    // Only the nearest hit is judged, so a wall in front of an interactable object hides it. The
    // layer decides whether the thing counts at all; the tags further down decide what can be done
    // with it.
    if (colliderObj.layer != engine::Layers::NameToLayer("Interactable")) {
        ClearGrabTarget();
        Show(PipeButton, false);
        SetRestaurantButton("InteractionBtn", false);
        SetRestaurantButton("FoodPickBtn", false);
        if (Hud()) Show(Hud()->PatrolFiller, false);
        SetCrossColor(false);
        return;
    }

    // Something to act on. Buttons shown for one interactable stay up while the ray moves on
    // to another one.
    SetCrossColor(true);
    if (hitObj.CompareTag("pickable")) {
        // Trash can be picked up only with the basket in hand. Otherwise the player is told to
        // select it, and no grab target is set.
        if (BasketCheck) {
            Show(GrabButton, true);
            GrabObject = &hitObj;
            SetMaterial(&hitObj, TrashOutlineShader);
        } else {
            ShowBasketMessage(true);
            if (Hud()) Show(Hud()->TrashPickTaskImg, false);
            SetLabel(BasketText, "Select The Basket");
            PulseBasketHint();
        }
    }
    if (hitObj.CompareTag("Computer")) {
        InteractableObject = &hitObj;
        Show(InteractableButon, true);
        ShowBasketMessage(false);
    }
    if (hitObj.CompareTag("Pipe")) Show(PipeButton, true);
    // checkhandleinhand is set as soon as the nozzle button is pressed, IsPipePick only when the
    // nozzle has reached the hand. Requiring both keeps the fill button away during the flight.
    if (checkhandleinhand && colliderObj.CompareTag("PatrolFiller") && IsPipePick) {
        // Remembered beyond this frame: the fill handler sends the nozzle model to this object,
        // and CarTimer::stoptimer hides it.
        RayCastHitTransform = &colliderObj;
        CarTimer* car = RootOf(colliderObj)->GetComponent<CarTimer>();
        // A car whose service is over hides the button again, so it cannot be filled and paid for
        // twice.
        if (Hud() && car) Show(Hud()->PatrolFiller, !car->DealDone);
    }
    if (colliderObj.CompareTag("ResturentCustomer"))
        UpdateRestaurantCustomer(colliderObj);
    else
        SetRestaurantButton("InteractionBtn", false);
    if (colliderObj.CompareTag("FoodBag")) SetRestaurantButton("FoodPickBtn", true);
}

// Runs on every frame without an interactable object in view, so its steps must be harmless when
// repeated.
void ChangeDot::ClearGrabTarget() {
    // The piece may be gone (collected and destroyed); then there is nothing to restore.
    if (GrabObject) SetMaterial(GrabObject.get(), TrashShader);
    Show(GrabButton, false);
    InteractableObject = nullptr;
    Show(InteractableButon, false);
}

void ChangeDot::SetCrossColor(bool interactable) {
    engine::Color c = interactable ? engine::Color::Red() : engine::Color::White();
    if (cross) cross->color = c;
    if (cross2) cross2->color = c;
}

void ChangeDot::ShowBasketMessage(bool on) {
    Show(BasketObject, on);
    Show(BasketText, on);
}

void ChangeDot::PulseBasketHint() {
    if (!Baskethint) return;
    Baskethint->SetActive(true);
    // One endless pulse: aiming at trash every frame must not stack tweens.
    if (engine::tween::IsTweening(Baskethint->transform())) return;
    // The hint shrinks to 0.9 in 0.4 s and grows back in the next 0.4 s. As the loop has no end,
    // the test above stays true after the first start.
    engine::tween::Scale(Baskethint->transform(), 0.9f, 0.4f).Loops(-1, engine::LoopType::Yoyo);
}

void ChangeDot::UpdateRestaurantCustomer(engine::GameObject& customer) {
    resurentCustomer = &customer;
    engine::Component* p = ByName::On(&customer, "PlayerAgentHandler");
    engine::Component* restaurant = Restaurant();
    if (!p || !restaurant) return;
    // The customer can be addressed before a deal has started, or later once the food bag is in
    // hand. With dealstart true and FoodBagPick false the button is not offered. TimeOut rules it
    // out in both cases. This function only shows the button; hiding it is left to LookRay.
    bool free = !ByName::GetBool(p, "dealstart") || ByName::GetBool(restaurant, "FoodBagPick");
    if (free && !ByName::GetBool(p, "TimeOut")) SetRestaurantButton("InteractionBtn", true);
}

void ChangeDot::SetRestaurantButton(const char* field, bool on) {
    // Without a restaurant the lookup gives null at each stage, and the call ends with nothing
    // changed.
    if (engine::GameObject* button = ByName::GetObject(Restaurant(), field)) button->SetActive(on);
}

void ChangeDot::SetNozzleMaterial(const engine::Material& m) {
    // The nozzle has two models, the one first seen on the pump and the one that is carried; both
    // change so the outline shows on whichever is visible.
    SetMaterial(FirstPatrolHandle.get(), m);
    SetMaterial(DisactivePatrolHandle.get(), m);
}

// --- trigger volumes -------------------------------------------------------------------------

void ChangeDot::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    // The Patrol, CashCollect and CarWashUnlock branches each have a counterpart in OnTriggerExit
    // that undoes them, so a change to one side needs the same change on the other.
    if (obj.CompareTag("Patrol")) {
        SetNozzleMaterial(FirstPatroloutline);
        if (Hud()) Show(Hud()->PatrolBtn, true);
    } else if (obj.CompareTag("CashCollect")) {
        if (Hud()) Show(Hud()->CashCollectBtn, true);
        // The cash volume hangs under the parked car, so its parent is the object on which
        // CashBtnClick looks for the parking and driving components.
        ParkingCar = obj.ParentObject();
        if (ParkingCar) engine::Log::Info(ParkingCar->name);
    } else if (obj.CompareTag("CarWashUnlock")) {
        Show(CarWashUnlockPannel, true);
    } else if (obj.CompareTag("CarWashEnter")) {
        engine::Log::Info("Enter");
        ByName::Call(ByName::Find("WashCarSpawnHandler"), "EnterCarWashStation");
    }
}

void ChangeDot::OnTriggerStay(engine::Collider& other) {
    // Called repeatedly while the player stays in the volume, so the button also appears when the
    // basket gets its contents with the player already standing there.
    if (other.gameObject().CompareTag("Trash") && Hud()) Show(Hud()->ThrowBtn, true);
}

void ChangeDot::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.CompareTag("Wall")) {
        // A pass-once barrier: solid from now on.
        if (auto* box = obj.GetComponent<engine::BoxCollider>()) box->isTrigger = false;
    } else if (obj.CompareTag("CashCollect")) {
        if (Hud()) Show(Hud()->CashCollectBtn, false);
        ParkingCar = nullptr;
    } else if (obj.CompareTag("Patrol")) {
        // Puts back the plain material that entering the volume replaced with the outline.
        SetNozzleMaterial(FirstPatrolMat);
        if (Hud()) Show(Hud()->PatrolBtn, false);
    } else if (obj.CompareTag("Trash")) {
        if (Hud()) Show(Hud()->ThrowBtn, false);
    } else if (obj.CompareTag("CarWashUnlock")) {
        Show(CarWashUnlockPannel, false);
        CancelInvoke("HideMsg");
    }
}

// --- terminal, parking fee, car wash ------------------------------------------------------------

void ChangeDot::OnInteractableButtonClick() {
    if (!Hud()) return;
    // The on-screen pad makes way for the terminal. An accepted order in OnGasOrderBtnClick closes
    // the panel and brings the pad back.
    EnableCanvas(Hud()->PadCanvas, false);
    Show(Hud()->ComputerPannel, true);
}

void ChangeDot::CashBtnClick() {
    if (Hud()) Show(Hud()->CashCollectBtn, false);
    // The button is only up inside a parked car's cash volume; without a car there is no fee.
    if (!ParkingCar) return;
    Store().SetInt(PrefsConstants::TOTAL_COINS, Store().GetInt(PrefsConstants::TOTAL_COINS) + ParkingFee);
    engine::Component* parking = ByName::On(ParkingCar.get(), "CarParkingHandler");
    if (engine::GameObject* cashpoint = ByName::GetObject(parking, "cashpoint")) cashpoint->SetActive(false);
    // The parked car drives off along its waypoints (car-physics kit's AI driver).
    ByName::Call(ByName::On(ParkingCar.get(), "CarAIDriver", true), "FollowWaypoints");
    if (Hud()) Show(Hud()->TickImage, true);
    // The tick stays up for one second, after which DisActiveMsg hides it.
    Invoke("DisActiveMsg", 1.0f);
    Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) + ParkingRp);
}

void ChangeDot::DisActiveMsg() {
    if (Hud()) Show(Hud()->TickImage, false);
}

void ChangeDot::UnlockCarWash() {
    // Bought once: a second press (the panel reopened by its own handler) must not charge again.
    if (Store().GetInt(PrefsConstants::Car_Wash_Unlock) == 1) {
        Show(CarWashUnlockPannel, false);
        return;
    }
    // Read once, so the price test and the subtraction further down work on the same amount.
    int coins = Store().GetInt(PrefsConstants::TOTAL_COINS);
    if (coins <= CarWashPrice) {
        Show(NoCashPannel, true);
        Invoke("HideMsg", 2.0f);
        return;
    }
    Show(CongratulationsPannel, true);
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins - CarWashPrice);
    // The handler may be absent; each lookup below then gives null and is passed over, while the
    // purchase itself still counts.
    engine::Component* unlock = ByName::Find("CarWashUnlockHandler");
    if (engine::GameObject* trigger = ByName::GetObject(unlock, "UnlockTrigger")) trigger->SetActive(false);
    // This stored flag is what the test at the top relies on to refuse a second charge, also in a
    // later session if the store is kept.
    Store().SetInt(PrefsConstants::Car_Wash_Unlock, 1);
    Invoke("HideMsg", 2.0f);
    Show(CarWashUnlockPannel, false);
    if (engine::GameObject* garage = ByName::GetObject(unlock, "Garage")) garage->SetActive(true);
    if (engine::GameObject* hint = ByName::GetObject(unlock, "HintText")) hint->SetActive(false);
    if (engine::GameObject* lock = ByName::GetObject(unlock, "Lock")) lock->SetActive(false);
    // The first car is asked for only after the garage has been switched on and the lock removed.
    ByName::Call(ByName::Find("WashCarSpawnHandler"), "SpawnFirstCar");
}

void ChangeDot::No() {
    Show(CarWashUnlockPannel, false);
    CancelInvoke("HideMsg");
}

void ChangeDot::HideMsg() {
    // One function serves both outcomes of a purchase; hiding the notice that was not shown
    // changes nothing.
    Show(NoCashPannel, false);
    Show(CongratulationsPannel, false);
}

// --- fuel filling ------------------------------------------------------------------------------

void ChangeDot::OnPatrolBtnClick() {
    UIManager* hud = Hud();
    // Set at the press, while IsPipePick follows only when the flight to the hand is complete;
    // LookRay needs both before it offers filling.
    checkhandleinhand = true;
    if (hud) Show(hud->PatrolBtn, false);
    if (DisactivePatrolHandle) {
        // A put-back still under way would hang the nozzle on the pump after this pick-up.
        engine::tween::Kill(DisactivePatrolHandle->transform());
        engine::tween::Rotate(DisactivePatrolHandle->transform(), engine::Vec3(-60, 0, 90), 0.2f);
    }
    Show(ActicePatrolRope, true);
    Show(ActicePatrolColider, true);
    // Nozzle and basket are not carried together. The basket is put away, but trashPickLength is
    // untouched, so what was collected still counts.
    BasketCheck = false;
    Show(Basket, false);
    Show(BasketHover, false);
    if (DisactivePatrolHandle && PatrolPickTransform) {
        // The nozzle first flies for half a second to a fixed point, the position read at the
        // press. Only on arrival is it attached to PipeHandPos, and from then on it moves with the
        // hand.
        engine::tween::Move(DisactivePatrolHandle->transform(), PatrolPickTransform->position(), 0.5f)
            .OnComplete([this] {
                IsPipePick = true;
                if (DisactivePatrolHandle && PipeHandPos) {
                    engine::Transform& nozzle = DisactivePatrolHandle->transform();
                    nozzle.SetParent(PipeHandPos.get(), true);
                    nozzle.SetRotation(PipeHandPos->rotation());
                }
                // The pump's volume is switched off while the nozzle is out, so it cannot be
                // offered again; onpatrolbackclick switches it back on.
                Show(PatrolColider, false);
                if (Hud()) {
                    Show(Hud()->MeterPannel, true);
                    EnableCanvas(Hud()->NavigationCanvas, false);
                }
            })
            .SetLink(*this);
    }
    // A Patrol_Task of 0 means the fuel task is still open, so its pictures advance from taking
    // the nozzle to filling a car.
    if (Store().GetInt(PrefsConstants::Patrol_Task) == 0 && hud) {
        Show(hud->PatrolPipePickTask, false);
        Show(hud->PatrolFillTaskImg, true);
    }
}

void ChangeDot::OnPatrolFillerBtnClick() {
    UIManager* hud = Hud();
    GamePlayHandler* director = GamePlayHandler::instance.get();
    int wanted = director ? director->patrolvalue : 0;
    int stock = Store().GetInt(PrefsConstants::TOTAL_GAS);
    // Tested before anything else changes, so a refusal leaves the car, its timer and the cameras
    // as they were. A stock of 10 refuses a customer who wants 12; a stock of 12 is enough.
    if (stock < wanted) {
        if (hud) {
            Show(hud->NoGas, true);
            EnableCanvas(hud->PadCanvas, false);
        }
        engine::Time::setTimeScale(0);
        engine::Log::Info("No Patrol");
        ByName::PostEvent("Petrol_Ended", "PetrolValue", std::to_string(stock));
        return;
    }

    engine::GameObject* car = CurrentCar();
    CarTimer* timer = CurrentCarTimer();
    if (hud) {
        Show(hud->PadButons, false);
        Show(hud->PatrolFiller, false);
        Show(hud->PatrolBtn, false);
    }
    if (timer) {
        timer->SetEnabled(false);
        Show(timer->Canvas, false);
        timer->manageGasCap(false);
        // The countdown has to end before filling starts, or it could run out halfway and TimerUp
        // would send the customer off with a penalty.
        timer->stoptimer();
    }
    if (hud && hud->RedPatrolValue)
        engine::tween::LocalRotate(*hud->RedPatrolValue, engine::Vec3(0, 0, touchmeter::EmptyNeedle), 0.1f);
    if (hud) Show(hud->PatrolFiller, false);
    if (cross2) cross2->gameObject().SetActive(false);
    if (engine::GameObject* child = FirstChild(MeterCam.get())) child->SetActive(false);
    if (ActivePatrolHandleCamera) {
        // The nozzle model used for the approach is attached to the player for its flight;
        // onpatrolfillingcomplete hands it back to MeterCam.
        if (MainPlayer) ActivePatrolHandleCamera->transform().SetParent(&MainPlayer->transform(), true);
        ActivePatrolHandleCamera->SetActive(true);
        // stoptimer may have hidden this object a moment ago, but its position can still be read
        // for the flight.
        if (RayCastHitTransform)
            engine::tween::Move(ActivePatrolHandleCamera->transform(),
                                RayCastHitTransform->transform().position(), 0.4f);
    }
    if (engine::GameObject* filler = FirstChild(car)) filler->SetActive(false);
    // While this is set, carstaytimefinish returns at once, so the end of the car's stay does not
    // interrupt the filling.
    CheckTimerFilling = true;
    // The carried nozzle disappears while the approach model flies to the filler, so two nozzles
    // are not seen at once.
    SetRendererEnabled(DisactivePatrolHandle, false);
    // The gauge takes over after 0.37 s, just before the 0.4 s flight ends, so the approach model
    // is hidden when it has all but reached the filler.
    Invoke("PatrolFillAnimationWait", 0.37f);
    if (RayCastHitTransform)
        if (engine::GameObject* target = FirstChild(RootOf(*RayCastHitTransform)))
            if (auto* sphere = target->GetComponent<engine::SphereCollider>()) sphere->SetEnabled(false);
}

void ChangeDot::PatrolFillAnimationWait() {
    // Second half of OnPatrolFillerBtnClick, entered through Invoke: the approach model gives way
    // to the nozzle on the car, and the player's camera to the meter.
    Show(ActivePatrolHandleCamera, false);
    Show(Meter, true);
    SetRendererEnabled(DisactivePatrolHandle, false);
    if (CarTimer* timer = CurrentCarTimer()) Show(timer->PetrolFiller, true);
    if (PlayerCam)
        if (auto* cam = PlayerCam->GetComponent<engine::Camera>()) cam->SetEnabled(false);
    if (Hud()) EnableCanvas(Hud()->NavigationCanvas, false);

    touchmeter* gauge = touchmeter::instance.get();
    // With no gauge registered as the instance, the one under Meter is looked up directly, so its
    // needle and target can still be set.
    if (!gauge && Meter) gauge = Meter->GetComponentInChildren<touchmeter>(true);
    if (gauge) {
        // Needle, target and accuracy text are set anew for each car; otherwise the gauge would
        // open with the last customer's reading.
        gauge->niddlevalue = touchmeter::EmptyNeedle;
        gauge->value = GamePlayHandler::instance
                           ? static_cast<float>(GamePlayHandler::instance->fillingpatrolvalue)
                           : 0.0f;
        if (gauge->Accuracy) gauge->Accuracy->SetText("");
    }
}

void ChangeDot::onpatrolfillingcomplete() {
    UIManager* hud = Hud();
    engine::GameObject* car = CurrentCar();
    CarTimer* timer = CurrentCarTimer();
    if (hud) {
        Show(hud->PadButons, true);
        Show(hud->PatrolBtn, false);
    }
    if (timer) Show(timer->PetrolFiller, false);
    // Camera, crosshair, pad and nozzle models go back to the state they had before filling,
    // undoing the steps of OnPatrolFillerBtnClick and PatrolFillAnimationWait.
    if (PlayerCam)
        if (auto* cam = PlayerCam->GetComponent<engine::Camera>()) cam->SetEnabled(true);
    if (timer) Show(timer->BoxColider, false);
    Show(ActivePatrolHandle, true);
    Show(Meter, false);
    if (cross2) cross2->gameObject().SetActive(true);
    if (ActivePatrolHandleCamera) {
        ActivePatrolHandleCamera->SetActive(false);
        if (MeterCam) ActivePatrolHandleCamera->transform().SetParent(&MeterCam->transform(), true);
        if (ActivePatrolHandle)
            engine::tween::Move(ActivePatrolHandleCamera->transform(),
                                ActivePatrolHandle->transform().position(), 0.1f);
    }
    if (car) SetDriverOut(*car, false);

    // The sale is booked on the customer's own amount, not on the gauge's band target.
    int amount = GamePlayHandler::instance ? GamePlayHandler::instance->patrolvalue : 0;
    int stock = Store().GetInt(PrefsConstants::TOTAL_GAS) - amount;
    Store().SetInt(PrefsConstants::TOTAL_GAS, stock);
    // Each unit of fuel brings two coins. A customer wanting 12 turns a stock of 50 and 100 coins
    // into 38 and 124.
    int coins = Store().GetInt(PrefsConstants::TOTAL_COINS) + 2 * amount;
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins);
    if (hud) {
        hud->ShowGas(stock);
        hud->ShowCoins(coins);
    }

    SetRendererEnabled(DisactivePatrolHandle, true);
    // Puts the cap back on and hides the open neck, which the fill handler had swapped.
    if (timer) timer->manageGasCap(true);
    StartRoutine(carinwait());

    int served = Store().GetInt(PrefsConstants::Total_Car_Gas) + 1;
    // Once the fuel task is done, every sale counts toward the ads and ends here. The lines below
    // run only while the task is still open.
    if (Store().GetInt(PrefsConstants::Patrol_Task) != 0) {
        ByName::CountAdOccasion();
        Store().SetInt(PrefsConstants::Total_Car_Gas, served);
        ByName::PostEvent("Patrol_Filling_Complete", "Car_Count", std::to_string(served));
        return;
    }
    if (hud) Show(hud->PatrolFillTaskImg, false);
    Store().SetInt(PrefsConstants::Total_Car_Gas, served);
    ByName::PostEvent("Patrol_Filling_Complete", "Car_Count", std::to_string(served));
    engine::Log::Info(fmt::format("Total Cars Served : {}", served));
    // The task takes two cars: the first sale stores 1 and leaves it open, the second stores 2 and
    // completes it.
    if (served >= 2) {
        // Stored before onpatrolbackclick, which reads Patrol_Task and would otherwise show the
        // picture for taking the nozzle again.
        Store().SetInt(PrefsConstants::Patrol_Task, 1);
        onpatrolbackclick();
        if (TaskHandler::instance) {
            TaskHandler::instance->UpdateTask();
            TaskHandler::instance->TaskCompelet();
        }
        ByName::ShowAds();
    }
}

void ChangeDot::onpatrolbackclick() {
    UIManager* hud = Hud();
    if (hud) Show(hud->PadButons, true);
    // From here the pick-up is reversed: the pump's volume returns, the player's view is restored
    // and the meter panel closes.
    Show(PatrolColider, true);
    Show(MeterCam, false);
    Show(PlayerCam, true);
    if (hud) Show(hud->MeterPannel, false);
    if (hud && hud->PatrolBtn)
        ByName::Call(ByName::On(hud->PatrolBtn.get(), "UIPopUpAnimationHandler"), "stopMoving");
    Show(ActivePatrolHandle, false);
    // Cleared at once rather than when the nozzle lands, so Update does not call this again next
    // frame and LookRay stops offering to fill a car.
    IsPipePick = false;
    camera = PlayerCam;
    if (MeterCam && MainPlayer) MeterCam->transform().SetParent(&MainPlayer->transform(), true);
    if (DisactivePatrolHandle && PetrolPipePos) {
        // A pick-up still flying to the hand would otherwise put the nozzle back in it.
        engine::tween::Kill(DisactivePatrolHandle->transform());
        engine::tween::Move(DisactivePatrolHandle->transform(), PetrolPipePos->position(), 0.5f)
            .OnComplete([this] {
                if (!DisactivePatrolHandle || !PetrolPipePos) return;
                engine::Transform& nozzle = DisactivePatrolHandle->transform();
                // The nozzle becomes a sibling of PetrolPipePos, not its child, and takes only the
                // rotation from it.
                nozzle.SetParent(PetrolPipePos->parent(), true);
                nozzle.SetRotation(PetrolPipePos->rotation());
            })
            .SetLink(*this);
    }
    if (hud) EnableCanvas(hud->NavigationCanvas, true);
    // With the task still open, its pictures step back from filling to taking the nozzle, since
    // the player has to fetch it again.
    if (Store().GetInt(PrefsConstants::Patrol_Task) == 0 && hud) {
        Show(hud->PatrolPipePickTask, true);
        Show(hud->PatrolFillTaskImg, false);
    }
}

// --- customer cars -------------------------------------------------------------------------------

engine::GameObject* ChangeDot::CurrentCar() const {
    // Null stands for no station or no car at the pump. The answer can change while a routine
    // waits, so the routines below keep their own reference to the car they began with.
    return GasStationStop::instance ? GasStationStop::instance->currentcarin.get() : nullptr;
}

CarTimer* ChangeDot::CurrentCarTimer() const {
    // Null also when the object at the pump has no CarTimer, so one test in the caller covers
    // every case.
    engine::GameObject* car = CurrentCar();
    return car ? car->GetComponent<CarTimer>() : nullptr;
}

void ChangeDot::SetCarHold(engine::GameObject& car, bool hold) {
    // The follower is looked for below the car's root as well. Clearing hold is what lets the car
    // drive on.
    if (auto* driver = car.GetComponentInChildren<kits::PathFollower>(true)) driver->hold = hold;
}

void ChangeDot::SetCarKinematic(engine::GameObject& car, bool kinematic) {
    if (auto* body = car.GetComponent<engine::Rigidbody>()) body->isKinematic = kinematic;
}

void ChangeDot::SetDriverOut(engine::GameObject& car, bool out) {
    // This is the same InOutSystem flag that CarTimer::CheckCar sets to true when the driver gets
    // out; passing false reverses it.
    ByName::SetBool(ByName::On(&car, "InOutSystem", true), "checkothercar", out);
}

void ChangeDot::TimerUp() {
    // CarTimer::timerwait calls this when the waiting time runs out. The penalty is booked at once
    // here, whereas carTimewait books it after the car has been released.
    Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) - UnservedRpPenalty);
    if (engine::GameObject* car = CurrentCar()) SetDriverOut(*car, false);
    StartRoutine(carinwait());
}

void ChangeDot::carstaytimefinish() {
    if (CheckTimerFilling) return;
    CarTimer* timer = CurrentCarTimer();
    if (!timer) return;
    // The countdown is stopped first; left running, it could still reach TimerUp and take the
    // penalty a second time for the same car.
    timer->stoptimer();
    if (timer->driver)
        ByName::SetBool(ByName::On(timer->driver.get(), "InOutSystem"), "checkothercar", false);
    StartRoutine(carTimewait());
}

// Lets a car go in steps, both after a sale and after the waiting time has run out: at 2 s it may
// follow its path again, at 3 s the barrier drops, the traffic is told and its body reacts to
// physics.
engine::Routine ChangeDot::carinwait() {
    // The car that was served; a car arriving meanwhile is not released in its place.
    engine::Ref<engine::GameObject> car = CurrentCar();
    if (CarTimer* timer = car ? car->GetComponent<CarTimer>() : nullptr)
        if (timer->FillBar)
            if (auto* bar = timer->FillBar->GetComponent<engine::Image>())
                engine::tween::Fill(*bar, 1.0f, 0.1f);
    co_await engine::WaitForSeconds(2);
    // The car may be destroyed during a wait, so the reference is tested again after each one.
    if (car) SetCarHold(*car, false);
    co_await engine::WaitForSeconds(1);
    if (GasStationStop::instance) Show(GasStationStop::instance->StopCollider, false);
    if (GamePlayHandler::instance) GamePlayHandler::instance->carstogo();
    if (car) {
        SetCarKinematic(*car, false);
        // After a sale this is where the service is marked as over. When the time ran out,
        // CarTimer has already set the flag itself.
        if (CarTimer* timer = car->GetComponent<CarTimer>()) timer->DealDone = true;
    }
}

// Release of a customer whose stay ended without filling. The timing matches carinwait, but the
// filler target is hidden and the reputation penalty is taken here, as TimerUp was not involved.
engine::Routine ChangeDot::carTimewait() {
    engine::Ref<engine::GameObject> car = CurrentCar();
    co_await engine::WaitForSeconds(2);
    if (car) SetCarHold(*car, false);
    co_await engine::WaitForSeconds(1);
    if (GamePlayHandler::instance) GamePlayHandler::instance->carstogo();
    if (car) {
        SetCarKinematic(*car, false);
        // The customer has gone: the leaving car can no longer be filled and paid for.
        if (CarTimer* timer = car->GetComponent<CarTimer>()) timer->DealDone = true;
        if (engine::GameObject* filler = FirstChild(car.get())) filler->SetActive(false);
    }
    if (GasStationStop::instance) Show(GasStationStop::instance->StopCollider, false);
    Store().SetInt(PrefsConstants::Total_RP, Store().GetInt(PrefsConstants::Total_RP) - UnservedRpPenalty);
}

// --- fuel orders and the tanker ----------------------------------------------------------------

void ChangeDot::OnGasOrderBtnClick(int index) {
    // One order at a time. The terminal's order buttons are blocked while the tanker is out;
    // a press that gets through anyway must not change the size of the order being delivered.
    if (tankerState != TankerState::NoOrder) return;
    // Only the three sizes exist; any other index would send a tanker that brings nothing.
    if (index < 0 || index >= OrderSizes) return;
    // Kept for BookDelivery, which takes both the amount of fuel and the price from this index.
    currentorder = index;
    UIManager* hud = Hud();
    const int price = OrderPrice(index);
    // This only tests the price; the coins are taken when the delivery is booked. Having exactly
    // the price is enough.
    if (Store().GetInt(PrefsConstants::TOTAL_COINS) < price) {
        if (hud) Show(hud->NoCash, true);
        engine::Time::setTimeScale(0);
        return;
    }

    // Set before the tanker starts, since it turns away a second press and since TruckStopWait
    // raises the barriers only while an order is running.
    tankerState = TankerState::OnTheWay;
    RestartTanker();
    Show(GasOrder, true);
    if (hud) {
        Show(hud->ComputerPannel, false);
        EnableCanvas(hud->PadCanvas, true);
        if (hud->PatrolOrder) hud->PatrolOrder->interactable = false;
    }
    truckstoppointOn();
    // For the very first order, marked by a Gas_Order of 0, the task pictures switch from ordering
    // to waiting for the tanker.
    if (Store().GetInt(PrefsConstants::Gas_Order) == 0 && hud) {
        Show(hud->GasOrderTaskImg, false);
        Show(hud->GasOrderHandImg, false);
        Show(hud->GasOrderWait, true);
        ShowTruckDistance = true;
    }
    ByName::PostEvent("Gas_Order", "Gas_Cash", std::to_string(price));
    ByName::CountAdOccasion();
}

void ChangeDot::truckstoppointOn() {
    // A delay still pending is dropped first, so a repeated call starts the wait over instead of
    // leaving two routines to raise the barriers.
    StopRoutine(truckStopRoutine_);
    truckStopRoutine_ = StartRoutine(TruckStopWait());
}

engine::Routine ChangeDot::TruckStopWait() {
    co_await engine::WaitForSeconds(TruckStopDelay);
    // The tanker halts in front of these until the delivery is booked. An order that has
    // been booked or has ended by now must not trap the tanker behind them.
    if (tankerState != TankerState::OnTheWay && tankerState != TankerState::AtStation &&
        tankerState != TankerState::Delivering)
        co_return;
    Show(TruckColider, true);
    Show(TruckColider2, true);
}

void ChangeDot::OnPipeBtnClick() {
    // The lever works once per stop, and only once it has come up: its button can stay on
    // screen while the player looks at the sky, and a second delivery must not follow.
    if (tankerState != TankerState::AtStation || !Pipe || !Pipe->activeInHierarchy()) return;
    // From here the delivery runs as a chain: the lever turns, the bar fills, a pause follows, the
    // lever turns back and BookDelivery settles it. The new state also turns away another press.
    tankerState = TankerState::Delivering;
    Show(PipeButton, false);
    if (Store().GetInt(PrefsConstants::Gas_Order) == 0 && Hud()) Show(Hud()->OPenGasLiverTaskImg, false);
    // The lever cannot be aimed at while it moves; BookDelivery switches its collider on again.
    SetMeshCollider(PipeHandle, false);
    Show(PipeGlow, false);
    if (!PipeHandle) {
        DeliveryProgress();
        return;
    }
    engine::tween::LocalRotate(PipeHandle->transform(), engine::Vec3(0, 180, 0), LeverOnSeconds)
        .OnComplete([this] { DeliveryProgress(); })
        .SetLink(*this);
}

void ChangeDot::DeliveryProgress() {
    SetLabel(PatrolText, "Filling Patrol!");
    Show(PatrolFillObject, true);
    // Shared by both ways of timing the delivery below, so they end in the same steps.
    auto done = [this] {
        Show(PatrolFillTick, true);
        SetLabel(PatrolText, "Filling Complete!");
        FillingComplete();
    };
    if (engine::Image* bar = ImageOf(PatrolFillBar)) {
        engine::tween::Fill(*bar, 1.0f, DeliveryFillSeconds).OnComplete(done).SetLink(*this);
        return;
    }
    // Without a bar to draw, the delivery still takes its time.
    engine::tween::Value(0.0f, 1.0f, DeliveryFillSeconds, [](float) {}).OnComplete(done).SetLink(*this);
}

void ChangeDot::FillingComplete() {
    // Registered as an operation too, so it can be called apart from the bar's completion;
    // BookDelivery's state test decides whether anything is booked.
    StartRoutine(FillingCompleteWait());
}

engine::Routine ChangeDot::FillingCompleteWait() {
    co_await engine::WaitForSeconds(DeliveryPauseSeconds);
    // Without a lever to turn back there is no tween to wait for, so the booking follows directly.
    if (!PipeHandle) {
        BookDelivery();
        co_return;
    }
    engine::tween::LocalRotate(PipeHandle->transform(), engine::Vec3(0, 0, 0), LeverOffSeconds)
        .OnComplete([this] { BookDelivery(); })
        .SetLink(*this);
}

void ChangeDot::BookDelivery() {
    // Booked once per delivery, however often the lever's completion is asked for.
    if (tankerState != TankerState::Delivering) return;
    // Changed before anything is booked, so a second completion finds the state moved on and
    // returns above.
    tankerState = TankerState::Leaving;

    Show(PipeGlow, true);
    Show(PatrolFillObject, false);
    Show(PatrolFillTick, false);
    // Empties the bar for the next delivery, which fills it from wherever it stands up to 1 and
    // would show no movement from a full one.
    if (engine::Image* bar = ImageOf(PatrolFillBar)) engine::tween::Fill(*bar, 0.0f, 0.1f);
    Show(PatrolObject, false);
    Show(PatrolText, false);
    Show(GasOrderFinish, true);
    SetMeshCollider(PipeHandle, true);
    Show(Pipe, false);
    // The tanker drives on.
    Show(TruckColider, false);
    Show(TruckColider2, false);

    // Only the first delivery finds 0 here, so the order task is completed once.
    if (Store().GetInt(PrefsConstants::Gas_Order) == 0) {
        Store().SetInt(PrefsConstants::Gas_Order, 1);
        if (TaskHandler::instance) {
            TaskHandler::instance->UpdateTask();
            TaskHandler::instance->TaskCompelet();
        }
        ByName::PostEvent("Gas_Order_Task_Done");
    }
    const int deliveries = Store().GetInt(PrefsConstants::Total_Gas_Orders) + 1;
    Store().SetInt(PrefsConstants::Total_Gas_Orders, deliveries);
    ByName::PostEvent("Gas_Order_Complete", "Total_Gas_Ordered_Count", std::to_string(deliveries));

    // currentorder is a registered field and could be set from outside the order button. An index
    // without a size adds no fuel and costs nothing, though the tanker has been released and the
    // delivery counted.
    if (currentorder < 0 || currentorder >= OrderSizes) return;
    // Charged now, without a second test: coins spent since the order can take the total
    // below zero, but the fuel has been delivered.
    const int stock = Store().GetInt(PrefsConstants::TOTAL_GAS) + OrderFuel(currentorder);
    Store().SetInt(PrefsConstants::TOTAL_GAS, stock);
    if (Hud()) Hud()->ShowGas(stock);
    // For example, 500 coins at the time of ordering, 200 spent since and a price of 400 leave
    // -100.
    const int coins = Store().GetInt(PrefsConstants::TOTAL_COINS) - OrderPrice(currentorder);
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins);
    if (Hud()) Hud()->ShowCoins(coins);
}

void ChangeDot::RememberTankerStart() {
    if (!GasTruck) return;
    // Without this flag, a restart with nothing recorded would move the truck to default values
    // instead of its real start.
    tankerStartKnown_ = true;
    tankerStartPosition_ = GasTruck->transform().localPosition();
    tankerStartRotation_ = GasTruck->transform().localRotation();
    if (auto* driver = GasTruck->GetComponentInChildren<kits::PathFollower>(true)) {
        // The follower's place on its route is kept along with the pose; restoring the pose alone
        // would leave it heading for the end of the last drive.
        tankerStartTarget_ = driver->currentTarget;
        tankerStartFinish_ = driver->finishPosition;
        tankerStartNextFinish_ = driver->nextFinishPosition;
    }
}

void ChangeDot::RestartTanker() {
    // The last tanker ended its drive at the end of the route, hidden: each order sends it
    // again from the start.
    if (!GasTruck || !tankerStartKnown_) return;
    engine::Transform& truck = GasTruck->transform();
    truck.SetLocalPosition(tankerStartPosition_);
    truck.SetLocalRotation(tankerStartRotation_);
    if (auto* driver = GasTruck->GetComponentInChildren<kits::PathFollower>(true)) {
        driver->currentTarget = tankerStartTarget_;
        driver->finishPosition = tankerStartFinish_;
        driver->nextFinishPosition = tankerStartNextFinish_;
        driver->hold = false;
        driver->CopyRouteFrom(*driver);  // clears the finished drive
    }
    if (auto* body = GasTruck->GetComponent<engine::Rigidbody>()) {
        // Speed left over from the last drive would otherwise push the truck off as soon as it
        // appears at the start.
        body->velocity = engine::Vec3(0);
        body->angularVelocity = engine::Vec3(0);
    }
    // Shown last, so the truck appears at the start with its route already reset.
    GasTruck->SetActive(true);
}

// --- trash collection ----------------------------------------------------------------------------

void ChangeDot::OnBasketButtonClick() {
    // BasketCheck still holds the old state here, hence the inversion: false shows the basket and
    // then becomes true. Flipping the flag first would reverse what is shown.
    Show(Basket, !BasketCheck);
    Show(BasketHover, !BasketCheck);
    BasketCheck = !BasketCheck;
    Show(Baskethint, false);
    if (BasketCheck) ShowBasketMessage(false);
}

void ChangeDot::OnGrabObjectButtonClick() {
    Show(GrabButton, false);
    // The button can outlast the basket being put away; pieces go only into a basket in hand.
    if (!BasketCheck || !GrabObject) return;
    // The piece's own script does the collecting; trashPickLength is not raised here.
    if (auto* piece = GrabObject->GetComponent<PicableScript>()) piece->PickUpDrowUp();
}

void ChangeDot::OnThrownBtnClick() {
    UIManager* hud = Hud();
    // Nothing in the basket, nothing to pay for; the bin's volume is only up for a full one.
    if (trashPickLength <= 0) {
        if (hud) Show(hud->ThrowBtn, false);
        return;
    }
    ShowBasketMessage(false);
    Store().SetInt(PrefsConstants::GAME_DUST, 0);
    SetMarker(TrashColider, false);
    // Uses the counter before it is raised, so the first throw shows bag 0. The range test covers
    // a scene with fewer bags than the counter runs through.
    if (TrashCounter >= 0 && TrashCounter < static_cast<int>(EmptyTrash.size()))
        Show(EmptyTrash[TrashCounter], true);
    Show(trashObject, false);
    // With the count at zero, another press ends at the test above, so one basket is paid for
    // once.
    trashPickLength = 0;
    if (hud) Show(hud->ThrowBtn, false);
    // Successive throws use 0, 1 and 2; the third raises the counter to 3, and the check below
    // returns it to 0.
    TrashCounter += 1;

    const int coins = Store().GetInt(PrefsConstants::TOTAL_COINS) + TrashReward;
    Store().SetInt(PrefsConstants::TOTAL_COINS, coins);
    if (hud) hud->ShowCoins(coins);
    // The bin shows three bags at most; later throws cycle through them.
    if (TrashCounter > 2) TrashCounter = 0;

    // The first throw completes the trash task; later ones count toward the ads instead.
    if (Store().GetInt(PrefsConstants::Trash_Task) != 0) {
        ByName::CountAdOccasion();
    } else {
        if (hud) Show(hud->TrashThrowTaskImg, false);
        Store().SetInt(PrefsConstants::Trash_Task, 1);
        if (TaskHandler::instance) {
            TaskHandler::instance->UpdateTask();
            TaskHandler::instance->TaskCompelet();
        }
    }
    const int thrown = Store().GetInt(PrefsConstants::Total_Trash_Thrown_In_Dustbin) + 1;
    Store().SetInt(PrefsConstants::Total_Trash_Thrown_In_Dustbin, thrown);
    ByName::PostEvent("Trash_Thrown_In_Dustbin", "Trash_Thrown_In_Dustbin", std::to_string(thrown));
    // The same resting state that Start sets up: with its box off, the bin takes nothing while the
    // basket is empty.
    SetBoxCollider(TrashColider, false);
}

}  // namespace roadside
