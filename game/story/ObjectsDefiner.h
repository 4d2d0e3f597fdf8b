#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/Objects_Definer.h"

namespace roadside {

// Marks a scene object with its story kind, for designers reading the scene.
class ObjectsDefiner : public engine::Component {
  public:
    Objects_Definer objects_Definer = Objects_Definer::Door;

    static void Bind(engine::TypeBuilder<ObjectsDefiner>& t);
};

}  // namespace roadside
