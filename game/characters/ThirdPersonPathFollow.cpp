/*
 * Each frame steers a character's navigation agent toward a target that may move, eases the
 * animator's "Forward" float toward the walking value, and ends the walk once the target is within
 * catchingDistance. moveToTarget has to run first: it fetches the components and tuning that
 * Update works with and sets isFollowing as its last step. Arrival, an early stop and a vanished
 * target all go through Arrive, which clears isFollowing, so Update does nothing more until the
 * next moveToTarget.
 */
#include "game/characters/ThirdPersonPathFollow.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "game/characters/GameExtrasHandler.h"

namespace roadside {

namespace {

// Turns `current` toward `target` by at most `maxRadians` while its length moves toward the
// target's by at most `maxLength`.
engine::Vec3 RotateVectorTowards(const engine::Vec3& current, const engine::Vec3& target, float maxRadians,
                                 float maxLength) {
    const float from = glm::length(current), to = glm::length(target);
    // A vector of almost no length has no direction to normalize; moving in a straight line toward
    // the target avoids dividing by zero.
    if (from < 1e-6f || to < 1e-6f) return engine::math::MoveTowards(current, target, maxLength);
    const engine::Vec3 a = current / from, b = target / to;
    // Rounding can push the dot product of two unit vectors slightly past 1 or -1, where acos
    // gives NaN, so it is clamped first.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    engine::Vec3 dir = b;
    // An angle within the limit leaves dir at the target's direction, so the turn never
    // overshoots. With maxRadians 0.1, an angle of 0.05 ends exactly on b, while an angle of 1.0
    // turns a by 0.1 about the axis.
    if (angle > maxRadians) {
        engine::Vec3 axis = glm::cross(a, b);
        if (glm::length(axis) < 1e-6f) {
            // Facing straight away: any turn will do; the vertical keeps the character upright.
            axis = glm::cross(a, engine::math::Up);
            // When a itself is vertical, the cross product with Up vanishes too; the sideways axis
            // then keeps normalize away from a zero vector.
            if (glm::length(axis) < 1e-6f) axis = engine::math::Right;
        }
        dir = glm::angleAxis(maxRadians, glm::normalize(axis)) * a;
    }
    return dir * engine::math::MoveTowards(from, to, maxLength);
}

}  // namespace

ENGINE_REGISTER(ThirdPersonPathFollow);

void ThirdPersonPathFollow::Bind(engine::TypeBuilder<ThirdPersonPathFollow>& t) {
    t.field("isFollowing", &ThirdPersonPathFollow::isFollowing);
    t.field("rotatingSpeed", &ThirdPersonPathFollow::rotatingSpeed);
    t.field("walkAnimationSpeed", &ThirdPersonPathFollow::walkAnimationSpeed);
    t.field("catchingDistance", &ThirdPersonPathFollow::catchingDistance);
    t.field("targetTransform", &ThirdPersonPathFollow::targetTransform);
    t.field("pathAgent", &ThirdPersonPathFollow::pathAgent);
    t.field("animator", &ThirdPersonPathFollow::animator);
    t.field("currentDistance", &ThirdPersonPathFollow::currentDistance);
    t.field("myBody", &ThirdPersonPathFollow::myBody);
    // moveToTarget is overloaded, so the cast is needed to pick the version taking an object
    // pointer.
    t.op("moveToTarget", static_cast<void (ThirdPersonPathFollow::*)(engine::GameObject*)>(
                             &ThirdPersonPathFollow::moveToTarget));
    t.op("reachedTarget", &ThirdPersonPathFollow::reachedTarget);
    t.op("setPathAgent", &ThirdPersonPathFollow::setPathAgent);
}

void ThirdPersonPathFollow::moveToTarget(engine::Transform& newTarget) {
    pathAgent = GetComponent<engine::NavMeshAgent>();

    // A scene without its tuning object walks with the stock tuning rather than not at all.
    const GameExtrasHandler* tuning = GameExtrasHandler::Instance.get();
    rotatingSpeed = tuning ? tuning->rotatingSpeed : GameExtrasHandler::DefaultRotatingSpeed;
    catchingDistance = tuning ? tuning->catchingDistance : GameExtrasHandler::DefaultCatchingDistance;
    // The animation value and the agent speed below are doubled alike, which keeps their ratio as
    // tuned: a tuning value of 1.5 gives a "Forward" of 3.
    walkAnimationSpeed =
        2 * (tuning ? tuning->walkAnimationSpeed : GameExtrasHandler::DefaultWalkAnimationSpeed);
    if (pathAgent) {
        // The agent must come to rest inside the catching distance, or Update might never see the
        // arrival. With a catching distance of 2 the agent would stop at 1.5, and Update ends the
        // walk at 2.
        pathAgent->stoppingDistance = catchingDistance - StoppingMargin;
        pathAgent->speed = 2 * (tuning ? tuning->navmeshSpeed : GameExtrasHandler::DefaultNavmeshSpeed);
    }

    animator = GetComponent<engine::Animator>();
    myBody = GetComponent<engine::Rigidbody>();

    targetTransform = &newTarget;
    // Arrive leaves the agent disabled, so each new walk has to switch it on again.
    setPathAgent(true);
    isFollowing = true;
}

void ThirdPersonPathFollow::moveToTarget(engine::GameObject* newTarget) {
    // A null object is ignored, and a walk already under way goes on to its old target.
    if (newTarget) moveToTarget(newTarget->transform());
}

void ThirdPersonPathFollow::Update() {
    if (!isFollowing) return;
    if (!targetTransform) {
        // The target was removed: stand still rather than walk toward where it used to be.
        reachedTarget();
        return;
    }
    const engine::Vec3 target = targetTransform->position();
    // Sent again every frame, because the target may have moved since the last one.
    if (pathAgent && pathAgent->isActiveAndEnabled()) pathAgent->SetDestination(target);

    // This is the straight-line distance, height included, not the length of the path still to
    // walk.
    currentDistance = glm::distance(transform().position(), target);
    if (currentDistance <= catchingDistance) {
        Arrive();
        return;
    }
    if (myBody) myBody->isKinematic = false;
    if (animator) {
        const float dt = engine::Time::deltaTime();
        const float now = animator->GetFloat("Forward");
        // Exponential easing closes the same share of the gap per second at any frame rate: a
        // frame of 0.1 s closes about 63 percent, one of 0.016 s about 15 percent. A paused game
        // has a zero step and leaves the value alone.
        const float blend = dt > 0 ? 1.0f - std::exp(-dt / ForwardDampTime) : 0.0f;
        SetForward(now + (walkAnimationSpeed - now) * blend);
    }
}

void ThirdPersonPathFollow::reachedTarget() {
    // Stopped by the story as if it had arrived; the walk cycle stops with it.
    Arrive();
}

void ThirdPersonPathFollow::setPathAgent(bool boolean) {
    // The lookup here lets the operation work by name even before the first moveToTarget has
    // fetched the agent.
    if (!pathAgent) pathAgent = GetComponent<engine::NavMeshAgent>();
    if (pathAgent) pathAgent->SetEnabled(boolean);
}

void ThirdPersonPathFollow::Arrive() {
    // Zero is written directly, without easing, because Update no longer touches "Forward" once
    // isFollowing is false.
    SetForward(0);
    isFollowing = false;
    setPathAgent(false);
    TurnStep();
}

void ThirdPersonPathFollow::TurnStep() {
    if (!targetTransform) return;
    const engine::Vec3 toTarget = targetTransform->position() - transform().position();
    const engine::Vec3 facing = RotateVectorTowards(
        transform().forward(), toTarget, rotatingSpeed * engine::Time::deltaTime(), MaxTurnLengthChange);
    // Only the turn about the vertical counts: the character stays upright.
    const engine::Vec3 flat(facing.x, 0, facing.z);
    // A facing that is almost vertical has no horizontal part to look along, so the present
    // rotation is kept.
    if (glm::length(flat) > 1e-6f) transform().SetRotation(engine::math::LookRotation(flat));
}

void ThirdPersonPathFollow::SetForward(float value) {
    if (animator) animator->SetFloat("Forward", value);
}

}  // namespace roadside
