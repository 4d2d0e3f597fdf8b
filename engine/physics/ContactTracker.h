#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Component;
class GameObject;

// Turns the touching collider pairs of each physics step into trigger and collision events.
//
// A pair starts touching when its shapes overlap and keeps touching until they are more than
// Bullet's contact-breaking distance (2 cm) apart, so a body resting on the ground does not
// flicker in and out. Events go to every component of each collider's object
// and, for a child collider, of its rigid body's object. Per step: every Exit, then every
// Enter, then every trigger Stay, each in order of the pair's instance ids (lower first), the
// lower collider's side before the other's.
//
// A collider that leaves the simulation (disabled, its object deactivated or destroyed) ends
// its contacts at once, while it still exists: the other side gets Exit, and so does its own
// side where that object is still active and not being destroyed.
class ContactTracker {
  public:
    // One contact point found in this step, with each side's velocity going into the step;
    // the closest point of each pair counts.
    void Touch(Collider& a, Collider& b, bool trigger, float distance, const Vec3& point,
               const Vec3& velocityA, const Vec3& velocityB);
    // Compares this step's pairs with the last step's and delivers the events.
    void Deliver();
    // Ends every contact of `c` now.
    void Forget(Collider& c);
    // Drops everything without events.
    void Clear();

  private:
    using Key = std::pair<uint64_t, uint64_t>;
    struct Contact {
        Ref<Collider> a, b;  // a has the lower instance id
        bool trigger = false;
        bool announced = false;  // Enter went out; only then does an Exit follow
        Vec3 point{0, 0, 0};
        Vec3 velocityA{0, 0, 0}, velocityB{0, 0, 0};
    };
    struct Seen {
        Key key;
        Collider* a;
        Collider* b;
        bool trigger;
        float distance;
        Vec3 point;
        Vec3 velocityA, velocityB;
    };
    enum class Event { Enter, Stay, Exit };

    static Key KeyOf(const Collider& a, const Collider& b);
    static void Send(Event e, const Contact& c);
    static void SendToSide(Event e, const Contact& c, bool sideA, bool onlyLiving);
    static void SendStay(Collider& self, const Ref<Collider>& otherRef);
    static void Receivers(const Collider& c, bool onlyLiving, std::vector<Ref<Component>>& out);

    std::map<Key, Contact> contacts_;
    std::vector<Seen> seen_;
};

}  // namespace engine
