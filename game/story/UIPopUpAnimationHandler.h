#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

namespace roadside {

// Makes an interface element pulse: it grows to `limitOfScale` and shrinks back to 1, over
// and over, until stopped.
class UIPopUpAnimationHandler : public engine::Component {
  public:
    engine::Ref<engine::RectTransform> originalSize;
    float limitOfScale = 1.1f;
    float speedOfScalling = 1.1f;  // scale units per second
    engine::Ref<engine::Transform> currentTransform;
    bool limitReached = false;
    bool isStartMoving = true;

    static void Bind(engine::TypeBuilder<UIPopUpAnimationHandler>& t);

    void OnEnable() override;
    void Update() override;

    void startMoving();
    // Stops the pulse and leaves the element at its own size.
    void stopMoving();

  private:
    void FetchRect();
};

}  // namespace roadside
