#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// On each wash-car template: names the car's painted body, which carries the paintable mesh,
// its paint layer and the renderer whose texture turns clean when the wash is done.
class washingCarHandler : public engine::Component {
  public:
    engine::Ref<engine::GameObject> Body;

    static void Bind(engine::TypeBuilder<washingCarHandler>& t);
};

}  // namespace roadside
