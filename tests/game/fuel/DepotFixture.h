#pragma once

// The fuel station of StationFixture.h with what the tanker and the litter need: the terminal's
// task chain, the tanker group with its vehicle and stop volumes, the delivery lever and panel,
// the three tanker volumes, the basket's flight points, the bin and its bags, and a litter
// template for the station director.
#include <string>
#include <utility>
#include <vector>

#include "StationFixture.h"
#include "engine/physics/MeshCollider.h"
#include "game/fuel/PicableScript.h"
#include "game/fuel/truckpoint.h"
#include "game/fuel/truckpoint1.h"
#include "game/fuel/truckstop.h"
#include "game/gameplay/TaskHandler.h"
#include "kits/hudnav/NavigationMarker.h"
#include "kits/traffic/WaypointPath.h"
#include "tests/game/gameplay/HudFixture.h"

namespace fueltest {

struct Depot : Station {
    using Values = std::vector<std::pair<std::string, int>>;

    roadside::testing::HudFixture chainHud{world};
    roadside::TaskHandler* tasks = nullptr;
    roadside::truckstop* stop = nullptr;
    roadside::truckpoint* exitPoint = nullptr;
    roadside::truckpoint1* endPoint = nullptr;
    GameObject* truck = nullptr;
    engine::BoxCollider* truckBody = nullptr;
    kits::PathFollower* driver = nullptr;
    GameObject* bin = nullptr;

    // `stored` is written after the station's own values, before anything starts; by default
    // the task chain is past the trash and fuel-order tasks.
    explicit Depot(int coins = 500, const Values& stored = {{"TrashTask", 1}, {"Gas_Order", 1}})
        : Station(75, coins) {
        for (auto& [key, value] : stored) Store().SetInt(key, value);
        BuildTanker();
        BuildLever();
        BuildTrash();
        tasks = chainHud.BuildTaskHandler();
        world.StepFrames(1);
    }

    GameObject* Solid(const std::string& name, const Vec3& at, const Vec3& size, GameObject* parent = nullptr,
                      bool active = true) {
        GameObject* g = Obj(name, parent, active);
        g->transform().SetPosition(at);
        g->AddComponent<engine::BoxCollider>()->size = size;
        return g;
    }
    template <class T>
    T* Volume(const std::string& name, const Vec3& at) {
        GameObject* g = Solid(name, at, Vec3(4, 4, 8));
        g->GetComponent<engine::BoxCollider>()->isTrigger = true;
        return g->AddComponent<T>();
    }

    // The tanker waits out of sight at the start of its route, facing along +X. It drives only
    // once `Drive` gives it the road.
    void BuildTanker() {
        GameObject* group = Obj("GasOrder", nullptr, false);
        dot->GasOrder = group;
        truck = Obj("GasTruck", group);
        truck->tag = "Car";
        truck->transform().SetPositionAndRotation(Vec3(-200, 0, 0),
                                                  engine::math::LookRotation(Vec3(1, 0, 0)));
        auto* body = truck->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        truckBody = truck->AddComponent<engine::BoxCollider>();
        truckBody->size = Vec3(2, 2, 6);
        driver = truck->AddComponent<kits::PathFollower>();
        driver->sensorOrigin = Vec3(0, 0.5f, -3.1f);
        dot->GasTruck = truck;
        // Its stop objects hold it a little past the station volume.
        dot->TruckColider = Solid("TruckColider", Vec3(10, 0, 0), Vec3(1, 3, 6), nullptr, false);
        dot->TruckColider2 = Solid("TruckColider2", Vec3(10, 0, 3), Vec3(1, 3, 1), nullptr, false);
        stop = Volume<roadside::truckstop>("truckstop", Vec3(4, 0, 0));
        exitPoint = Volume<roadside::truckpoint>("truckpoint", Vec3(60, 0, 0));
        endPoint = Volume<roadside::truckpoint1>("truckpoint1", Vec3(75, 0, 0));
    }

    // The tanker's road: from its start through the station and out.
    void Drive() {
        GameObject* road = Obj("TankerRoute");
        for (float x : {-200.0f, 0.0f, 100.0f}) Obj("Point", road)->transform().SetPosition(Vec3(x, 0, 0));
        driver->path = road->AddComponent<kits::WaypointPath>();
    }

    void BuildLever() {
        GameObject* panel = Obj("PatrolObject", nullptr, false);
        dot->PatrolObject = panel;
        dot->PatrolText = Obj("PatrolText", nullptr, false);
        dot->PatrolText->AddComponent<engine::Text>();
        dot->PatrolFillObject = Obj("PatrolFillObject", panel, false);
        dot->PatrolFillBar = Obj("PatrolFillBar", dot->PatrolFillObject.get());
        dot->PatrolFillBar->AddComponent<engine::Image>()->fillAmount = 0;
        dot->PatrolFillTick = Obj("PatrolFillTick", dot->PatrolFillObject.get(), false);
        dot->GasOrderFinish = Obj("GasOrderFinish", nullptr, false);
        dot->Pipe = Obj("Pipe", nullptr, false);
        dot->Pipe->transform().SetPosition(Vec3(30, 0, 30));
        GameObject* handle = Obj("PipeHandle", dot->Pipe.get());
        handle->tag = "Pipe";
        handle->layer = engine::Layers::NameToLayer("Interactable");
        handle->AddComponent<engine::MeshCollider>()->mesh = "box";
        dot->PipeHandle = handle;
        dot->PipeGlow = Obj("PipeGlow", dot->Pipe.get());
    }

    // A litter template of three pieces for the director, the basket's flight points ahead of
    // the player, and the bin with its volume, marker and three bags.
    void BuildTrash() {
        GameObject* litter = Obj("Trash1", nullptr, false);
        for (int i = 0; i < 3; ++i) {
            GameObject* piece = Solid("Piece", Vec3(20.0f + 2.0f * i, 0, 20), Vec3(0.3f, 0.3f, 0.3f), litter);
            piece->tag = "pickable";
            piece->layer = engine::Layers::NameToLayer("Interactable");
            piece->AddComponent<engine::MeshRenderer>();
            piece->AddComponent<roadside::PicableScript>();
        }
        director->Trash1 = litter;
        director->Trash1Transform.emplace_back(&Obj("TrashSpot")->transform());
        dot->TrashTransform = &Obj("TrashTransform", playerCam)->transform();
        dot->TrashTransform->SetLocalPosition(Vec3(0.5f, -0.2f, -1));
        dot->TrashTransform1 = &Obj("TrashTransform1", playerCam)->transform();
        dot->TrashTransform1->SetLocalPosition(Vec3(0.4f, -0.6f, -0.6f));
        dot->trashObject = Obj("trashObject", dot->Basket.get(), false);
        dot->trashTotalPickLength = 3;

        bin = Solid("TrashColider", Vec3(-20, 0, 20), Vec3(3, 3, 3));
        bin->tag = "Trash";
        bin->GetComponent<engine::BoxCollider>()->isTrigger = true;
        bin->AddComponent<kits::NavigationMarker>();
        dot->TrashColider = bin;
        for (int i = 0; i < 3; ++i) dot->EmptyTrash.emplace_back(Obj("Bag" + std::to_string(i), bin, false));
    }

    // Pieces of a litter group placed by the director.
    std::vector<roadside::PicableScript*> PlaceLitter() {
        director->TrashActive();
        std::vector<roadside::PicableScript*> out;
        for (GameObject* g : director->Trash1Parent->ChildObjects())
            out.push_back(g->GetComponent<roadside::PicableScript>());
        return out;
    }

    // The terminal's order button: opens the terminal, then orders size `index`.
    void Order(int index) {
        dot->OnInteractableButtonClick();
        dot->OnGasOrderBtnClick(index);
    }
    void Arrive() { stop->OnTriggerEnter(*truckBody); }
    // The tanker at the station, its lever up.
    void ArriveAndWaitForTheLever() {
        Arrive();
        world.StepSeconds(4.1f);
    }

    bool BinOpen() const { return bin->GetComponent<engine::BoxCollider>()->enabled(); }
    bool BinMarked() const { return bin->GetComponent<kits::NavigationMarker>()->enabled(); }
    std::string TextOf(const engine::Ref<GameObject>& g) const {
        return g->GetComponent<engine::Text>()->text();
    }

    // Takes the basket and grabs `pieces`, each once its flight has ended.
    void Collect(const std::vector<roadside::PicableScript*>& pieces) {
        if (!dot->BasketCheck) dot->OnBasketButtonClick();
        for (roadside::PicableScript* p : pieces) {
            dot->GrabObject = &p->gameObject();
            dot->OnGrabObjectButtonClick();
            world.StepSeconds(0.5f);
        }
    }
};

}  // namespace fueltest
