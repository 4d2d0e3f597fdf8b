#pragma once

#include <memory>
#include <vector>

#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Tween;

// Owns and runs the world's tweens. The world calls Advance once a frame, after routines and
// delayed calls: scaled tweens move by the frame's game time (not at all at time scale 0),
// the ones that ignore the time scale by its real time. Tweens move in the order they were
// made; a tween made during Advance (in a completion, say) first moves on the next frame.
class TweenManager {
  public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    TweenHandle Add(std::shared_ptr<Tween> tween);
    void Advance(float dt, float unscaledDt);

    // Ends every tween whose target, target's game object or link is `target`; returns how
    // many. With `complete`, each first writes its end value and calls its completion.
    int Kill(const Object& target, bool complete = false);
    void KillAll(bool complete = false);
    bool IsTweening(const Object& target) const;
    int ActiveCount() const;

  private:
    void Sweep();

    std::vector<std::shared_ptr<Tween>> tweens_;
    int advancing_ = 0;
};

}  // namespace engine
