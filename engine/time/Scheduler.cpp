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
    e->root.promise().wait = &e->wait;
    e->root.promise().current = &e->current;
    Entry& ref = *e;
    entries_.push_back(std::move(e));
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
            return e.wait.predicate && e.wait.predicate();
        case RoutineWait::Kind::NextFrame:
        case RoutineWait::Kind::None:
            return true;
    }
    return true;
}

Scheduler::OpId Scheduler::Intern(const std::string& op) {
    auto [it, added] = opIds_.try_emplace(op, static_cast<OpId>(opNames_.size()));
    if (added) opNames_.push_back(op);
    return it->second;
}

Scheduler::OpId Scheduler::Known(const std::string& op) const {
    auto it = opIds_.find(op);
    return it == opIds_.end() ? kNoOp : it->second;
}

void Scheduler::Kill(Call& c) {
    if (c.dead) return;
    c.dead = true;
    ++deadCalls_;
}

void Scheduler::Invoke(Component* owner, const std::string& op, float delay, float rate) {
    calls_.push_back({Ref<Component>(owner), owner, Intern(op), time_.gameTime() + std::max(delay, 0.0f),
                      rate, time_.frames()});
}

void Scheduler::CancelInvoke(const Component* owner, const std::string& op) {
    const OpId id = Known(op);
    if (id == kNoOp) return;
    for (auto& c : calls_)
        if (c.ownerKey == owner && c.op == id) Kill(c);
}

void Scheduler::CancelInvoke(const Component* owner) {
    for (auto& c : calls_)
        if (c.ownerKey == owner) Kill(c);
}

bool Scheduler::IsInvoking(const Component* owner, const std::string& op) const {
    const OpId id = Known(op);
    if (id == kNoOp) return false;
    for (auto& c : calls_)
        if (!c.dead && c.ownerKey == owner && c.op == id && c.owner) return true;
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
        // Not due yet is the common answer and needs no look at the owner; a call whose owner
        // is gone ends when it comes due, and never runs.
        if (calls_[i].setFrame >= time_.frames() || time_.gameTime() < calls_[i].due - 1e-9) continue;
        if (!calls_[i].owner) {
            Kill(calls_[i]);
            continue;
        }
        Component* owner = calls_[i].owner.get();
        const std::string& op = opNames_[calls_[i].op];
        if (calls_[i].rate < 0)
            Kill(calls_[i]);
        else
            calls_[i].due += std::max(calls_[i].rate, 0.0f);
        owner->CallOp(op);
    }
    --ticking_;
    Sweep();
}

void Scheduler::Sweep() {
    auto it = std::remove_if(entries_.begin(), entries_.end(), [](std::unique_ptr<Entry>& e) {
        if (!e->dead || e->running) return false;
        e->root.destroy();
        return true;
    });
    entries_.erase(it, entries_.end());
    // Ended calls wait until they are half the list: removing them keeps the others in order,
    // so it moves every call behind them, and one renewed each frame ends each frame.
    if (deadCalls_ == 0 || deadCalls_ * 2 < calls_.size()) return;
    calls_.erase(std::remove_if(calls_.begin(), calls_.end(), [](const Call& c) { return c.dead; }),
                 calls_.end());
    deadCalls_ = 0;
}

}  // namespace engine
