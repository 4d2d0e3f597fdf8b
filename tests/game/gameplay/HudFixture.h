/*
 * Builds in a bare world the objects that the HUD, car spawner, station director and task handler
 * refer to, so a test can run them without loading a scene. Each Build method creates an active
 * host object, adds its component and fills the reference fields through the small helpers above
 * it. Labels and buttons hang under one canvas that is made on first use. No Build method steps
 * the world, so a test can still change references and stored values before the first frame runs.
 */
#pragma once

// A gameplay HUD built in code for behaviour tests: every object the HUD components expect,
// created the way the gameplay scene lays them out (panels and hints inactive, the two layers'
// canvases enabled).
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/fuel/SpawnCar.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/TaskHandler.h"
#include "game/gameplay/UIManager.h"
#include "kits/hudnav/NavigationMarker.h"
#include "kits/traffic/PathFollower.h"

namespace roadside::testing {

// Console logging is a static switch, not a setting of one world: it goes off for the fixture's
// lifetime and the destructor turns it on whatever it was before.
class HudFixture {
  public:
    explicit HudFixture(engine::World& w) : world(w) { engine::Log::SetConsole(false); }
    ~HudFixture() { engine::Log::SetConsole(true); }

    // Held by reference, so the world has to be constructed before the fixture and outlive it.
    engine::World& world;

    // Objects start inactive unless asked otherwise, which suits panels and hints; hosts of
    // components that must run pass true. Without a parent the world is given a null transform.
    // The active flag is set before the caller adds any component.
    engine::GameObject* Object(const std::string& name, bool active = false,
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* go = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        go->SetActive(active);
        return go;
    }
    engine::Text* Label(const std::string& name) {
        return Object(name, true, canvasRoot())->AddComponent<engine::Text>();
    }
    // Puts the canvas on an object of its own instead of under the shared root, so switching one
    // layer leaves the labels and buttons alone.
    engine::Canvas* Layer(const std::string& name) {
        return Object(name, true)->AddComponent<engine::Canvas>();
    }
    // `active` affects only the object. Whether the button can be pressed is a separate flag,
    // which BuildTaskHandler clears afterwards where a test must see it being set.
    engine::Button* ButtonObject(const std::string& name, bool active = true) {
        engine::GameObject* go = Object(name, active, canvasRoot());
        go->AddComponent<engine::RectTransform>();
        go->AddComponent<engine::Image>();
        return go->AddComponent<engine::Button>();
    }

    // The station HUD with every reference set.
    UIManager* BuildUIManager() {
        engine::GameObject* go = Object("HUD", true);
        UIManager* ui = go->AddComponent<UIManager>();
        ui->GamePlayCash = Label("GamePlayCash");
        ui->ComputerCash = Label("ComputerCash");
        ui->TotalGas = Label("TotalGas");
        ui->TotalGasMainMenu = Label("TotalGasMainMenu");
        ui->TotalRp = Label("TotalRp");
        // Looping over field addresses gives every entry its own object, so activating one panel
        // cannot show another. They all share one name, so tests have to reach them through the
        // fields. The list compiles only while all these fields have the same type.
        for (auto* field : {&ui->ComputerPannel,
                            &ui->MainComputerPannel,
                            &ui->OrderPannel,
                            &ui->PausePannel,
                            &ui->NoCash,
                            &ui->NoGas,
                            &ui->MeterPannel,
                            &ui->GasOrderWait,
                            &ui->CashCollectMsg,
                            &ui->TickImage,
                            &ui->PatrolBtn,
                            &ui->PatrolFiller,
                            &ui->ThrowBtn,
                            &ui->CashCollectBtn,
                            &ui->PatrolPipePickTask,
                            &ui->PatrolFillTaskImg,
                            &ui->TrashPickTaskImg,
                            &ui->TrashThrowTaskImg,
                            &ui->GasOrderTaskImg,
                            &ui->GasOrderHandImg,
                            &ui->OPenGasLiverTaskImg,
                            &ui->ShopUnlockTaskImg,
                            &ui->ResturentUnlockTaskImg})
            *field = Object("HudObject");
        ui->PadButons = Object("PadButons", true);
        ui->PatrolOrder = ButtonObject("PatrolOrder");
        ui->PadCanvas = Layer("PadCanvas");
        ui->NavigationCanvas = Layer("NavigationCanvas");
        ui->NiddlePatrolValue = &Object("NiddlePatrolValue", true)->transform();
        ui->RedPatrolValue = &Object("RedPatrolValue", true)->transform();
        return ui;
    }

    // The customer-car spawner with one template, so requests for cars can be counted.
    SpawnCar* BuildSpawner() {
        engine::GameObject* go = Object("SpawnPoint", true);
        SpawnCar* spawner = go->AddComponent<SpawnCar>();
        // With a single inactive template there is no choice between cars that could vary from run
        // to run.
        spawner->car.emplace_back(Object("CustomerCar"));
        spawner->referenceCar = Object("ReferenceCar", true)->AddComponent<kits::PathFollower>();
        return spawner;
    }

    // The station director with a litter template of `pieces` pieces and two candidate spots.
    GamePlayHandler* BuildDirector(int pieces = 2) {
        GamePlayHandler* d = Object("GamePlayHandler", true)->AddComponent<GamePlayHandler>();
        d->Player = Object("Player");
        d->CutCamera = Object("CutCamera");
        d->FadeImg = Object("FadeImg");
        d->FadeImg->AddComponent<engine::Image>();
        d->Trash1 = Object("Trash1");
        // The pieces are active themselves but stay hidden while Trash1, their parent, is
        // inactive. Their number is simply its child count.
        for (int i = 0; i < pieces; ++i) Object("Piece", true, d->Trash1.get());
        for (float x : {10.0f, -10.0f}) {
            engine::GameObject* spot = Object("TrashSpot", true);
            spot->transform().SetPosition({x, 0, 5});
            d->Trash1Transform.emplace_back(&spot->transform());
        }
        return d;
    }

    TaskHandler* BuildTaskHandler() {
        TaskHandler* t = Object("TaskHandler", true)->AddComponent<TaskHandler>();
        for (auto* field :
             {&t->TaskCompleteImg, &t->blackBg, &t->ResturentLockImg, &t->RestrentPurchasePannel,
              &t->RestaurantPurchasePannel, &t->RestrentHandImg, &t->RestaurantItems,
              &t->ServiceStationPurchasePanel, &t->ServiceStationHandImg, &t->ServiceStationBtn,
              &t->ShopPurchasePanel, &t->ShopHandImg, &t->PurchaseCompletePannel})
            *field = Object("TaskObject");
        // These two start active, unlike the rest of the list: the lock must be seen to go away,
        // and the banner is hidden by its zero scale instead of by its active flag.
        t->ResturentLockImg->SetActive(true);
        t->TaskCompleteImg->SetActive(true);
        t->TaskCompleteImg->transform().SetLocalScale({0, 0, 0});
        t->PurchaseCompletePannel->transform().SetLocalScale({0, 0, 0});
        t->DistanceText = Label("DistanceText");
        t->RestaurantBtn = &ButtonObject("RestaurantBtn")->gameObject();
        // Starts unpressable, like the shop and gas order buttons below, so a test that finds it
        // pressable knows the handler did it.
        t->RestaurantBtn->GetComponent<engine::Button>()->interactable = false;
        t->ShopBtn = &ButtonObject("ShopBtn")->gameObject();
        t->ShopBtn->GetComponent<engine::Button>()->interactable = false;
        // Has to remain the first child of ShopBtn, because the tests find the badge by child
        // index 0.
        Object("LockBadge", true, t->ShopBtn.get());
        t->GasOrderButton = ButtonObject("GasOrderButton");
        t->GasOrderButton->interactable = false;
        t->RestaurantButton = ButtonObject("RestaurantButton");
        t->ComputerNavigation = Object("Computer", true);
        // Off at the start, so a marker found on was switched on by the code under test.
        t->ComputerNavigation->AddComponent<kits::NavigationMarker>()->SetEnabled(false);
        return t;
    }

    engine::Store& store() { return world.store(); }
    using Values = std::vector<std::pair<const char*, int>>;
    // Later writes replace earlier ones for the same key, so defaults can be stored first and a
    // case's own values after them.
    void Stored(const Values& values) {
        for (auto& [k, v] : values) store().SetInt(k, v);
    }
    void Seconds(float s) { world.StepSeconds(s); }

  private:
    // Creates the canvas on the first call and returns the same one afterwards. It calls Object
    // without a parent, since asking for the canvas root here would recurse.
    engine::GameObject* canvasRoot() {
        if (!canvas_) {
            canvas_ = Object("Canvas", true);
            canvas_->AddComponent<engine::Canvas>();
        }
        return canvas_;
    }
    engine::GameObject* canvas_ = nullptr;
};

}  // namespace roadside::testing
