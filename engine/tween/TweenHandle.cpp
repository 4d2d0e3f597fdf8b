/*
 * Settings reach a tween by one route: With locks the weak pointer, applies the change only if the
 * tween is still active, and returns a copy of the handle either way, which is what lets calls
 * chain. A handle does not keep its tween alive.
 */
#include "engine/tween/TweenHandle.h"

namespace engine {

template <class F>
TweenHandle TweenHandle::With(F&& f) const {
    if (auto t = tween_.lock(); t && t->IsActive()) f(*t);
    return *this;
}

TweenHandle TweenHandle::OnComplete(std::function<void()> fn) const {
    return With([&](Tween& t) { t.SetOnComplete(std::move(fn)); });
}

TweenHandle TweenHandle::Loops(int count, LoopType type) const {
    return With([&](Tween& t) { t.SetLoops(count, type); });
}

TweenHandle TweenHandle::IgnoreTimeScale(bool on) const {
    return With([&](Tween& t) { t.SetIgnoreTimeScale(on); });
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    return With([&](Tween& t) { t.SetEase(ease); });
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    return With([&](Tween& t) { t.SetDelay(seconds); });
}

TweenHandle TweenHandle::SetLink(const Object& link) const {
    return With([&](Tween& t) { t.SetLink(link); });
}

// No IsActive check is needed, since Tween::Kill returns at once for a tween that is over.
void TweenHandle::Kill(bool complete) const {
    if (auto t = tween_.lock()) t->Kill(complete);
}

bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive();
}

}  // namespace engine
