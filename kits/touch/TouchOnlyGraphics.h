#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Graphic;
}

namespace kits {

// Shows the touch joystick and look pads only while touch is the input in use, and the
// keyboard and controller prompts otherwise. A touch switches to touch; a key or a mouse
// movement without a touch switches back. The touch graphics are made see-through and let
// the pointer pass, not disabled, so the controls stay switched on for whoever reads them
// (the stick's state gates walking); the action buttons are not touched at all.
class TouchOnlyGraphics : public engine::Component {
  public:
    // Objects whose graphics (their own and their children's) are for touch only; the first is
    // the stick: while its images are switched off (a cut-scene), the prompts are away too.
    std::vector<engine::Ref<engine::GameObject>> touchOnly;
    // Objects shown instead while keyboard, mouse or controller is in use.
    std::vector<engine::Ref<engine::GameObject>> desktopOnly;
    bool startWithTouch = false;

    static void Bind(engine::TypeBuilder<TouchOnlyGraphics>& t);

    void Start() override;
    void Update() override;

    bool touchMode() const { return touch_; }
    void SetTouchMode(bool touch);

  private:
    struct Kept {
        engine::Ref<engine::Graphic> graphic;
        float alpha;
        bool raycast;
    };
    void Collect();

    std::vector<Kept> graphics_;
    bool touch_ = false;
    bool applied_ = false;
};

}  // namespace kits
