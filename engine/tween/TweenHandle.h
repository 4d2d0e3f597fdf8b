#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

// What a tween function returns: a weak handle to the running tween, with chained settings.
//
//   tween::Scale(hand, Vec3(0.9f), 0.4f).Loops(-1, LoopType::Yoyo);
//   tween::Move(nozzle, pickPos, 0.5f).OnComplete([this] { IsPipePick = true; }).SetLink(*this);
//
// Settings are meant for the frame the tween is made in (they take effect before it first
// moves). A handle stays safe to keep and call after its tween has ended, after its world
// has gone, and when default-constructed: every call then does nothing.
class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    // Called once, when the last cycle ends; replaces an earlier completion. Never called for
    // a tween that is killed without completing or whose target is removed.
    TweenHandle OnComplete(std::function<void()> fn) const;
    // `count` cycles in all (-1: forever); Yoyo cycles alternate forward and back.
    TweenHandle Loops(int count, LoopType type = LoopType::Restart) const;
    // Runs on real time: moves on while the time scale is 0.
    TweenHandle IgnoreTimeScale(bool on = true) const;
    TweenHandle SetEase(Ease ease) const;
    // Waits `seconds` (on the tween's clock) before it starts and reads its start value.
    TweenHandle SetDelay(float seconds) const;
    // Ends the tween silently when `link` is removed.
    TweenHandle SetLink(const Object& link) const;

    // Ends the tween now; with `complete`, first writes its end value and calls its completion.
    void Kill(bool complete = false) const;
    // Still running: not completed, not killed, target still there.
    bool IsActive() const;

  private:
    template <class F>
    TweenHandle With(F&& f) const;
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
