#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace roadside {

// A label that floats up and fades out, such as the "-500" of a purchase. Each time it is
// hidden it goes back to where it started, fully opaque, ready for the next text.
class AnimateText : public engine::Component {
  public:
    // Canvas units per second, upwards.
    float moveSpeed = 100;
    // The current opacity.
    float alphaValue = 1;

    static void Bind(engine::TypeBuilder<AnimateText>& t);

    void showAnimatedText(std::string animatedString);
    void OnDisable() override;

  private:
    engine::Routine Fade();

    engine::Ref<engine::Text> txt;
    float oldAlphaValue = 1;
    engine::Vec3 oldPosition{0, 0, 0};
    bool remembered_ = false;
};

}  // namespace roadside
