/*
 * Collects the contact points reported during a physics step and turns them into trigger and
 * collision events. Touch stores raw points; Deliver sorts them, keeps one record per pair and
 * merges that list with the table of pairs still touching from earlier steps, which yields Exit,
 * Enter and Stay. The table is brought up to date before the first handler runs, because handlers
 * may come back through Forget and erase entries. Forget ends a collider's contacts outside that
 * cycle, and both paths send through SendToSide.
 */
#include "engine/physics/ContactTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

namespace {
// A pair starts touching on real overlap and stays touching until Bullet drops its last
// contact point (its contact-breaking threshold), which keeps resting contacts steady.
constexpr float kEnterDistance = 0.0f;
// A known pair ends at this distance, while a new one needs a negative distance: a closest point
// at 0.01 keeps a contact alive but cannot start one.
constexpr float kKeepDistance = 0.02f;
}  // namespace

ContactTracker::Key ContactTracker::KeyOf(const Collider& a, const Collider& b) {
    // minmax yields a pair of references; the conversion to Key copies both ids inside this
    // statement.
    return std::minmax(a.InstanceId(), b.InstanceId());
}

void ContactTracker::Touch(Collider& a, Collider& b, bool trigger, float distance, const Vec3& point,
                           const Vec3& velocityA, const Vec3& velocityB) {
    if (&a == &b) return;
    // The lower id goes first and the velocities swap along with the colliders, so ids 9 and 4 are
    // stored as key (4, 9) with velocityB in front.
    if (a.InstanceId() < b.InstanceId())
        seen_.push_back({KeyOf(a, b), &a, &b, trigger, distance, point, velocityA, velocityB});
    else
        seen_.push_back({KeyOf(a, b), &b, &a, trigger, distance, point, velocityB, velocityA});
}

void ContactTracker::Deliver() {
    // The closest point of each pair first; a pair is a trigger pair when any point says so.
    std::sort(seen_.begin(), seen_.end(), [](const Seen& x, const Seen& y) {
        return x.key != y.key ? x.key < y.key : x.distance < y.distance;
    });
    std::vector<Seen> pairs;
    for (const Seen& s : seen_) {
        // The sort put the closest point first, so later points of the same pair add nothing but
        // their trigger flag.
        if (!pairs.empty() && pairs.back().key == s.key)
            pairs.back().trigger |= s.trigger;
        else
            pairs.push_back(s);
    }
    seen_.clear();

    std::vector<Contact> exits;
    std::vector<Key> enters, stays;
    auto it = contacts_.begin();
    // Erases one ended pair and returns the next position. A pair whose Enter never went out
    // leaves silently.
    auto finish = [&](auto at) {
        if (at->second.announced) exits.push_back(std::move(at->second));
        return contacts_.erase(at);
    };
    // Both sequences ascend by key, so one pass is enough. With 1-2 and 3-4 in the table and 3-4
    // and 5-6 seen, 1-2 ends, 3-4 continues and 5-6 starts.
    for (const Seen& s : pairs) {
        while (it != contacts_.end() && it->first < s.key) it = finish(it);
        bool known = it != contacts_.end() && it->first == s.key;
        // A pair that switched between solid and trigger ends here and may enter again below as
        // the other kind, in the same step.
        if (known && (it->second.trigger != s.trigger || s.distance >= kKeepDistance)) {
            it = finish(it);
            known = false;
        }
        if (known) {
            Contact& c = it->second;
            // Kept fresh because a later Exit reports this stored point and these velocities.
            c.point = s.point;
            c.velocityA = s.velocityA;
            c.velocityB = s.velocityB;
            if (c.trigger) stays.push_back(s.key);
            ++it;
        } else if (s.distance < kEnterDistance) {
            Contact c{Ref<Collider>(s.a), Ref<Collider>(s.b), s.trigger, false, s.point,
                      s.velocityA,        s.velocityB};
            contacts_.emplace_hint(it, s.key, std::move(c));
            enters.push_back(s.key);
        }
    }
    while (it != contacts_.end()) it = finish(it);

    // Handlers may disable, deactivate or destroy colliders; each event is checked against
    // the table again before it goes out, so none outlives a Forget.
    for (const Contact& c : exits) Send(Event::Exit, c);
    for (const Key& k : enters) {
        auto f = contacts_.find(k);
        if (f == contacts_.end()) continue;
        // Set before sending, so that a Forget made by an Enter handler still delivers the
        // matching Exit.
        f->second.announced = true;
        // A copy, since a handler can erase the table entry while the event is going out.
        Contact c = f->second;
        Send(Event::Enter, c);
    }
    for (const Key& k : stays) {
        auto f = contacts_.find(k);
        if (f == contacts_.end() || !f->second.announced) continue;
        Contact c = f->second;
        Send(Event::Stay, c);
    }
}

void ContactTracker::Forget(Collider& collider) {
    const uint64_t id = collider.InstanceId();
    std::erase_if(seen_, [&](const Seen& s) { return s.a == &collider || s.b == &collider; });
    // The ended contacts leave the table before any handler runs, so a nested Forget finds nothing
    // and sends no second Exit.
    std::vector<Contact> ended;
    for (auto it = contacts_.begin(); it != contacts_.end();) {
        if (it->first.first == id || it->first.second == id) {
            if (it->second.announced) ended.push_back(std::move(it->second));
            it = contacts_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Contact& c : ended) {
        SendToSide(Event::Exit, c, true, true);
        SendToSide(Event::Exit, c, false, true);
    }
}

void ContactTracker::Clear() {
    contacts_.clear();
    seen_.clear();
}

void ContactTracker::Send(Event e, const Contact& c) {
    SendToSide(e, c, true, false);
    SendToSide(e, c, false, false);
}

void ContactTracker::Receivers(const Collider& c, bool onlyLiving, std::vector<Ref<Component>>& out) {
    // References are gathered up front, so handlers that add or remove components do not disturb
    // the delivery loop.
    auto add = [&](const GameObject& g) {
        if (onlyLiving && (!g.activeInHierarchy() || g.IsDestroyPending())) return;
        for (const auto& comp : g.components()) out.emplace_back(comp.get());
    };
    const GameObject& own = c.gameObject();
    add(own);
    if (Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &own) add(rb->gameObject());
}

// A stay goes out every step for every touching trigger pair, so it skips the receiver list:
// only components whose type handles stays are called, found on the spot. Components added by
// a handler wait for the next step; none is freed before the frame ends.
void ContactTracker::SendStay(Collider& self, const Ref<Collider>& otherRef) {
    // Returns false once the other collider is gone, which also skips the rigid body's object.
    auto send = [&](GameObject& g) {
        auto& comps = g.components();
        const size_t n = comps.size();
        for (size_t i = 0; i < n; ++i) {
            Component* comp = comps[i].get();
            if (!(comp->type().tickMask & TickTriggerStay)) continue;
            Collider* other = otherRef.get();
            if (!other) return false;
            comp->OnTriggerStay(*other);
        }
        return true;
    };
    GameObject& own = self.gameObject();
    Rigidbody* rb = self.attachedRigidbody();
    if (!send(own)) return;
    if (rb && &rb->gameObject() != &own) send(rb->gameObject());
}

void ContactTracker::SendToSide(Event e, const Contact& c, bool sideA, bool onlyLiving) {
    const Ref<Collider>& selfRef = sideA ? c.a : c.b;
    const Ref<Collider>& otherRef = sideA ? c.b : c.a;
    if (!selfRef || !otherRef) return;
    if (!c.trigger && e == Event::Stay) return;
    if (e == Event::Stay) {
        SendStay(*selfRef, otherRef);
        return;
    }
    std::vector<Ref<Component>> receivers;
    Receivers(*selfRef, onlyLiving, receivers);
    for (const Ref<Component>& r : receivers) {
        Component* comp = r.get();
        // Looked up again for each receiver, because the handler before it may have destroyed the
        // other collider.
        Collider* other = otherRef.get();
        if (!other) return;
        if (!comp) continue;
        if (c.trigger) {
            if (e == Event::Enter)
                comp->OnTriggerEnter(*other);
            else if (e == Event::Stay)
                comp->OnTriggerStay(*other);
            else
                comp->OnTriggerExit(*other);
            continue;
        }
        Collision collision;
        collision.collider = other;
        collision.rigidbody = other->attachedRigidbody();
        collision.gameObject =
            collision.rigidbody ? &collision.rigidbody->gameObject() : &other->gameObject();
        collision.point = c.point;
        // With A moving at (0, 0, 5) and B still, A's side gets (0, 0, -5) and B's side gets (0,
        // 0, 5).
        collision.relativeVelocity = sideA ? c.velocityB - c.velocityA : c.velocityA - c.velocityB;
        if (e == Event::Enter)
            comp->OnCollisionEnter(collision);
        else
            comp->OnCollisionExit(collision);
    }
}

}  // namespace engine
