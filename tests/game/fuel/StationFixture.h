/*
 * Assembles a working station in memory and offers helpers that play a customer's visit. The
 * Station constructor writes the stored progress first, then builds the HUD, player, pump and car
 * template in that order, because later steps link to objects made by earlier ones. A test then
 * moves a visit along with ArriveCar, TakeNozzle, StartFilling and RunGauge, each of which
 * triggers an action and steps the world until its effect should be visible. The world is shared
 * by all of them, so simulated time adds up across the calls.
 */
#pragma once

// A small fuel station built in code: the HUD, the station director, the player with the
// interaction controller, the gauge, the pump volume and a customer-car template.
#include <string>

#include "engine/core/Layers.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/fuel/CarTimer.h"
#include "game/fuel/ChangeDot.h"
#include "game/fuel/GasStationStop.h"
#include "game/fuel/SpawnCar.h"
#include "game/fuel/touchmeter.h"
#include "game/gameplay/GamePlayHandler.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/PrefsConstants.h"
#include "kits/traffic/PathFollower.h"

namespace fueltest {

using engine::GameObject;
using engine::Vec3;

// Goes through the current world, so a World must exist before the call. In Station this holds
// because the world member is constructed before the constructor body runs.
inline engine::Store& Store() {
    return engine::World::Current().store();
}
inline int Stored(const std::string& key) {
    return Store().GetInt(key);
}

// The raw pointers refer to objects inside `world` and own nothing, so they must not be used after
// the station is gone. Derived fixtures can rely on all of them being set once this constructor
// returns.
struct Station {
    engine::World world;
    roadside::UIManager* hud = nullptr;
    roadside::GamePlayHandler* director = nullptr;
    roadside::ChangeDot* dot = nullptr;
    roadside::touchmeter* gauge = nullptr;
    roadside::GasStationStop* pump = nullptr;
    GameObject* player = nullptr;
    GameObject* playerCam = nullptr;
    GameObject* carTemplate = nullptr;

    // A null parent makes a root object. The active state is applied before returning, so
    // components the caller adds to an inactive object land on one that is already switched off.
    GameObject* Obj(const std::string& name, GameObject* parent = nullptr, bool active = true) {
        GameObject* g = world.CreateGameObject(name, parent ? &parent->transform() : nullptr);
        g->SetActive(active);
        return g;
    }
    engine::Text* Label(const std::string& name, GameObject* parent) {
        return Obj(name, parent)->AddComponent<engine::Text>();
    }

    // `stock` and `coins` are stored before the HUD starts, as on a later run.
    explicit Station(int stock = 75, int coins = 500, bool firstTaskDone = true) {
        Store().SetInt(roadside::PrefsConstants::FIRST_TIME_USE, 1);
        // Marks the opening as already run. SpawnCar holds back its start-up car while this value
        // is 0.
        Store().SetInt(roadside::PrefsConstants::GAME_STARTINGANIMATION, 1);
        Store().SetInt(roadside::PrefsConstants::TOTAL_GAS, stock);
        Store().SetInt(roadside::PrefsConstants::TOTAL_COINS, coins);
        Store().SetInt(roadside::PrefsConstants::Patrol_Task, firstTaskDone ? 1 : 0);
        // The order matters: BuildPlayer uses the director, gauge and HUD from BuildHud, and
        // BuildPump fills in fields of the ChangeDot that BuildPlayer adds. Swapping these steps
        // would dereference null pointers.
        BuildHud();
        BuildPlayer();
        BuildPump();
        BuildCarTemplate();
    }

    void BuildHud() {
        GameObject* root = Obj("HUD");
        root->AddComponent<engine::Canvas>();
        hud = root->AddComponent<roadside::UIManager>();
        hud->GamePlayCash = Label("GamePlayCash", root);
        hud->ComputerCash = Label("ComputerCash", root);
        hud->TotalGas = Label("TotalGas", root);
        hud->TotalGasMainMenu = Label("TotalGasMainMenu", root);
        hud->TotalRp = Label("TotalRp", root);
        // Each row pairs a pointer to a UIManager member with an object name, and the loop assigns
        // through `hud->*field`. The list type is spelled out because nested braces alone give the
        // compiler nothing to deduce. The objects start inactive, so a test that finds one active
        // knows the game code showed it. A new panel needs one more row.
        for (auto [field, name] :
             std::initializer_list<std::pair<engine::Ref<GameObject> roadside::UIManager::*, const char*>>{
                 {&roadside::UIManager::ComputerPannel, "ComputerPannel"},
                 {&roadside::UIManager::MainComputerPannel, "MainComputerPannel"},
                 {&roadside::UIManager::OrderPannel, "OrderPannel"},
                 {&roadside::UIManager::PausePannel, "PausePannel"},
                 {&roadside::UIManager::NoCash, "NoCash"},
                 {&roadside::UIManager::NoGas, "NoGas"},
                 {&roadside::UIManager::MeterPannel, "MeterPannel"},
                 {&roadside::UIManager::GasOrderWait, "GasOrderWait"},
                 {&roadside::UIManager::CashCollectMsg, "CashCollectMsg"},
                 {&roadside::UIManager::TickImage, "TickImage"},
                 {&roadside::UIManager::PatrolBtn, "PatrolBtn"},
                 {&roadside::UIManager::PatrolFiller, "PatrolFiller"},
                 {&roadside::UIManager::ThrowBtn, "ThrowBtn"},
                 {&roadside::UIManager::CashCollectBtn, "CashCollectBtn"},
                 {&roadside::UIManager::PadButons, "PadButons"},
                 {&roadside::UIManager::PatrolPipePickTask, "PatrolPipePickTask"},
                 {&roadside::UIManager::PatrolFillTaskImg, "PatrolFillTaskImg"},
                 {&roadside::UIManager::TrashPickTaskImg, "TrashPickTaskImg"},
                 {&roadside::UIManager::TrashThrowTaskImg, "TrashThrowTaskImg"},
                 {&roadside::UIManager::GasOrderTaskImg, "GasOrderTaskImg"},
                 {&roadside::UIManager::GasOrderHandImg, "GasOrderHandImg"},
                 {&roadside::UIManager::OPenGasLiverTaskImg, "OPenGasLiverTaskImg"},
                 {&roadside::UIManager::ShopUnlockTaskImg, "ShopUnlockTaskImg"},
                 {&roadside::UIManager::ResturentUnlockTaskImg, "ResturentUnlockTaskImg"}})
            hud->*field = Obj(name, root, false);
        hud->PatrolOrder = Obj("PatrolOrder", root)->AddComponent<engine::Button>();
        // These two canvases are roots and not children of the HUD, so switching the HUD object
        // off does not hide them.
        hud->PadCanvas = Obj("PadCanvas")->AddComponent<engine::Canvas>();
        hud->NavigationCanvas = Obj("NavigationCanvas")->AddComponent<engine::Canvas>();
        hud->NiddlePatrolValue = &Obj("NiddlePatrolValue", root)->transform();
        hud->RedPatrolValue = &Obj("RedPatrolValue", root)->transform();

        GameObject* d = Obj("Director");
        director = d->AddComponent<roadside::GamePlayHandler>();

        // The gauge's object starts inactive and is handed to ChangeDot as its Meter in
        // BuildPlayer.
        GameObject* meter = Obj("Meter", root, false);
        gauge = meter->AddComponent<roadside::touchmeter>();
        gauge->TotalFillGas = Label("TotalFillGas", meter);
        gauge->FillingGas = Label("FillingGas", meter);
        gauge->Accuracy = Label("Accuracy", meter);
        gauge->Tick = Obj("Tick", meter, false);
    }

    void BuildPlayer() {
        player = Obj("Player");
        director->Player = player;
        playerCam = Obj("PlayerCam", player);
        playerCam->transform().SetLocalPosition(Vec3(0, 1.6f, 0));
        playerCam->AddComponent<engine::Camera>();
        dot = player->AddComponent<roadside::ChangeDot>();
        dot->camera = playerCam;
        dot->PlayerCam = playerCam;
        dot->MainPlayer = player;
        dot->rayLength = 5;
        dot->Meter = &gauge->gameObject();
        dot->cross = Obj("cross", &hud->gameObject())->AddComponent<engine::Image>();
        dot->cross2 = Obj("cross2", &hud->gameObject())->AddComponent<engine::Image>();
        GameObject* meterCam = Obj("MeterCam", player, false);
        Obj("MeterCamChild", meterCam);
        dot->MeterCam = meterCam;
        // The third value in a row is the object's starting active state, passed on to Obj. These
        // objects have no parent, so their visibility depends on their own flag alone.
        for (auto [field, name, active] : std::initializer_list<
                 std::tuple<engine::Ref<GameObject> roadside::ChangeDot::*, const char*, bool>>{
                 {&roadside::ChangeDot::GrabButton, "GrabButton", false},
                 {&roadside::ChangeDot::InteractableButon, "InteractableButon", false},
                 {&roadside::ChangeDot::PipeButton, "PipeButton", false},
                 {&roadside::ChangeDot::Basket, "Basket", false},
                 {&roadside::ChangeDot::BasketHover, "BasketHover", false},
                 {&roadside::ChangeDot::BasketText, "BasketText", false},
                 {&roadside::ChangeDot::BasketObject, "BasketObject", false},
                 {&roadside::ChangeDot::Baskethint, "Baskethint", false},
                 {&roadside::ChangeDot::ActivePatrolHandle, "ActivePatrolHandle", false},
                 {&roadside::ChangeDot::ActivePatrolHandleCamera, "ActivePatrolHandleCamera", false},
                 {&roadside::ChangeDot::ActicePatrolRope, "ActicePatrolRope", false},
                 {&roadside::ChangeDot::ActicePatrolColider, "ActicePatrolColider", false},
                 {&roadside::ChangeDot::CarWashUnlockPannel, "CarWashUnlockPannel", false},
                 {&roadside::ChangeDot::NoCashPannel, "NoCashPannel", false},
                 {&roadside::ChangeDot::CongratulationsPannel, "CongratulationsPannel", false}})
            dot->*field = Obj(name, nullptr, active);
        // The loop makes bare objects, so the text component that tests read the basket message
        // from is added afterwards.
        dot->BasketText->AddComponent<engine::Text>();
        dot->PipeHandPos = &Obj("PipeHandPos", playerCam)->transform();
        // Forward is -Z, so this point lies 0.3 to the right, 0.3 below and 0.5 in front of the
        // camera. As a child of the camera it follows every turn of the view.
        dot->PipeHandPos->SetLocalPosition(Vec3(0.3f, -0.3f, -0.5f));
        dot->PatrolPickTransform = &Obj("PatrolPickTransform", playerCam)->transform();
        dot->PatrolPickTransform->SetLocalPosition(Vec3(0.3f, -0.3f, -0.5f));
        // The plain and outlined looks are given different values, so which one has been applied
        // can be told from the material.
        dot->FirstPatrolMat.color = engine::Color::White();
        dot->FirstPatroloutline.outline = true;
        dot->TrashShader.color = engine::Color::Green();
        dot->TrashOutlineShader.outline = true;
    }

    void BuildPump() {
        GameObject* p = Obj("PetrolPump");
        p->transform().SetPosition(Vec3(0, 0, 0));
        dot->PetrolPump = p;
        GameObject* rest = Obj("PetrolPipePos", p);
        rest->transform().SetLocalPosition(Vec3(0, 1, 0.3f));
        dot->PetrolPipePos = &rest->transform();
        GameObject* nozzle = Obj("DisactivePatrolHandle", p);
        // The nozzle starts exactly at the resting point above; keep the two offsets equal when
        // moving either.
        nozzle->transform().SetLocalPosition(Vec3(0, 1, 0.3f));
        nozzle->AddComponent<engine::MeshRenderer>();
        dot->DisactivePatrolHandle = nozzle;
        GameObject* highlight = Obj("FirstPatrolHandle", p);
        highlight->AddComponent<engine::MeshRenderer>();
        dot->FirstPatrolHandle = highlight;
        dot->PatrolColider = Obj("PatrolColider", p);

        // The volume gets no collider here, so cars enter through a direct TakeIn call unless a
        // test adds a trigger box.
        GameObject* lane = Obj("PumpVolume");
        pump = lane->AddComponent<roadside::GasStationStop>();
        pump->CarArriveText = Obj("CarArriveText", nullptr, false);
        pump->StopCollider = Obj("StopCollider", nullptr, false);
    }

    // A customer car as the spawner's templates look: held by its path follower, timer display
    // above it, filler target as its first child.
    void BuildCarTemplate() {
        // The template stays inactive, so it takes no part in the scene and searches for live cars
        // pass over it. Its children are off with it, whatever their own flag says.
        GameObject* car = Obj("CustomerCar", nullptr, false);
        car->tag = "Car";
        // This must stay the first object parented to the car, because StartFilling and the
        // arrival test reach it with GetChild(0).
        GameObject* filler = Obj("Filler", car, false);
        filler->tag = "PatrolFiller";
        filler->layer = engine::Layers::NameToLayer("Interactable");
        filler->AddComponent<engine::SphereCollider>()->radius = 0.3f;
        filler->transform().SetLocalPosition(Vec3(1, 1, 0));
        auto* body = car->AddComponent<engine::Rigidbody>();
        // No ground is built, so gravity is off and the body is kinematic; the car stays where it
        // is put until something moves it.
        body->useGravity = false;
        body->isKinematic = true;
        car->AddComponent<engine::BoxCollider>()->size = Vec3(2, 1.5f, 4);
        car->AddComponent<kits::PathFollower>();
        auto* timer = car->AddComponent<roadside::CarTimer>();
        timer->Canvas = Obj("TimerCanvas", car, false);
        GameObject* bar = Obj("FillBar", timer->Canvas.get());
        bar->AddComponent<engine::Image>();
        timer->FillBar = bar;
        timer->driver = Obj("Driver", car);
        timer->PetrolFiller = Obj("PetrolFiller", car, false);
        timer->BoxColider = Obj("BoxColider", car);
        timer->GasGap = Obj("GasGap", car);
        timer->GasCap = Obj("GasCap", car);
        carTemplate = car;
    }

    // A customer car on the lane, not yet at the pump.
    GameObject* MakeCar(const Vec3& at = Vec3(3, 0, 0)) {
        GameObject* car = world.Instantiate(*carTemplate, at, engine::Quat(1, 0, 0, 0));
        // A copy of the inactive template has to be switched on before it can act. Cars made with
        // the default position share one spot.
        car->SetActive(true);
        return car;
    }

    roadside::CarTimer* Timer(GameObject* car) { return car->GetComponent<roadside::CarTimer>(); }

    // The car arrives at the pump and the gauge's target needle has turned.
    GameObject* ArriveCar(const Vec3& at = Vec3(3, 0, 0)) {
        GameObject* car = MakeCar(at);
        // The result of TakeIn is ignored, so a refused car is returned as well. Tests that care
        // about acceptance call TakeIn themselves.
        pump->TakeIn(*car);
        world.StepFrames(10);
        return car;
    }

    // Takes the nozzle and waits for it to reach the hand.
    void TakeNozzle() {
        dot->OnPatrolBtnClick();
        world.StepSeconds(0.6f);
    }

    // Aims at the car's filler and starts filling; the gauge is up 0.37 s later.
    void StartFilling(GameObject* car) {
        // The aim is set by hand in place of a real ray hit, and it has to be set before the click
        // that starts the filling.
        dot->RayCastHitTransform = &car->transform().GetChild(0)->gameObject();
        dot->OnPatrolFillerBtnClick();
        // Half a second leaves about 0.13 s beyond the 0.37 s the gauge needs.
        world.StepSeconds(0.5f);
    }

    // Holds the fill control until the needle stops and lets go.
    void RunGauge(int frames = 200) {
        gauge->manageFillFuel(true);
        // fillcomplete is tested before each frame, so a finished gauge is not stepped further.
        // The frame limit, about 3.3 s at 60 frames per second by default, ends the loop even if
        // the needle never stops, and the control is released either way.
        for (int i = 0; i < frames && !gauge->fillcomplete; ++i) world.StepFrames(1);
        gauge->stopniddle();
    }
};

}  // namespace fueltest
