#pragma once

namespace engine {

class Animator;
struct AnimatorStateInfo;

// A script attached to a state (or a state machine) of an animation controller. Every
// Animator gets its own instance for every place the controller file names the type, with
// the field values written there (`static void Bind(engine::RecordBuilder<T>&)`), so a
// behaviour may keep state. Types are registered by name:
//
//   class RootMotionOff : public engine::StateMachineBehaviour { ... };
//   ENGINE_REGISTER_BEHAVIOUR(RootMotionOff);
//
// Order when a layer changes state: OnStateExit of the old state's behaviours, then those of
// its state machine, then OnStateMachineExit when the machine is left; OnStateMachineEnter
// when a machine is entered, then OnStateEnter of the machine's behaviours and of the state's.
// OnStateUpdate runs each animation frame the state is current, the frame it was entered too.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour();
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layerIndex) {}
    virtual void OnStateMachineEnter(Animator& animator, int layerIndex) {}
    virtual void OnStateMachineExit(Animator& animator, int layerIndex) {}
};

}  // namespace engine
