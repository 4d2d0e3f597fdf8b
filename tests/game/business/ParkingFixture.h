/*
 * Lays out lanes, bays, end volumes, two car templates and a spawner that sleeps until Open. The
 * templates stay under an inactive parent, and the spawner puts live copies of them on the lanes.
 * A copy follows its bay route through the bay's trigger to the end volume, or takes the lane past
 * the bays when none is free. Tests may change templates and counters between construction and
 * Open; afterwards they step time with Seconds and find cars by tag with Cars or OnlyCar.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicle.h"
#include "engine/store/Store.h"
#include "game/business/CarCollisonHnadler.h"
#include "game/business/CarParkingHandler.h"
#include "game/business/EndPostion.h"
#include "game/business/ParkingCarSpwanHnadler.h"
#include "game/business/ParkingPointHandler.h"
#include "game/business/ParkingPointHandler2.h"
#include "game/business/ParkingPositionHandler.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/business/WAYPOINTCHECKER.h"
#include "game/characters/PlayerInOut.h"
#include "game/shell/PrefsConstants.h"
#include "kits/cardriver/CarAIDriver.h"
#include "kits/traffic/PathFollower.h"
#include "kits/traffic/WaypointPath.h"

namespace parking_test {

using engine::GameObject;
using engine::Vec3;
using roadside::PrefsConstants;

// A straight parking lane: cars are placed at z = 0 facing -Z, the restaurant bay at x = 0
// and the shop bay at x = 10, both 30 m ahead, an end volume 60 m ahead of each, and a lane to
// the left (x = -15) for cars that find no free bay.
struct Lot {
    engine::World world;
    roadside::ParkingCarSpwanHnadler* spawner = nullptr;
    roadside::ParkingPositionHandler* bays = nullptr;
    roadside::ParkingPointHandler* bay = nullptr;
    roadside::ParkingPointHandler2* shopBay = nullptr;
    kits::WaypointPath* restaurantRoute = nullptr;
    kits::WaypointPath* shopRoute = nullptr;
    kits::WaypointPath* pastRoute = nullptr;
    GameObject* restaurantCar = nullptr;
    GameObject* shopCar = nullptr;

    Lot() {
        GameObject* ground = world.CreateGameObject("Ground");
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->size = Vec3(300, 1, 300);

        // The three points are the approach, the bay and the middle of the end volume, so a car
        // that completes its route is sure to meet the volume that ends it. The shop route is the
        // same line moved to x = 10.
        restaurantRoute = Route("RestaurantRoute", {Vec3(0, 0, -12), Vec3(0, 0, -30), Vec3(0, 0, -62)});
        shopRoute = Route("ShopRoute", {Vec3(10, 0, -12), Vec3(10, 0, -30), Vec3(10, 0, -62)});
        // Swings left in two steps, to x = -8 and then -15, so the car is clear of the restaurant
        // bay, which spans x = -1.5 to 1.5, well before z = -30.
        pastRoute = Route("PastRoute", {Vec3(-8, 0, -10), Vec3(-15, 0, -20), Vec3(-15, 0, -62)});

        bays = world.CreateGameObject("ParkingPositions")->AddComponent<roadside::ParkingPositionHandler>();
        bays->TotalParkingPositions = 2;
        bay = Volume("RestaurantBay", Vec3(0, 1, -30), Vec3(3, 2, 1))
                  ->AddComponent<roadside::ParkingPointHandler>();
        shopBay = Volume("ShopBay", Vec3(10, 1, -30), Vec3(3, 2, 1))
                      ->AddComponent<roadside::ParkingPointHandler2>();
        // One end for each lane, at the z of the routes' last points.
        for (float x : {0.0f, 10.0f, -15.0f})
            Volume("End", Vec3(x, 1, -62), Vec3(6, 2, 1))->AddComponent<roadside::EndPostion>();

        GameObject* templates = world.CreateGameObject("Prefabs");
        // Under an inactive parent the templates neither run nor drive, and Cars leaves them out
        // because they are not active in the hierarchy.
        templates->SetActive(false);
        // The routes must exist by now: CarTemplate stores the one passed in and also reads
        // pastRoute from the fixture.
        restaurantCar = CarTemplate("RestaurantCar", "ParkingCar", restaurantRoute, false, templates);
        shopCar = CarTemplate("ShopCar", "ShopParkingCar", shopRoute, true, templates);

        GameObject* spawn = world.CreateGameObject("CarSpwanPOs");
        spawn->transform().SetPosition(Vec3(0, 0.3f, 0));
        GameObject* spawn2 = world.CreateGameObject("carSpawnPos2");
        spawn2->transform().SetPosition(Vec3(10, 0.3f, 0));
        GameObject* s = world.CreateGameObject("ParkingSpawner");
        // Made inactive so that its lists and spawn points are filled in before it wakes. Open
        // switches it on.
        s->SetActive(false);
        spawner = s->AddComponent<roadside::ParkingCarSpwanHnadler>();
        spawner->ParkingCars = {restaurantCar};
        spawner->ShopParkingCars = {shopCar};
        spawner->CarSpwanPOs = &spawn->transform();
        spawner->carSpawnPos2 = &spawn2->transform();
    }

    // Opens the lot: the spawner wakes (as at a scene load) with the stored progress in place.
    void Open(bool restaurant, bool shop) {
        // The progress is written first and the spawner activated last; the other way round it
        // would wake to an empty store and see no business as bought.
        world.store().SetInt(PrefsConstants::Resturant_Mode_Unlock, restaurant ? 1 : 0);
        world.store().SetInt(PrefsConstants::Shop_Mode_Unlock, shop ? 1 : 0);
        world.store().SetInt(PrefsConstants::GAME_STARTINGANIMATION, 1);
        world.store().SetInt(PrefsConstants::TOTAL_COINS, 100);
        world.store().SetInt(PrefsConstants::Total_RP, 10);
        spawner->gameObject().SetActive(true);
    }

    kits::WaypointPath* Route(const char* name, std::initializer_list<Vec3> points) {
        GameObject* r = world.CreateGameObject(name);
        auto* path = r->AddComponent<kits::WaypointPath>();
        // Points become children in list order, and that order is the route. An empty list gives a
        // path without points, which tests use as a broken route.
        for (Vec3 p : points) world.CreateGameObject("Point", &r->transform())->transform().SetPosition(p);
        return path;
    }

    GameObject* Volume(const char* name, Vec3 at, Vec3 size) {
        GameObject* v = world.CreateGameObject(name);
        v->transform().SetPosition(at);
        auto* box = v->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = true;
        return v;
    }

    // A customer car as the prefab builds it: cash point first, a seated customer, wheels,
    // the AI driver and the traffic kit's follower carrying the route settings.
    GameObject* CarTemplate(const char* name, const char* tag, kits::WaypointPath* route, bool shop,
                            GameObject* under) {
        GameObject* car = world.CreateGameObject(name, &under->transform());
        car->tag = tag;
        // Made before the other children, so it is the car's first child.
        GameObject* cash = world.CreateGameObject("CashPoint", &car->transform());
        cash->tag = "CashCollect";
        auto* cashBox = cash->AddComponent<engine::BoxCollider>();
        cashBox->isTrigger = true;
        cashBox->size = Vec3(1, 2, 1);
        cash->transform().SetLocalPosition(Vec3(2, 1, 0));
        cash->SetActive(false);
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->size = Vec3(1.9f, 1.0f, 4.2f);
        // With a height of 1.0 the box runs from 0.4 to 1.4 above the car's origin, leaving the
        // wheels room below.
        box->center = Vec3(0, 0.9f, 0);
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->mass = 1200;
        body->drag = 0.05f;
        auto* v = car->AddComponent<engine::WheelVehicle>();
        // Cars face -Z, so the pair at z = -1.3 is the front and steers, while the pair at 1.3 is
        // the rear and drives.
        for (float z : {-1.3f, 1.3f})
            for (float x : {-0.85f, 0.85f}) {
                engine::WheelVehicle::Wheel w;
                w.position = Vec3(x, 0.55f, z);
                w.steered = z < 0;
                w.powered = z > 0;
                v->wheels.push_back(w);
            }
        car->AddComponent<kits::CarAIDriver>();
        auto* follower = car->AddComponent<kits::PathFollower>();
        // Switched off because CarAIDriver does the driving; this component only carries the route
        // settings to the copy.
        follower->SetEnabled(false);
        follower->path = route;
        follower->currentTarget = 1;
        // Index of the last of the route's three points, counted from 0.
        follower->finishPosition = 2;

        GameObject* seat = world.CreateGameObject("SitPoint", &car->transform());
        seat->transform().SetLocalPosition(Vec3(-0.4f, 0.3f, 0));
        GameObject* outside = world.CreateGameObject("CarOuterTransform", &car->transform());
        outside->transform().SetLocalPosition(Vec3(-1.6f, 0, 0));
        GameObject* driver = world.CreateGameObject("Customer", &car->transform());
        // The same offset as SitPoint, so the customer starts out in the seat.
        driver->transform().SetLocalPosition(Vec3(-0.4f, 0.3f, 0));
        // A trigger, since the customer sits inside the car's solid box and two solid colliders
        // would push each other apart.
        driver->AddComponent<engine::CapsuleCollider>()->isTrigger = true;
        auto* io = driver->AddComponent<roadside::PlayerInOut>();
        io->Car = car;
        io->sitPoint = &seat->transform();
        io->CarOuterTransform = &outside->transform();
        auto* walker = driver->AddComponent<roadside::PlayerAgentHandler>();
        walker->shopcustomer = shop;
        walker->CarPos = &outside->transform();
        walker->TimerImg = world.CreateGameObject("TimerImg", &driver->transform());
        // Off while the customer is seated, so it does not set out from a moving car.
        walker->SetEnabled(false);

        auto* parking = car->AddComponent<roadside::CarParkingHandler>();
        // One entry for each of the two bay numbers. Both hold the same route, so a car goes to
        // its own lane whichever number is free.
        parking->WayPoints = {route, route};
        parking->NoPrkingWayPoints = pastRoute;
        parking->Driver = driver;
        car->AddComponent<roadside::CarCollisonHnadler>()->ShopCar = shop;
        return car;
    }

    // Rounds to the nearest frame: 0.2 s gives 12.5, cut to 12.
    void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Live customer cars with that tag.
    std::vector<GameObject*> Cars(const std::string& tag) {
        // A car that is marked for destruction is skipped, so it stops counting in the frame of
        // its removal and not one frame later.
        std::vector<GameObject*> out;
        for (auto* ai : world.FindObjectsOfType<kits::CarAIDriver>())
            if (ai->gameObject().CompareTag(tag) && ai->gameObject().activeInHierarchy() &&
                !ai->gameObject().IsDestroyPending())
                out.push_back(&ai->gameObject());
        return out;
    }
    GameObject* OnlyCar(const std::string& tag) {
        auto cars = Cars(tag);
        // Null for no car and also for two or more, so one null check in a test catches both.
        return cars.size() == 1 ? cars[0] : nullptr;
    }
    int Int(const std::string& key) { return world.store().GetInt(key); }
};

}  // namespace parking_test
