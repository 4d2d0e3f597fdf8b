/*
 * Keeps coroutine entries and delayed calls in two lists and advances both from Tick, entries
 * first. Start runs a routine at once up to its first wait; later resumes go through Due and
 * Resume. Stopping and cancelling only set a dead flag. Sweep frees what is marked and is held
 * back while ticking_ is above zero, so neither list shrinks under a routine or op that is still
 * on the stack.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"

namespace engine {

namespace detail {
double NowGame() {
    return World::Current().time().gameTime();
}
double NowReal() {
    return World::Current().time().realTime();
}
}  // namespace detail

Scheduler::~Scheduler() {
    for (auto& e : entries_)
        if (e->root) e->root.destroy();
}

RoutineHandle Scheduler::Start(Component* owner, Routine r) {
    if (!r.valid()) return {};
    auto e = std::make_unique<Entry>();
    e->id = nextId_++;
    e->owner = Ref<Component>(owner);
    e->hasOwner = owner != nullptr;
    e->root = r.Release();
    e->current = e->root;
    // The promise keeps pointers into the entry, so the entry must not move; it lives on the heap,
    // where growth of entries_ leaves it in place.
    e->root.promise().wait = &e->wait;
    e->root.promise().current = &e->current;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
    // The id is copied out first because a routine that finishes in this first run is freed by the
    // Sweep below.
    RoutineHandle h{ref.id};
    Resume(ref);
    if (!ticking_) Sweep();
    return h;
}

void Scheduler::Resume(Entry& e) {
    e.wait = {};
    e.running = true;
    ++ticking_;
    e.current.resume();
    --ticking_;
    e.running = false;
    e.waitFrame = time_.frames();
    if (e.root.done()) e.dead = true;
}

void Scheduler::Stop(RoutineHandle h) {
    for (auto& e : entries_)
        if (e->id == h.id) e->dead = true;
    if (!ticking_) Sweep();
}

void Scheduler::StopAll(const Component* owner) {
    for (auto& e : entries_)
        if (e->hasOwner && e->owner.get() == owner) e->dead = true;
    if (!ticking_) Sweep();
}

bool Scheduler::IsRunning(RoutineHandle h) const {
    for (auto& e : entries_)
        if (e->id == h.id) return !e->dead;
    return false;
}

size_t Scheduler::RunningCount() const {
    return std::count_if(entries_.begin(), entries_.end(), [](auto& e) { return !e->dead; });
}

bool Scheduler::Due(const Entry& e) const {
    if (e.waitFrame >= time_.frames()) return false;
    switch (e.wait.kind) {
        case RoutineWait::Kind::GameTime:
            return time_.gameTime() >= e.wait.until - 1e-9;
        case RoutineWait::Kind::RealTime:
            return time_.realTime() >= e.wait.until - 1e-9;
        case RoutineWait::Kind::Until:
            // Without a predicate this wait never comes due, and the entry stays until it is
            // stopped or its owner goes.
            return e.wait.predicate && e.wait.predicate();
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

// A negative delay counts as zero. At game time 5, a delay of 2 and a rate of 0.5 make the call
// due at 7, then 7.5, then 8; a rate of 0 leaves it due on every tick.
void Scheduler::Invoke(Component* owner, const std::string& op, float delay, float rate) {
    calls_.push_back(
        {Ref<Component>(owner), owner, op, time_.gameTime() + std::max(delay, 0.0f), rate, time_.frames()});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& op) {
    for (auto& c : calls_)
        if (c.ownerKey == owner && c.op == op) c.dead = true;
}

void Scheduler::CancelInvoke(const Component* owner) {
    for (auto& c : calls_)
        if (c.ownerKey == owner) c.dead = true;
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& op) const {
    for (auto& c : calls_)
        if (!c.dead && c.ownerKey == owner && c.op == op && c.owner) return true;
    return false;
}

void Scheduler::Tick() {
    ++ticking_;
    const size_t n = entries_.size();
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *entries_[i];
        if (e.dead) continue;
        if (e.hasOwner && !e.owner) {
            e.dead = true;
            continue;
        }
        if (Due(e)) Resume(e);
    }
    // Delayed calls may add or cancel calls, so walk by index over a fixed count.
    const size_t m = calls_.size();
    for (size_t i = 0; i < m; ++i) {
        if (calls_[i].dead) continue;
        if (!calls_[i].owner) {
            calls_[i].dead = true;
            continue;
        }
        if (calls_[i].setFrame >= time_.frames() || time_.gameTime() < calls_[i].due - 1e-9) continue;
        Component* owner = calls_[i].owner.get();
        // The name is copied and the call retired or rescheduled before CallOp, because the op may
        // Invoke again and reallocate calls_. Each tick makes a call at most once, so repeats
        // missed in a long frame catch up one per tick.
        std::string op = calls_[i].op;
        if (calls_[i].rate < 0)
            calls_[i].dead = true;
        else
            calls_[i].due += std::max(calls_[i].rate, 0.0f);
        owner->CallOp(op);
    }
    --ticking_;
    Sweep();
}

void Scheduler::Sweep() {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](std::unique_ptr<Entry>& e) {
        // A routine that stopped itself is still executing, and destroying its frame then would be
        // undefined behaviour.
        if (!e->dead || e->running) return false;
        e->root.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }),
                 calls_.end());
}

}  // namespace engine
