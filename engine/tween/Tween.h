#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine {

class Object;

enum class LoopType {
    Restart,  // every cycle runs from the start value to the end value
    Yoyo,     // cycles alternate forward and back
};

// One running tween: a duration, an optional delay, a curve, loops and a completion call
// around two functions that know the animated value. Game code never holds a Tween; it holds
// a TweenHandle, and the TweenManager owns the tween until it is over.
class Tween {
  public:
    // Reads the target's current value as the start value; runs once, when the delay is over,
    // so a tween started after another one picks up where that one left the target.
    using StartFn = std::function<void()>;
    // Writes the value at eased progress `p`: 0 is the start value, 1 the end value, and both
    // ends must be written exactly. The Back and Elastic curves pass values outside [0, 1].
    using ApplyFn = std::function<void(float p)>;

    Tween(float seconds, StartFn start, ApplyFn apply);

    // The object the tween animates; once it is removed the tween ends without completing.
    // `owner` is the target's game object, so killing by game object finds the tween too.
    void SetTarget(const Object& target, const Object* owner);
    // Ends the tween silently once `link` is removed (for value tweens that write into a
    // component, and for completions that would reach a removed object).
    void SetLink(const Object& link);

    void SetOnComplete(std::function<void()> fn) { onComplete_ = std::move(fn); }
    // `count` cycles in all; -1 runs forever.
    void SetLoops(int count, LoopType type);
    void SetIgnoreTimeScale(bool on) { ignoreTimeScale_ = on; }
    void SetEase(Ease e) { ease_ = e; }
    void SetDelay(float seconds) { delay_ = seconds > 0 ? seconds : 0; }

    // Moves the tween on by `dt` seconds of its own clock. Returns false once it is over:
    // completed (the end value written exactly, the completion called once), killed, or its
    // target gone.
    bool Advance(float dt);
    // Ends the tween; `complete` first writes the end value and calls the completion.
    void Kill(bool complete);

    bool IsActive() const;
    bool ignoresTimeScale() const { return ignoreTimeScale_; }
    // Whether `o` is the target, the target's game object or the link.
    bool Involves(const Object& o) const;

  private:
    bool Alive() const;
    void Begin();
    float EndProgress() const;
    float ProgressAt(double elapsed, long long cycle) const;
    void Finish();

    float duration_;
    StartFn start_;
    ApplyFn apply_;
    std::function<void()> onComplete_;
    Ref<Object> target_, owner_, link_;
    bool hasTarget_ = false, hasLink_ = false;
    Ease ease_ = Ease::OutQuad;
    LoopType loopType_ = LoopType::Restart;
    int loops_ = 1;
    long long cycle_ = 0;  // cycles finished so far
    float delay_ = 0;
    double elapsed_ = 0;
    bool begun_ = false;
    bool over_ = false;
    bool ignoreTimeScale_ = false;
};

}  // namespace engine
