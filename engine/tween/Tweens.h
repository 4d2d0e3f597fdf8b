#pragma once

// The tween functions game code calls. Each starts a tween in the current world and returns
// its handle:
//
//   tween::LocalRotate(needle, Vec3(0, 0, angle), 0.1f).OnComplete([this] { ... });
//   tween::Fade(fadeImage, 0, 3).IgnoreTimeScale();
//
// Tweens read their start value when they start (after any delay), run on scaled game time
// unless told otherwise, use Ease::OutQuad unless told otherwise, write their exact end value
// on their last frame and then call their completion once. A tween whose target is removed
// ends on the spot without completing.
#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Object;
class Transform;

namespace tween {

// Anything with a fill amount (an interface image).
template <class G>
concept Fillable = std::derived_from<G, Component> && requires(G& g) {
    { g.fillAmount } -> std::convertible_to<float>;
};
// Anything drawn in a colour (images, texts, sprites).
template <class G>
concept Colored = std::derived_from<G, Component> && requires(G& g) {
    { g.color } -> std::convertible_to<engine::Color>;
};

TweenHandle Move(Transform& t, const Vec3& to, float seconds);
TweenHandle LocalMove(Transform& t, const Vec3& to, float seconds);
// Rotations take Euler angles in degrees and turn each angle the short way round from where
// it starts (350 to 10 passes through 0); the end is exactly the rotation of `to`.
TweenHandle Rotate(Transform& t, const Vec3& toEulerDegrees, float seconds);
TweenHandle LocalRotate(Transform& t, const Vec3& toEulerDegrees, float seconds);
TweenHandle Scale(Transform& t, const Vec3& to, float seconds);
TweenHandle Scale(Transform& t, float to, float seconds);
// `setter` gets every value from `from` to `to`; link the tween (SetLink) to whatever the
// setter writes into, so it stops when that goes.
TweenHandle Value(float from, float to, float seconds, std::function<void(float)> setter);

template <Fillable G>
TweenHandle Fill(G& image, float to, float seconds);
// The alpha of `graphic.color`, the other channels left alone.
template <Colored G>
TweenHandle Fade(G& graphic, float toAlpha, float seconds);
// The whole colour, alpha included.
template <Colored G>
TweenHandle Color(G& graphic, const engine::Color& to, float seconds);

// Ends every tween on `target` (a transform, an image, a text, or a game object: the tweens of
// all its components); returns how many. With `complete`, each first jumps to its end value
// and calls its completion.
int Kill(const Object& target, bool complete = false);
bool IsTweening(const Object& target);

namespace detail {

// Starts a tween on `target` in the current world.
TweenHandle Start(const Component* target, float seconds, std::function<void()> start,
                  std::function<void(float)> apply);
// a + (b - a) * p, exactly a at 0 and exactly b at 1.
float Mix(float a, float b, float p);
engine::Color Mix(const engine::Color& a, const engine::Color& b, float p);

}  // namespace detail

template <Fillable G>
TweenHandle Fill(G& image, float to, float seconds) {
    Ref<G> ref(&image);
    auto from = std::make_shared<float>(0.0f);
    return detail::Start(
        &image, seconds, [ref, from] { *from = ref->fillAmount; },
        [ref, from, to](float p) { ref->fillAmount = detail::Mix(*from, to, p); });
}

template <Colored G>
TweenHandle Fade(G& graphic, float toAlpha, float seconds) {
    Ref<G> ref(&graphic);
    auto from = std::make_shared<float>(0.0f);
    return detail::Start(
        &graphic, seconds, [ref, from] { *from = ref->color.a; },
        [ref, from, toAlpha](float p) { ref->color.a = detail::Mix(*from, toAlpha, p); });
}

template <Colored G>
TweenHandle Color(G& graphic, const engine::Color& to, float seconds) {
    Ref<G> ref(&graphic);
    auto from = std::make_shared<engine::Color>();
    return detail::Start(
        &graphic, seconds, [ref, from] { *from = ref->color; },
        [ref, from, to](float p) { ref->color = detail::Mix(*from, to, p); });
}

}  // namespace tween
}  // namespace engine
