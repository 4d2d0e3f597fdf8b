#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Image;
}  // namespace engine

namespace roadside {

// A full-screen black image that story steps fade in and out: black in 2 s, a 0.1 s hold,
// clear again in 2 s, the image switched off 4.1 s after the start.
class BlackOutFadeInOut : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<BlackOutFadeInOut> Instance;

    engine::Ref<engine::Image> blackScreenImage;

    static void Bind(engine::TypeBuilder<BlackOutFadeInOut>& t);

    void Awake() override;
    void OnEnable() override;

    void fadeIn();
    void fadeOut();
    void blackScreenImageToggle();

  private:
    bool prepared_ = false;
};

}  // namespace roadside
