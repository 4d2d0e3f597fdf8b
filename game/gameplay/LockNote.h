#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Sits on a control that something else locks and unlocks (the terminal's order buttons while
// a tanker is out) and shows `note` while it is locked, so a player sees why nothing answers.
class LockNote : public engine::Component {
  public:
    engine::Ref<engine::GameObject> note;

    static void Bind(engine::TypeBuilder<LockNote>& t);

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace roadside
