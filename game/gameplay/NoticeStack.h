#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class RectTransform;
}

namespace roadside {

// Lays the shown notices under it out as a column, top down in child order, so that no two
// shown notices overlap whoever switches them: a notice that is hidden takes no room, and the
// ones below move up. A child without a graphic of its own is a group (the task hints): its
// shown children join the column in its place. Notices keep their own x and size; only their
// height (times their vertical scale, so a banner growing in takes its room as it grows) and
// `spacing` decide where the next one goes.
class NoticeStack : public engine::Component {
  public:
    float top = 22;      // units below the stack's own top edge
    float spacing = 8;

    static void Bind(engine::TypeBuilder<NoticeStack>& t);

    void LateUpdate() override;
    // Lays out at once (also when the game is held: the layout runs every frame regardless).
    void Arrange();

  private:
    void Place(engine::RectTransform& rt, float& y);
};

}  // namespace roadside
