#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Lets buttons and event lists drive the animation controller on the same object by index
// into two lists of parameter names. An index outside its list is ignored.
class MyAnimatorController : public engine::Component {
  public:
    std::vector<std::string> booleanParameters;
    std::vector<std::string> triggerParameters;

    static void Bind(engine::TypeBuilder<MyAnimatorController>& t);

    void OnEnable() override;

    void toggleBoolean(int index);
    void turnOnBoolean(int index);
    void turnOffBoolean(int index);
    void setTrigger(int index);
    void ResetTrigger(int index);

  private:
    const std::string* Name(const std::vector<std::string>& list, int index) const;

    engine::Ref<engine::Animator> animator;
};

}  // namespace roadside
