#pragma once

#include <memory>
#include <string>

#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/AvatarIKGoal.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

class AnimatorController;

enum class AnimatorUpdateMode { Normal, UnscaledTime };

// Plays an animation controller on its object. Each frame, after routines and tweens and
// before LateUpdate, the animation system evaluates every enabled Animator of an active
// object; per layer, in layer order:
//   1. a state asked for with Play, or the default state on the first frame, is entered;
//   2. the current state's time advances by the frame's time x speed x state speed; clip
//      events that fall in the step call their operation on every component of this object
//      that has it, enabled or not (exactly once per pass through a loop); OnStateUpdate runs;
//   3. the first transition whose conditions hold (and whose exit time was reached in this
//      step, when it has one) is taken: its triggers are consumed, the old state is left and
//      the new one entered at time 0. At most one transition per layer and frame.
// Then the pose is built: animated child transforms start from the pose they had when the
// controller was bound and each layer blends its current state's values over the layers
// below by its weight (the base layer always counts fully). With applyRootMotion, the base
// layer's root track (path "") moves and turns the object by what it changed in this step;
// without it, root tracks are ignored. Last, the IK pass: OnAnimatorIK(layer) on the
// IAnimatorIKListener components for each layer with an IK pass, then each goal's bone
// is pulled toward its goal by the goal's weights. Goals and weights keep their values
// until changed.
//
// Parameters, layers and state names come from the controller file and are case-sensitive;
// asking for one the controller lacks logs a warning (once per name) and does nothing.
// Play takes effect at the next evaluation; a controller swapped from inside an evaluation
// (an event, a behaviour) after it. The state is kept while the Animator is disabled.
class Animator final : public Component {
  public:
    Animator();
    ~Animator() override;

    // Path of the controller file relative to the assets folder ("animators/Driver.json"), or
    // a bare name ("Driver") for assets/animators/Driver.json. Read when the Animator wakes,
    // and again at its next use whenever the path changes.
    std::string controller;
    bool applyRootMotion = false;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;

    static void Bind(TypeBuilder<Animator>& t);
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    // Swaps the controller (shared, read-only); parameters start from its defaults.
    void SetController(std::shared_ptr<const AnimatorController> c);
    const AnimatorController* runtimeController() const;
    // Re-reads the child transforms the clips animate and their rest pose.
    void Rebind();

    // --- parameters ---------------------------------------------------------------------
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool GetTrigger(const std::string& name) const;  // set and not yet consumed
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    bool HasParameter(const std::string& name) const;

    // --- layers and states --------------------------------------------------------------
    int layerCount() const;
    int GetLayerIndex(const std::string& name) const;  // -1 when absent
    std::string GetLayerName(int layer) const;
    void SetLayerWeight(int layer, float weight);  // clamped to [0, 1]
    float GetLayerWeight(int layer) const;
    // Empty before the first evaluation or without a controller.
    std::string GetCurrentStateName(int layer) const;
    bool IsInState(int layer, const std::string& stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    // Jumps to a state at the next evaluation, at `normalizedTime` into it. A layer of -1
    // means the first layer that has a state of that name.
    void Play(const std::string& stateName, int layer = -1, float normalizedTime = 0);
    void PlayState(const std::string& stateName) { Play(stateName); }  // for event lists

    // --- inverse kinematics -------------------------------------------------------------
    void SetIKPosition(AvatarIKGoal goal, const Vec3& position);
    void SetIKRotation(AvatarIKGoal goal, const Quat& rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float weight);
    void SetIKRotationWeight(AvatarIKGoal goal, float weight);
    Vec3 GetIKPosition(AvatarIKGoal goal) const;
    Quat GetIKRotation(AvatarIKGoal goal) const;
    float GetIKPositionWeight(AvatarIKGoal goal) const;
    float GetIKRotationWeight(AvatarIKGoal goal) const;

    // Advances the controller by `dt` seconds of game time; the animation system calls this
    // once a frame (tests may call it directly).
    void Evaluate(float dt);

  private:
    struct Runtime;
    Runtime* EnsureBound() const;
    void BindController(std::shared_ptr<const AnimatorController> c) const;
    int ParameterIndex(const std::string& name, int type, const char* verb) const;
    void EnterState(int layer, int state, double time);
    void LeaveState(int layer, int nextState);
    void AdvanceLayer(int layer, double dt);
    bool TakeTransition(int layer);
    void ApplyPose();
    void RunIK();
    bool StillRunning() const;

    mutable std::unique_ptr<Runtime> rt_;
    mutable std::string boundPath_;  // the controller path the current binding came from
    std::shared_ptr<const AnimatorController> pendingController_;
    bool hasPendingController_ = false;
    bool evaluating_ = false;
    bool registered_ = false;
};

}  // namespace engine
