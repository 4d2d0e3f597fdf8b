#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class RectTransform;
}

namespace roadside {

// Lays the shown notices out as a column, top down in list order (`notices`, or the children
// of its object when the list is empty), so that no two shown notices overlap whoever switches
// them: a notice that is hidden takes no room, and the ones below move up. A notice without a
// graphic of its own is a group (the task hints): its shown children join the column in its
// place. Notices keep their own x and size; only their height (times their vertical scale, so
// a banner growing in takes its room as it grows) and `spacing` decide where the next one
// goes. The notices' parents share the stack's top edge (the canvas). A new notice of the HUD
// joins the list at the place it should take in the column.
class NoticeStack : public engine::Component {
  public:
    std::vector<engine::Ref<engine::GameObject>> notices;
    float top = 22;  // units below the top edge
    float spacing = 8;

    static void Bind(engine::TypeBuilder<NoticeStack>& t);

    void LateUpdate() override;
    // Lays out at once (also when the game is held: the layout runs every frame regardless).
    void Arrange();

  private:
    void Place(engine::RectTransform& rt, float& y);
    void Stack(engine::GameObject& notice, float& y);
};

}  // namespace roadside
