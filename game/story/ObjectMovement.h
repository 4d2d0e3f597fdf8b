#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/Entries.h"

namespace roadside {

// A table of objects that story steps teleport to marked places (and show there).
class ObjectMovement : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<ObjectMovement> Instance;

    std::vector<Entries> values;

    static void Bind(engine::TypeBuilder<ObjectMovement>& t);

    void Awake() override;

    void setPositionAtIndex(int index);
};

}  // namespace roadside
