#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animator;
class NavMeshAgent;
class Rigidbody;
}  // namespace engine

namespace roadside {

// Walks a story character over the navigation mesh to a place or another character, with the
// walking animation driven through the float "Forward", and stops, turned toward the target,
// once within the catching distance. The tuning is the scene's GameExtrasHandler.
class ThirdPersonPathFollow : public engine::Component {
  public:
    // How quickly "Forward" follows the walking value, seconds.
    static constexpr float ForwardDampTime = 0.1f;
    // The agent stops steering this much short of the catching distance.
    static constexpr float StoppingMargin = 0.5f;
    // How much the facing vector's length may change in one turning step.
    static constexpr float MaxTurnLengthChange = 100.0f;

    bool isFollowing = false;
    float rotatingSpeed = 0;       // radians per second
    float walkAnimationSpeed = 0;  // "Forward" while walking
    float catchingDistance = 0;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<engine::NavMeshAgent> pathAgent;
    engine::Ref<engine::Animator> animator;
    float currentDistance = 0;
    engine::Ref<engine::Rigidbody> myBody;

    static void Bind(engine::TypeBuilder<ThirdPersonPathFollow>& t);

    void Update() override;

    // Starts walking to `newTarget`, followed wherever it goes until arrival.
    void moveToTarget(engine::Transform& newTarget);
    // The same for scene event lists, which pass the target's object.
    void moveToTarget(engine::GameObject* newTarget);
    // Stops walking at once, as on arrival.
    void reachedTarget();
    void setPathAgent(bool boolean);

  private:
    void Arrive();
    void TurnStep();
    void SetForward(float value);
};

}  // namespace roadside
