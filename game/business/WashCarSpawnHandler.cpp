/*
 * Runs the wash as a loop of delayed calls: a spawn readies the car, the entrance trigger and the
 * progress bars, entering hands the player the gun, and leaving destroys the car and schedules the
 * next spawn. WashCar is the state that links the steps, since a spawn needs it null and an entry
 * needs it set. WashHandler does the washing in between; it finds the car's body through
 * LevelHandler's CurrentLevel and calls ExitCarWashStation when its finishing animation is over.
 */
#include "game/business/WashCarSpawnHandler.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/business/LevelHandler.h"
#include "game/business/WashHandler.h"
#include "game/business/washingCarHandler.h"
#include "game/fuel/FirstPersonController.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIHandler.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/PrefsConstants.h"
#include "kits/paint/PaintChangeCounter.h"
#include "kits/paint/PaintableTexture.h"

namespace roadside {

ENGINE_REGISTER(WashCarSpawnHandler);

namespace {

engine::Store& Store() {
    return engine::World::Current().store();
}

void SetFill(const engine::Ref<engine::Image>& image, float amount) {
    if (image) image->fillAmount = amount;
}

// Puts the player at a spot, facing its way; the first-person controller keeps its own look,
// so it is turned through it.
void PlacePlayer(const engine::Transform& spot) {
    GamePlayHandler* director = GamePlayHandler::instance.get();
    engine::GameObject* player = director ? director->Player.get() : nullptr;
    if (!player) return;
    player->transform().SetPosition(spot.position());
    if (auto* fps = player->GetComponent<FirstPersonController>()) {
        // Only the spot's yaw is used; the pitch is set to 0 so that the player looks level on
        // arrival.
        fps->SetLook(engine::math::ToEuler(spot.rotation()).y, 0);
    } else {
        player->transform().SetRotation(spot.rotation());
    }
}

// The counter sits on the same object as the ProcessFill image, so without a HUD or that image
// there is no counter to point at a car.
kits::PaintChangeCounter* WashCounter() {
    UIHandler* hud = UIHandler::Instance.get();
    if (!hud || !hud->ProcessFill) return nullptr;
    return hud->ProcessFill->GetComponent<kits::PaintChangeCounter>();
}

}  // namespace

void WashCarSpawnHandler::Bind(engine::TypeBuilder<WashCarSpawnHandler>& t) {
    t.field("SpawnCar", &WashCarSpawnHandler::SpawnCar);
    t.field("WashCar", &WashCarSpawnHandler::WashCar);
    t.field("spawnpos", &WashCarSpawnHandler::spawnpos).required();
    t.field("WashGun", &WashCarSpawnHandler::WashGun).required();
    t.field("EnteranceTrigger", &WashCarSpawnHandler::EnteranceTrigger).required();
    t.field("CarArriveMsg", &WashCarSpawnHandler::CarArriveMsg).required();
    t.field("WashCarInsidePos", &WashCarSpawnHandler::WashCarInsidePos).required();
    t.field("OutsidePos", &WashCarSpawnHandler::OutsidePos).required();
    t.field("OriganlTexture", &WashCarSpawnHandler::OriganlTexture);
    t.field("washhandler", &WashCarSpawnHandler::washhandler).required();

    t.op("SpawnFirstCar", &WashCarSpawnHandler::SpawnFirstCar);
    t.op("SpawnWashingCar", &WashCarSpawnHandler::SpawnWashingCar);
    t.op("EnterCarWashStation", &WashCarSpawnHandler::EnterCarWashStation);
    t.op("ExitCarWashStation", &WashCarSpawnHandler::ExitCarWashStation);
    t.op("HideMsg", &WashCarSpawnHandler::HideMsg);
}

void WashCarSpawnHandler::Awake() {
    instance = this;
}

void WashCarSpawnHandler::Start() {
    // A saved value of 1 means the wash was bought in an earlier session; the first car then comes
    // 60 seconds after the start, not 30 as after a purchase.
    if (Store().GetInt(PrefsConstants::Car_Wash_Unlock) == 1) Invoke("SpawnWashingCar", FirstCarAfterStart);
}

void WashCarSpawnHandler::SpawnFirstCar() {
    Invoke("SpawnWashingCar", FirstCarAfterPurchase);
}

// Null also when the car has no washingCarHandler or its Body is unset, so callers have to check
// the result.
engine::GameObject* WashCarSpawnHandler::WashBody() const {
    if (!WashCar) return nullptr;
    auto* car = WashCar->GetComponent<washingCarHandler>();
    return car ? car->Body.get() : nullptr;
}

void WashCarSpawnHandler::SpawnWashingCar() {
    // One car at a time: a call while a car still waits (a second purchase path, a stray
    // event) brings no second one.
    if (WashCar) return;
    if (SpawnCar.empty() || !spawnpos) {
        engine::Log::Error("WashCarSpawnHandler on " + gameObject().Path() + ": no wash car to send");
        return;
    }
    // With three cars the draw is Range(0, 3) and the result is used directly as an index, so this
    // relies on the upper bound being left out.
    const auto& chosen = SpawnCar[static_cast<size_t>(Dice().Range(0, static_cast<int>(SpawnCar.size())))];
    if (!chosen) return;
    engine::GameObject* car = world().Instantiate(*chosen);
    car->transform().SetPositionAndRotation(spawnpos->position(), spawnpos->rotation());
    car->SetActive(true);
    // Has to be set before WashBody is called, because that looks the body up through WashCar.
    WashCar = car;

    engine::GameObject* body = WashBody();
    // WashHandler reads WashModel in SetLevelModel, a few seconds after Initialize, so it must
    // name the new body by then.
    if (LevelHandler::Instance) LevelHandler::Instance->CurrentLevel.WashModel = body;
    if (kits::PaintChangeCounter* counter = WashCounter()) {
        auto* layer = body ? body->GetComponent<kits::PaintableTexture>() : nullptr;
        // The layer is prepared before the counter is given it. A body without a layer leaves the
        // counter with null rather than the last car's texture.
        if (layer) layer->Prepare();
        counter->Texture = layer;
    }
    // An active trigger is what lets EnterCarWashStation go ahead for this car.
    if (EnteranceTrigger) EnteranceTrigger->SetActive(true);
    if (washhandler) {
        // ExitCarWashStation disabled the handler after the last car, so it is enabled again
        // before its setup routine starts.
        washhandler->SetEnabled(true);
        washhandler->Initialize();
    }
    if (UIHandler* hud = UIHandler::Instance.get()) {
        SetFill(hud->ProcessFill2, 0);
        SetFill(hud->ProcessFill, 0);
    }
    if (CarArriveMsg) CarArriveMsg->SetActive(true);
    Invoke("HideMsg", ArriveMsgSeconds);
}

void WashCarSpawnHandler::EnterCarWashStation() {
    // The bay is entered once per car; without a car there is nothing to wash.
    if (!WashCar || !EnteranceTrigger || !EnteranceTrigger->activeSelf()) return;
    // Switching the trigger off makes the test above fail on a second call, so the gun and the
    // bars are not reset in the middle of a wash.
    EnteranceTrigger->SetActive(false);
    if (washhandler) washhandler->ToggleGun();
    if (WashGun) WashGun->SetActive(true);
    UIHandler* hud = UIHandler::Instance.get();
    if (hud && hud->ProcessFill) {
        // The image's parent is switched, not the image, so that the whole progress widget
        // appears; ExitCarWashStation hides it the same way.
        if (engine::Transform* widget = hud->ProcessFill->transform().parent())
            widget->gameObject().SetActive(true);
    }
    if (WashCarInsidePos) PlacePlayer(*WashCarInsidePos);
    // Finish left this true for the previous car, and CheckWash ignores progress while it is set.
    if (washhandler) washhandler->washdone = false;
    if (hud) {
        SetFill(hud->ProcessFill2, 0);
        SetFill(hud->ProcessFill, 0);
    }
}

void WashCarSpawnHandler::ExitCarWashStation() {
    if (washhandler) washhandler->SetEnabled(false);
    // The counter lets go of the texture before the car that owns it is destroyed.
    if (kits::PaintChangeCounter* counter = WashCounter()) counter->Texture = nullptr;
    if (WashCar) world().Destroy(WashCar.get());
    // SpawnWashingCar returns early while WashCar is set, so without this the call scheduled below
    // would bring no car.
    WashCar = nullptr;
    if (WashGun) WashGun->SetActive(false);
    UIHandler* hud = UIHandler::Instance.get();
    if (hud && hud->ProcessFill) {
        if (engine::Transform* widget = hud->ProcessFill->transform().parent())
            widget->gameObject().SetActive(false);
    }
    if (OutsidePos) PlacePlayer(*OutsidePos);
    Invoke("SpawnWashingCar", NextCarAfterWash);
    // The count includes the car just washed: with 4 stored, 5 is saved and "5" is sent with the
    // event.
    const int washed = Store().GetInt(PrefsConstants::Total_Wash_Car) + 1;
    Store().SetInt(PrefsConstants::Total_Wash_Car, washed);
    if (FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get())
        analytics->PostEvent(GameEvent::Car_Wash_Done, {{EventParameter::Task, std::to_string(washed)}});
}

void WashCarSpawnHandler::HideMsg() {
    if (CarArriveMsg) CarArriveMsg->SetActive(false);
}

// Created on the first draw and then kept, so later draws continue one sequence instead of
// restarting it. The added constant keeps a run seed of 0 from giving a generator seed of 0.
engine::Random& WashCarSpawnHandler::Dice() {
    if (!dice_) dice_ = std::make_shared<engine::Random>(world().options().seed * 2654435761u + 0xCA25u);
    return *dice_;
}

}  // namespace roadside
