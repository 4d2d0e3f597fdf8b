#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/time/Time.h"

namespace physics_test {

// One trigger or collision callback as a component saw it.
struct Event {
    std::string self;   // the receiving object
    std::string what;   // "TriggerEnter", "CollisionExit", ...
    std::string other;  // the other collider's object
    long step;          // index of the physics step that delivered it
    engine::Vec3 relativeVelocity{0};
    std::string collisionObject;  // Collision::gameObject's name
};

inline std::vector<Event>* journal = nullptr;

// Writes every trigger and collision callback of its object into the journal.
class PhysicsProbe : public engine::Component {
  public:
    void OnTriggerEnter(engine::Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(engine::Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(engine::Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const engine::Collision& c) override { Note("CollisionEnter", *c.collider, &c); }
    void OnCollisionExit(const engine::Collision& c) override { Note("CollisionExit", *c.collider, &c); }

  private:
    void Note(const char* what, engine::Collider& other, const engine::Collision* c = nullptr) {
        if (!journal) return;
        Event e{gameObject().name, what, other.gameObject().name,
                std::lround(world().time().fixedTimeNow() / engine::Time::kFixedDeltaTime)};
        if (c) {
            e.relativeVelocity = c->relativeVelocity;
            e.collisionObject = c->gameObject ? c->gameObject->name : "";
        }
        journal->push_back(e);
    }
};

// Puts its object at `start + stepBy * k` in the FixedUpdate of physics step k.
class StepMover : public engine::Component {
  public:
    engine::Vec3 start{0};
    engine::Vec3 stepBy{0};
    void FixedUpdate() override {
        const float k = std::round(world().time().fixedTimeNow() / engine::Time::kFixedDeltaTime);
        transform().SetPosition(start + stepBy * k);
    }
};

class PhysicsFixture : public ::testing::Test {
  protected:
    void SetUp() override { journal = &events; }
    void TearDown() override { journal = nullptr; }

    engine::GameObject* Object(const std::string& name, engine::Vec3 at,
                               engine::Transform* parent = nullptr) {
        engine::GameObject* go = world.CreateGameObject(name, parent);
        go->transform().SetPosition(at);
        return go;
    }
    engine::BoxCollider* Box(const std::string& name, engine::Vec3 at, engine::Vec3 size,
                             bool trigger = false) {
        auto* box = Object(name, at)->AddComponent<engine::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return box;
    }
    engine::Rigidbody* Kinematic(engine::GameObject* go) {
        auto* rb = go->AddComponent<engine::Rigidbody>();
        rb->isKinematic = true;
        return rb;
    }
    // The journal entries one object received, in order.
    std::vector<Event> Of(const std::string& self) const {
        std::vector<Event> out;
        for (const Event& e : events)
            if (e.self == self) out.push_back(e);
        return out;
    }
    static std::vector<std::string> Names(const std::vector<Event>& es) {
        std::vector<std::string> out;
        for (const Event& e : es) out.push_back(e.what + ":" + e.other);
        return out;
    }
    // Physics steps of 0.02 s, one per frame of that length.
    void Steps(int n) { world.StepFrames(n, engine::Time::kFixedDeltaTime); }

    engine::World world;
    std::vector<Event> events;
};

}  // namespace physics_test
