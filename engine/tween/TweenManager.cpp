#include "engine/tween/TweenManager.h"

#include <algorithm>

#include "engine/tween/Tween.h"

namespace engine {

TweenManager::TweenManager() = default;
TweenManager::~TweenManager() = default;

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    std::weak_ptr<Tween> weak = tween;
    tweens_.push_back(std::move(tween));
    return TweenHandle(std::move(weak));
}

void TweenManager::Advance(float dt, float unscaledDt) {
    ++advancing_;
    // Only the tweens that exist now; completions may append more. Each is held by a local
    // copy while it runs, so nothing it calls can free it under our feet.
    const size_t n = tweens_.size();
    for (size_t i = 0; i < n; ++i) {
        std::shared_ptr<Tween> t = tweens_[i];
        t->Advance(t->ignoresTimeScale() ? unscaledDt : dt);
    }
    --advancing_;
    Sweep();
}

void TweenManager::Sweep() {
    if (advancing_ > 0) return;
    std::erase_if(tweens_, [](const std::shared_ptr<Tween>& t) { return !t->IsActive(); });
}

int TweenManager::Kill(const Object& target, bool complete) {
    // Collected first: a completion may start new tweens on the same target, which stay.
    std::vector<std::shared_ptr<Tween>> hit;
    for (auto& t : tweens_)
        if (t->IsActive() && t->Involves(target)) hit.push_back(t);
    for (auto& t : hit) t->Kill(complete);
    Sweep();
    return static_cast<int>(hit.size());
}

void TweenManager::KillAll(bool complete) {
    std::vector<std::shared_ptr<Tween>> all = tweens_;
    for (auto& t : all) t->Kill(complete);
    Sweep();
}

bool TweenManager::IsTweening(const Object& target) const {
    return std::any_of(tweens_.begin(), tweens_.end(),
                       [&](const std::shared_ptr<Tween>& t) { return t->IsActive() && t->Involves(target); });
}

int TweenManager::ActiveCount() const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(),
                                          [](const std::shared_ptr<Tween>& t) { return t->IsActive(); }));
}

}  // namespace engine
