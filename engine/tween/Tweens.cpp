/*
 * Builds the ready-made tweens from pairs of closures: one samples the start value into shared
 * storage when the tween begins, the other blends from there to the end value and writes the
 * result. Start wraps the pair in a Tween, ties it to its target and hands it to the current
 * world's manager. The transform tweens go through two builders that take member function
 * pointers, so world and local variants differ only in the getter and setter they pass.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace engine::tween {

namespace detail {

TweenHandle Start(const Component* target, float seconds, std::function<void()> start,
                  std::function<void(float)> apply) {
    auto t = std::make_shared<Tween>(seconds, std::move(start), std::move(apply));
    // Without a target, as in Value, no object's removal ends the tween unless a link is set.
    if (target) t->SetTarget(*target, &target->gameObject());
    return World::Current().tweens().Add(std::move(t));
}

float Mix(float a, float b, float p) {
    // The ends are returned untouched because a + (b - a) can round to something other than b.
    if (p == 0) return a;
    if (p == 1) return b;
    return a + (b - a) * p;
}

engine::Color Mix(const engine::Color& a, const engine::Color& b, float p) {
    return {Mix(a.r, b.r, p), Mix(a.g, b.g, p), Mix(a.b, b.b, p), Mix(a.a, b.a, p)};
}

Vec3 Mix(const Vec3& a, const Vec3& b, float p) {
    return {Mix(a.x, b.x, p), Mix(a.y, b.y, p), Mix(a.z, b.z, p)};
}

}  // namespace detail

namespace {

using VecGet = Vec3 (Transform::*)() const;
using VecSet = void (Transform::*)(const Vec3&);

TweenHandle VectorTween(Transform& t, const Vec3& to, float seconds, VecGet get, VecSet set) {
    Ref<Transform> ref(&t);
    // Held by shared pointer because both closures, and any copies std::function makes of them,
    // must see one start value.
    auto from = std::make_shared<Vec3>();
    // Neither closure tests `ref`: the tween checks that its target is alive before it calls them.
    return detail::Start(
        &t, seconds, [ref, from, get] { *from = (ref.get()->*get)(); },
        [ref, from, to, set](float p) { (ref.get()->*set)(detail::Mix(*from, to, p)); });
}

using QuatGet = Quat (Transform::*)() const;
using QuatSet = void (Transform::*)(const Quat&);

TweenHandle RotationTween(Transform& t, const Vec3& toEuler, float seconds, QuatGet get, QuatSet set) {
    Ref<Transform> ref(&t);
    // Per-angle turn from the start, each the short way round; filled in at the start.
    auto path = std::make_shared<std::pair<Vec3, Vec3>>();
    return detail::Start(
        &t, seconds,
        [ref, path, get, toEuler] {
            Vec3 from = math::ToEuler((ref.get()->*get)());
            Vec3 turn;
            // From 10 to 300 the turn is -70, so halfway the angle is -25, the same direction as
            // 335.
            for (int i = 0; i < 3; ++i) turn[i] = math::DeltaAngle(from[i], toEuler[i]);
            *path = {from, turn};
        },
        [ref, path, set, toEuler](float p) {
            // Start plus turn can miss the requested angles by whole turns or rounding, so the end
            // is built from `toEuler` itself.
            if (p == 1) {
                (ref.get()->*set)(math::Euler(toEuler));
                return;
            }
            (ref.get()->*set)(math::Euler(path->first + path->second * p));
        });
}

}  // namespace

TweenHandle Move(Transform& t, const Vec3& to, float seconds) {
    return VectorTween(t, to, seconds, &Transform::position, &Transform::SetPosition);
}

TweenHandle LocalMove(Transform& t, const Vec3& to, float seconds) {
    return VectorTween(t, to, seconds, &Transform::localPosition, &Transform::SetLocalPosition);
}

TweenHandle Rotate(Transform& t, const Vec3& toEulerDegrees, float seconds) {
    return RotationTween(t, toEulerDegrees, seconds, &Transform::rotation, &Transform::SetRotation);
}

TweenHandle LocalRotate(Transform& t, const Vec3& toEulerDegrees, float seconds) {
    return RotationTween(t, toEulerDegrees, seconds, &Transform::localRotation, &Transform::SetLocalRotation);
}

TweenHandle Scale(Transform& t, const Vec3& to, float seconds) {
    return VectorTween(t, to, seconds, &Transform::localScale, &Transform::SetLocalScale);
}

TweenHandle Scale(Transform& t, float to, float seconds) {
    return Scale(t, Vec3(to), seconds);
}

TweenHandle Value(float from, float to, float seconds, std::function<void(float)> setter) {
    // With an empty setter the tween still runs its time and completes.
    return detail::Start(nullptr, seconds, nullptr, [from, to, setter = std::move(setter)](float p) {
        if (setter) setter(detail::Mix(from, to, p));
    });
}

int Kill(const Object& target, bool complete) {
    return World::Current().tweens().Kill(target, complete);
}

bool IsTweening(const Object& target) {
    return World::Current().tweens().IsTweening(target);
}

}  // namespace engine::tween
