/*
 * Builds a small running world for tests of a customer who walks from a parked car to a bench or
 * shop and back. The constructor places every object but leaves the entry component, the walking
 * component, the navigation agent and the controller switched off, so the walk does not begin
 * before HandOver enables the walker. Tests then move time on with Seconds or WaitFor, which count
 * 60 frames to a second, and read the outcome through Seated, Int or the raw pointers. Those
 * pointers refer to objects made by the world member, so they are good only while the fixture
 * lives.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <glm/geometric.hpp>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/World.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/business/resturentHandler.h"
#include "game/characters/PlayerInOut.h"
#include "game/fuel/ChangeDot.h"
#include "game/shell/PrefsConstants.h"
#include "kits/hudnav/NavigationMarker.h"

namespace business_test {

using engine::GameObject;
using engine::Vec3;
using roadside::PlayerAgentHandler;
using roadside::PrefsConstants;

// A parked car standing on an open forecourt, its customer out and walking, a restaurant bench
// 12 m away, the restaurant's buttons and messages, and the interaction controller (switched
// off: the tests press its buttons directly).
struct Forecourt {
    engine::World world;
    GameObject* car = nullptr;
    GameObject* carPos = nullptr;
    GameObject* customer = nullptr;
    GameObject* bench = nullptr;
    GameObject* timer = nullptr;
    engine::Image* timerFill = nullptr;
    GameObject* bag = nullptr;
    PlayerAgentHandler* walker = nullptr;
    roadside::PlayerInOut* seat = nullptr;
    engine::NavMeshAgent* agent = nullptr;
    engine::Animator* anim = nullptr;
    roadside::resturentHandler* restaurant = nullptr;
    roadside::ChangeDot* controller = nullptr;

    explicit Forecourt(bool shop = false) {
        GameObject* ground = world.CreateGameObject("Ground");
        // The slab is 1 m thick and centred at y = -0.5, so its top lies at y = 0, the height of
        // the bench and the car. It reaches 30 m from the origin along x and z, enough to hold the
        // bench at x = 12 and the car at x = -6.
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<engine::NavMeshSource>()->size = Vec3(60, 1, 60);
        world.CreateGameObject("Navigation")->AddComponent<engine::NavMeshSurface>();

        bench = world.CreateGameObject("Bench");
        // One object serves both kinds of customer and only its tag differs. The shop case also
        // gets a rack at (6, 0, 6), off the straight line between car and bench.
        bench->tag = shop ? "ShopPos" : "Bench";
        bench->transform().SetPosition(Vec3(12, 0, 0));
        if (shop) {
            GameObject* rack = world.CreateGameObject("Rack");
            rack->tag = "ShopRackPos";
            rack->transform().SetPosition(Vec3(6, 0, 6));
        }

        // MakeCar fills carPos as well as returning the car, and it has to run before the customer
        // is made: the customer is parented to the car and copies its position from carPos, at x =
        // -6 - 1.6 = -7.6.
        car = MakeCar("ParkingCar", Vec3(-6, 0, 0), carPos);
        customer = world.CreateGameObject("Customer", &car->transform());
        customer->tag = "ResturentCustomer";
        customer->transform().SetPosition(carPos->transform().position());
        auto* capsule = customer->AddComponent<engine::CapsuleCollider>();
        capsule->radius = 0.3f;
        capsule->height = 1.8f;
        // Half the 1.8 m height, which keeps the customer's own origin at its feet on the ground
        // plane.
        capsule->center = Vec3(0, 0.9f, 0);
        auto* body = customer->AddComponent<engine::Rigidbody>();
        body->useGravity = false;  // the ground is navigation geometry only
        agent = customer->AddComponent<engine::NavMeshAgent>();
        agent->speed = 3.0f;
        agent->radius = 0.3f;
        agent->SetEnabled(false);
        anim = customer->AddComponent<engine::Animator>();
        anim->controller = "Customer";
        customer->AddComponent<kits::NavigationMarker>()->SetEnabled(false);
        timer = world.CreateGameObject("TimerImg", &customer->transform());
        timerFill = world.CreateGameObject("Fill", &timer->transform())->AddComponent<engine::Image>();
        timerFill->type = engine::Image::Type::Filled;
        // The fill image is a child of the timer, so this hides both while the fill's own active
        // flag stays as it was.
        timer->SetActive(false);
        bag = world.CreateGameObject("Bag", &customer->transform());
        bag->SetActive(false);

        seat = customer->AddComponent<roadside::PlayerInOut>();
        seat->Car = car;
        seat->checkothercar = true;
        seat->checkupdate = true;
        seat->checkopendoor = true;
        seat->SetEnabled(false);
        walker = customer->AddComponent<PlayerAgentHandler>();
        walker->shopcustomer = shop;
        walker->CarPos = &carPos->transform();
        walker->TimerImg = timer;
        walker->Bag = bag;
        walker->SetEnabled(false);

        GameObject* hud = world.CreateGameObject("Restaurant");
        restaurant = hud->AddComponent<roadside::resturentHandler>();
        // Each pair joins a field's address to the name of the object it will hold. The first
        // entry spells out std::pair so the element type can be deduced; the bare braces after it
        // convert to that type.
        for (auto [field, name] : {std::pair{&restaurant->FoodBag, "FoodBag"},
                                   {&restaurant->HandFoodBag, "HandFoodBag"},
                                   {&restaurant->InteractionBtn, "InteractionBtn"},
                                   {&restaurant->FoodPickBtn, "FoodPickBtn"},
                                   {&restaurant->CustomerArriveMsg, "CustomerArriveMsg"},
                                   {&restaurant->FoodBagPickMsg, "FoodBagPickMsg"},
                                   {&restaurant->FoodBagGivingMsg, "FoodBagGivingMsg"}}) {
            GameObject* o = world.CreateGameObject(name, &hud->transform());
            o->SetActive(false);
            *field = o;
        }
        GameObject* player = world.CreateGameObject("Player");
        controller = player->AddComponent<roadside::ChangeDot>();
        controller->SetEnabled(false);

        // Stored before the first frame, so the components start with these balances and a test
        // can measure a payment as the difference from 100 and 20.
        world.store().SetInt(PrefsConstants::TOTAL_COINS, 100);
        world.store().SetInt(PrefsConstants::Total_RP, 20);
        // One frame lets the components start up before Reset is called on the walker.
        world.StepFrames(1);
        walker->Reset();
    }

    // A kinematic car with the trigger its customer walks back to.
    GameObject* MakeCar(const char* name, Vec3 at, GameObject*& pos) {
        GameObject* c = world.CreateGameObject(name);
        c->transform().SetPosition(at);
        auto* body = c->AddComponent<engine::Rigidbody>();
        body->isKinematic = true;
        pos = world.CreateGameObject("CarPos", &c->transform());
        pos->tag = "CarPos";
        // The offset is in the car's own space, so the trigger follows the car if it moves. With a
        // radius of 0.8 it reaches from 2.4 m to 0.8 m to the car's -X side.
        pos->transform().SetLocalPosition(Vec3(-1.6f, 0, 0));
        auto* trigger = pos->AddComponent<engine::SphereCollider>();
        trigger->isTrigger = true;
        trigger->radius = 0.8f;
        return c;
    }

    // The vehicle-entry component hands the customer over, as its glide out of the car ends.
    void HandOver() { walker->SetEnabled(true); }
    // Adding 0.5 rounds to the nearest frame, so a float product that falls just under a whole
    // number does not lose one: 1.5 s gives 90.5, cut to 90.
    void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
    // The condition is tested before each frame, so one that already holds costs no time and the
    // world stops on the very frame it becomes true.
    bool WaitFor(const std::function<bool()>& done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            if (done()) return true;
            world.StepFrames(1);
        }
        // A last look after the final frame; with zero seconds it is the only one.
        return done();
    }
    bool Seated() const { return walker->isit; }
    int Int(const std::string& key) { return world.store().GetInt(key); }
    // The player aims at the customer and presses the restaurant's buttons.
    void Aim() { controller->resurentCustomer = customer; }
};

}  // namespace business_test
