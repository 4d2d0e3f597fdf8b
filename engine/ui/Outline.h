#pragma once

#include "engine/ui/Shadow.h"

namespace engine {

// A Shadow drawn at the four diagonal offsets (±x, ±y), outlining the graphic.
class Outline final : public Shadow {
  public:
    static void Bind(TypeBuilder<Outline>& t);
};

}  // namespace engine
