/*
 * Builds the physical scene for the driver tests: a ground slab, cars with a body and four wheels,
 * and routes made of point objects. The yard owns the world that holds them, so the pointers it
 * hands out are good only while the yard lives.
 */
#pragma once

#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/WheelVehicle.h"
#include "kits/cardriver/CarAIDriver.h"
#include "kits/traffic/WaypointPath.h"

namespace cardriver_test {

using engine::GameObject;
using engine::Vec3;

// A flat yard and the customer cars' chassis: 1200 kg on four wheels, front steered, rear driven.
struct Yard {
    engine::World world;

    Yard() {
        GameObject* ground = world.CreateGameObject("Ground");
        // The slab is 1 thick and centred at -0.5, which puts its top at height 0.
        ground->transform().SetPosition(Vec3(0, -0.5f, 0));
        ground->AddComponent<engine::BoxCollider>()->size = Vec3(400, 1, 400);
    }

    GameObject* Car(const char* name, Vec3 at, float yawDegrees = 0) {
        GameObject* car = world.CreateGameObject(name);
        car->transform().SetPosition(at);
        car->transform().SetRotation(engine::math::Euler(Vec3(0, yawDegrees, 0)));
        auto* box = car->AddComponent<engine::BoxCollider>();
        box->size = Vec3(1.9f, 1.0f, 4.2f);
        // Centred at 0.9 with a height of 1, the box spans 0.4 to 1.4 above the car's origin and
        // stays clear of the ground.
        box->center = Vec3(0, 0.9f, 0);
        auto* body = car->AddComponent<engine::Rigidbody>();
        body->mass = 1200;
        body->drag = 0.05f;
        auto* v = car->AddComponent<engine::WheelVehicle>();
        for (float z : {-1.3f, 1.3f})
            for (float x : {-0.85f, 0.85f}) {
                engine::WheelVehicle::Wheel w;
                w.position = Vec3(x, 0.55f, z);
                w.radius = 0.34f;
                // Negative z is the front, so the wheels at -1.3 steer and those at 1.3 drive.
                w.steered = z < 0;
                w.powered = z > 0;
                w.handbrake = z > 0;
                v->wheels.push_back(w);
            }
        return car;
    }

    kits::WaypointPath* Route(const char* name, std::initializer_list<Vec3> points) {
        GameObject* r = world.CreateGameObject(name);
        auto* path = r->AddComponent<kits::WaypointPath>();
        for (Vec3 p : points) {
            // Points become children of the route in the order given.
            GameObject* pt = world.CreateGameObject("Point", &r->transform());
            pt->transform().SetPosition(p);
        }
        return path;
    }

    // Adding a half rounds to the nearest frame: 0.33 seconds is 19.8 frames and gives 20, where
    // plain truncation would give 19.
    void Seconds(float s) { world.StepFrames(static_cast<int>(s * 60.0f + 0.5f)); }
};

inline float Speed(GameObject* car) {
    return glm::length(car->GetComponent<engine::Rigidbody>()->velocity);
}

}  // namespace cardriver_test
