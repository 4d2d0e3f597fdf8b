#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

namespace {
// Frame times are summed in floating point; a tween whose time is up to within this much is
// finished, so thirty frames of 1/60 s end a 0.5 s tween on the thirtieth frame.
constexpr double kTimeSlack = 1e-6;
}  // namespace

Tween::Tween(float seconds, StartFn start, ApplyFn apply)
    : duration_(seconds > 0 ? seconds : 0), start_(std::move(start)), apply_(std::move(apply)) {}

void Tween::SetTarget(const Object& target, const Object* owner) {
    target_ = Ref<Object>::FromHandle(target.Handle());
    if (owner) owner_ = Ref<Object>::FromHandle(owner->Handle());
    hasTarget_ = true;
}

void Tween::SetLink(const Object& link) {
    link_ = Ref<Object>::FromHandle(link.Handle());
    hasLink_ = true;
}

void Tween::SetLoops(int count, LoopType type) {
    // A count of 0 plays once, like 1; any negative count runs forever.
    loops_ = count < 0 ? -1 : std::max(count, 1);
    loopType_ = type;
}

bool Tween::Alive() const {
    return (!hasTarget_ || target_) && (!hasLink_ || link_);
}

bool Tween::IsActive() const {
    return !over_ && Alive();
}

bool Tween::Involves(const Object& o) const {
    return target_.get() == &o || owner_.get() == &o || link_.get() == &o;
}

void Tween::Begin() {
    begun_ = true;
    if (start_) start_();
}

float Tween::EndProgress() const {
    // A yoyo that stops after an even number of cycles is back at its start.
    if (loopType_ == LoopType::Yoyo && loops_ > 0 && loops_ % 2 == 0) return 0;
    return 1;
}

float Tween::ProgressAt(double elapsed, long long cycle) const {
    float t = duration_ > 0 ? static_cast<float>(std::clamp(elapsed / duration_, 0.0, 1.0)) : 1.0f;
    // The way back of a yoyo replays the way out in reverse, curve included.
    if (loopType_ == LoopType::Yoyo && cycle % 2 == 1) return EaseValue(ease_, 1 - t);
    return EaseValue(ease_, t);
}

void Tween::Finish() {
    over_ = true;
    if (apply_) apply_(EndProgress());
    // Taken out first: the completion may start new tweens or kill this one.
    auto done = std::move(onComplete_);
    onComplete_ = nullptr;
    if (done && Alive()) done();
}

bool Tween::Advance(float dt) {
    if (over_) return false;
    if (!Alive()) {
        over_ = true;
        return false;
    }
    if (!(dt > 0)) return true;  // a paused clock: nothing moves, not even a zero-length tween

    double left = dt;
    if (delay_ > 0) {
        if (left + kTimeSlack < delay_) {
            delay_ -= static_cast<float>(left);
            return true;
        }
        left = std::max(0.0, left - delay_);
        delay_ = 0;
    }
    if (!begun_) {
        Begin();
        if (!Alive()) {
            over_ = true;
            return false;
        }
    }

    elapsed_ += left;
    // Whole cycles that this step finished; a zero-length tween finishes one per step.
    long long passed =
        duration_ > 0 ? static_cast<long long>(std::floor((elapsed_ + kTimeSlack) / duration_)) : 1;
    if (passed > 0) {
        if (loops_ > 0 && cycle_ + passed >= loops_) {
            Finish();
            return false;
        }
        cycle_ += passed;
        elapsed_ = duration_ > 0 ? std::max(0.0, elapsed_ - static_cast<double>(passed) * duration_) : 0;
    }
    if (apply_) apply_(ProgressAt(elapsed_, cycle_));
    return Alive();
}

void Tween::Kill(bool complete) {
    if (over_) return;
    if (complete && Alive()) {
        if (!begun_) Begin();
        if (Alive()) {
            Finish();
            return;
        }
    }
    over_ = true;
}

}  // namespace engine
