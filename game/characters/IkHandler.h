#pragma once

#include "engine/anim/IAnimatorIKListener.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Animator;
class Transform;
}  // namespace engine

namespace roadside {

// Puts a character's hands on two targets (a steering wheel, a box) while switched on.
class IkHandler : public engine::Component, public engine::IAnimatorIKListener {
  public:
    engine::Ref<engine::Animator> animator;
    bool isIkActive = false;
    engine::Ref<engine::Transform> rightHandObj;
    engine::Ref<engine::Transform> leftHandObj;

    static void Bind(engine::TypeBuilder<IkHandler>& t);

    void OnEnable() override;
    void OnAnimatorIK(int layerIndex) override;

    void OnIK();
    void offIk();

  private:
    bool fetched_ = false;
};

}  // namespace roadside
