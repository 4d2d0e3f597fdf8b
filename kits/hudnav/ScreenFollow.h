#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

// Keeps a HUD panel over a point in the world, such as a waiting bar above a customer's head:
// each frame, after everything has moved, the panel's rect is placed where the main camera
// sees `target` (plus `offset`, world units). Behind the camera, or further than `maxDistance`,
// the panel's graphics are hidden with it, so a bar never floats at a mirrored spot.
class ScreenFollow : public engine::Component {
  public:
    engine::Ref<engine::Transform> target;
    engine::Vec3 offset{0, 0, 0};
    float maxDistance = 60.0f;

    static void Bind(engine::TypeBuilder<ScreenFollow>& t);

    void LateUpdate() override;

    // Shown on screen in the last frame.
    bool onScreen() const { return onScreen_; }

  private:
    void SetGraphicsShown(bool on);
    bool onScreen_ = false;
};

}  // namespace kits
