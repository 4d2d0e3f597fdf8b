#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Keeps a part of the HUD to its own moment: the canvas on this object draws only while none
// of `moments` is up. A customer's waiting bar belongs to the forecourt, not to the wash bay or
// the shop counter; a caption never shows over a pause screen. Only the canvas is switched, so
// whoever shows and hides the object itself still does.
class HiddenDuring : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> moments;

    static void Bind(engine::TypeBuilder<HiddenDuring>& t);

    void OnEnable() override;
    void LateUpdate() override;
};

}  // namespace roadside
