/*
 * Turns what the player looks at or stands in into button visibility, crosshair colour and
 * remembered targets. Update() first runs LookRay(), which picks the nearest hit that is not the
 * player and acts on its layer and tags, then puts the nozzle back if the player has gone too far
 * from the pump. The trigger callbacks do the same job for volumes, showing a button on entry and
 * hiding it on exit. Nothing is carried out by the ray itself: it leaves GrabObject,
 * InteractableObject, RayCastHitTransform and resurentCustomer set for other code to use.
 */
#include "game/fuel/ChangeDot.h"

#include <string_view>

#include "game/business/CarWashUnlockHandler.h"
#include "game/business/WashCarSpawnHandler.h"
#include "game/fuel/ChangeDotHelpers.h"

// The interaction controller: registration, lifecycle, the look ray and the trigger volumes.
// Each flow's operations live beside this file (ChangeDotFilling.cpp, ChangeDotCars.cpp,
// ChangeDotTanker.cpp, ChangeDotTrash.cpp, ChangeDotServices.cpp).

namespace roadside {

ENGINE_REGISTER(ChangeDot);
ENGINE_ENUM_NAMES(TankerState, {"NoOrder", TankerState::NoOrder}, {"OnTheWay", TankerState::OnTheWay},
                  {"AtStation", TankerState::AtStation}, {"Delivering", TankerState::Delivering},
                  {"Leaving", TankerState::Leaving}, {"Finishing", TankerState::Finishing});

using namespace changedot;

// Pairs members with string names; a field or operation added to the class is not bound until it
// has a line here. The routines carinwait and carTimewait have no entry.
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
    Instance = this;
}

void ChangeDot::Start() {
    // Overrides whatever value the bound field came with.
    trashPickLength = 0;
    // The basket starts empty, so the bin has nothing to take yet.
    SetBoxCollider(TrashColider, false);
    SetMarker(TrashColider, false);
    RememberTankerStart();
}

void ChangeDot::Update() {
    // Runs at time scale 0 too: the notices that stop the game still need a working crosshair.
    LookRay();

    // Nozzle reach, whatever the ray found. Exactly the reach keeps it in hand.
    if (IsPipePick && PetrolPump) {
        // A straight-line distance, so height counts as well: an offset of (3, 0, 2.5) is about
        // 3.9 and keeps the nozzle in hand, while (3, 0, 3) is about 4.24 and puts it back.
        float d = glm::distance(PetrolPump->transform().position(), transform().position());
        if (d > NozzleReach) onpatrolbackclick();
    }
}

// --- look ray --------------------------------------------------------------------------------

void ChangeDot::LookRay() {
    // Nearest accepted hit so far; its contents mean something only once any is true.
    engine::RaycastHit hit{};
    bool any = false;
    if (camera) {
        engine::Transform& eye = camera->transform();
        // IgnoreLayer names the layers to skip, while the cast wants those to test, hence the
        // inversion. With IgnoreLayer 4, bit 2 is cleared and the other layers are tested; with 0
        // no layer is skipped.
        unsigned mask = ~static_cast<unsigned>(IgnoreLayer);
        // The ray starts inside the player's own capsule and trigger volumes the player stands
        // in; the player's own colliders never count as something looked at.
        engine::GameObject* self = MainPlayer ? MainPlayer.get() : &gameObject();
        // All hits are needed, not just the first, because the first may be the player's own
        // collider and the one behind it is then the answer.
        for (const engine::RaycastHit& h : engine::Physics::RaycastAll(eye.position(), eye.forward(),
                                                                       static_cast<float>(rayLength), mask)) {
            if (!h.collider) continue;
            engine::Transform& ct = h.collider->transform();
            if (&ct == &self->transform() || ct.IsChildOf(&self->transform())) continue;
            // The loop does not rely on the order of the hits: distances 3.2, 1.5 and 4.0 leave
            // 1.5. On a tie the earlier one stays.
            if (!any || h.distance < hit.distance) {
                hit = h;
                any = true;
            }
        }
    }

    // Reached when the ray meets nothing but the player, and also when no camera is set, since any
    // then stays false.
    if (!any) {
        ClearGrabTarget();
        ShowBasketMessage(false);
        if (Hud()) Show(Hud()->PatrolFiller, false);
        SetCrossColor(false);
        return;
    }

    engine::GameObject& colliderObj = hit.collider->gameObject();
    // The hit may name a different object from the one holding the collider. The layer and the
    // PatrolFiller, ResturentCustomer and FoodBag tags are read from the collider's object;
    // pickable, Computer and Pipe are read from this one.
    engine::GameObject& hitObj = hit.gameObject ? *hit.gameObject : colliderObj;
    // Only the nearest hit is judged, so a wall 2 units away hides a pickable 3 units away and the
    // frame ends here.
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
    // The tag tests are separate, not an else chain, because the two objects can carry different
    // tags and more than one test may then apply.
    if (hitObj.CompareTag("pickable")) {
        if (BasketCheck) {
            Show(GrabButton, true);
            // Remembered so that ClearGrabTarget() can give the piece its plain material back once
            // the ray moves off.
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
    // checkhandleinhand stays true after the first pick-up, so IsPipePick is what tells whether
    // the nozzle is in hand now.
    if (checkhandleinhand && colliderObj.CompareTag("PatrolFiller") && IsPipePick) {
        // Kept after the ray moves away; CarTimer::stoptimer() hides this object when it ends the
        // countdown.
        RayCastHitTransform = &colliderObj;
        // The filler is a part of the car, while CarTimer sits on the car's root object, so the
        // search starts from the root.
        CarTimer* car = RootOf(colliderObj)->GetComponent<CarTimer>();
        // A car already served or given up on gets no fill button. If the root has no CarTimer,
        // the button stays as it was.
        if (Hud() && car) Show(Hud()->PatrolFiller, !car->DealDone);
    }
    if (colliderObj.CompareTag("ResturentCustomer"))
        UpdateRestaurantCustomer(colliderObj);
    else
        SetRestaurantButton("InteractionBtn", false);
    if (colliderObj.CompareTag("FoodBag")) SetRestaurantButton("FoodPickBtn", true);
}

// Runs on every frame that finds nothing interactable, so each step must bear repeating.
// GrabObject is kept, whereas InteractableObject is dropped together with its button.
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
    // One pass to scale 0.9 takes 0.4 s and Yoyo plays it back, so a full pulse lasts 0.8 s; -1
    // repeats it without end. That is why the check above is needed: this tween never finishes by
    // itself.
    engine::tween::Scale(Baskethint->transform(), 0.9f, 0.4f).Loops(-1, engine::LoopType::Yoyo);
}

void ChangeDot::UpdateRestaurantCustomer(engine::GameObject& customer) {
    // Set before the checks below, so the customer is remembered even when no button is offered.
    resurentCustomer = &customer;
    auto* p = customer.GetComponent<PlayerAgentHandler>();
    resturentHandler* restaurant = Restaurant();
    if (!p || !restaurant) return;
    // A customer can be addressed before a deal has started, or during one once the food bag has
    // been picked up. With dealstart true and FoodBagPick false the button is not offered, and
    // TimeOut rules it out in both cases. This method only shows the button; LookRay() hides it
    // when the ray moves to something else.
    bool free = !p->dealstart || restaurant->FoodBagPick;
    if (free && !p->TimeOut) SetRestaurantButton("InteractionBtn", true);
}

void ChangeDot::SetRestaurantButton(const char* field, bool on) {
    resturentHandler* restaurant = Restaurant();
    if (!restaurant) return;
    // Compares the characters, not the pointers. Any name other than InteractionBtn selects
    // FoodPickBtn, so a mistyped name is not reported but acts on the food button.
    const bool interaction = std::string_view(field) == "InteractionBtn";
    Show(interaction ? restaurant->InteractionBtn : restaurant->FoodPickBtn, on);
}

// Sets the pump's highlight mesh and the carried nozzle model together, so both look the same
// whichever is on show.
void ChangeDot::SetNozzleMaterial(const engine::Material& m) {
    SetMaterial(FirstPatrolHandle.get(), m);
    SetMaterial(DisactivePatrolHandle.get(), m);
}

// --- trigger volumes -------------------------------------------------------------------------

void ChangeDot::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.CompareTag("Patrol")) {
        // The outline stays until OnTriggerExit() puts FirstPatrolMat back.
        SetNozzleMaterial(FirstPatroloutline);
        if (Hud()) Show(Hud()->PatrolBtn, true);
    } else if (obj.CompareTag("CashCollect")) {
        if (Hud()) Show(Hud()->CashCollectBtn, true);
        // The cash volume is a child of the parked car, so its parent is the car. A volume without
        // a parent leaves ParkingCar null, which the log line below has to check.
        ParkingCar = obj.ParentObject();
        if (ParkingCar) engine::Log::Info(ParkingCar->name);
    } else if (obj.CompareTag("CarWashUnlock")) {
        // The wash needs 50 RP as well as the coins, on this path as on the terminal's button.
        if (CarWashUnlockHandler::CanBeBought()) Show(CarWashUnlockPannel, true);
    } else if (obj.CompareTag("CarWashEnter")) {
        engine::Log::Info("Enter");
        if (WashCarSpawnHandler::instance) WashCarSpawnHandler::instance->EnterCarWashStation();
    }
}

void ChangeDot::OnTriggerStay(engine::Collider& other) {
    // Done on stay rather than on entry, so the button returns if something else hid it while the
    // player is still at the bin.
    if (other.gameObject().CompareTag("Trash") && Hud()) Show(Hud()->ThrowBtn, true);
}

void ChangeDot::OnTriggerExit(engine::Collider& other) {
    engine::GameObject& obj = other.gameObject();
    if (obj.CompareTag("Wall")) {
        // A pass-once barrier: solid from now on.
        if (auto* box = obj.GetComponent<engine::BoxCollider>()) box->isTrigger = false;
    } else if (obj.CompareTag("CashCollect")) {
        if (Hud()) Show(Hud()->CashCollectBtn, false);
        // The fee belongs to the car whose volume the player stands in, so the reference ends with
        // the visit.
        ParkingCar = nullptr;
    } else if (obj.CompareTag("Patrol")) {
        SetNozzleMaterial(FirstPatrolMat);
        if (Hud()) Show(Hud()->PatrolBtn, false);
    } else if (obj.CompareTag("Trash")) {
        if (Hud()) Show(Hud()->ThrowBtn, false);
    } else if (obj.CompareTag("CarWashUnlock")) {
        Show(CarWashUnlockPannel, false);
        // Drops a HideMsg call still waiting to run, so it does not fire after the player has
        // left. The string must match the name the call was scheduled under.
        CancelInvoke("HideMsg");
    }
}

}  // namespace roadside
