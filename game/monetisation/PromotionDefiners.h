#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

enum class Promotion_Object : int32_t { Parent = 0, GameIcon = 1, CrossBtn = 2, ClickBtn = 3 };

// Marks which part of the cross-promotion panel its object is.
class PromotionDefiners : public engine::Component {
  public:
    Promotion_Object promotion_Object = Promotion_Object::Parent;

    static void Bind(engine::TypeBuilder<PromotionDefiners>& t);
};

}  // namespace roadside
