#pragma once

namespace engine {

// Implemented by components that set IK goals: after an Animator has posed its object, it
// calls OnAnimatorIK once for every layer with an IK pass, on every enabled component of the
// same object that implements this, then moves the limbs toward their goals.
//
//   class IkHandler : public engine::Component, public engine::IAnimatorIKListener {
//       void OnAnimatorIK(int layer) override { animator->SetIKPositionWeight(...); }
//   };
class IAnimatorIKListener {
  public:
    virtual ~IAnimatorIKListener() = default;
    virtual void OnAnimatorIK(int layerIndex) = 0;
};

}  // namespace engine
