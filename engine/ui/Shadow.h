#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

template <class T>
class TypeBuilder;

// Draws a copy of the graphic on the same object behind it, offset by effectDistance
// (canvas units, y up: the default falls to the lower right).
class Shadow : public Component {
  public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    bool useGraphicAlpha = true;

    static void Bind(TypeBuilder<Shadow>& t);
};

}  // namespace engine
