#pragma once

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// Fits every interface canvas to wide screens when the scene starts: beyond 2:1 they scale
// by height alone, beyond 1.7:1 mostly by height.
class ScreenResolutionHandler : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<ScreenResolutionHandler>& t);

    void Start() override;

    // The match value for a screen of that shape, or a negative number to keep the scene's.
    static float MatchFor(int width, int height);
};

}  // namespace roadside
