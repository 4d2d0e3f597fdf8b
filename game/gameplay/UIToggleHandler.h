#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Image;
}  // namespace engine

namespace roadside {

// Hides and restores the control layer (joystick, touch look pads, mini-map and a list of HUD
// objects) around cut-scenes, dialogue and scripted animations.
class UIToggleHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<UIToggleHandler> Instance;

    engine::Ref<engine::GameObject> joyStick;
    engine::Ref<engine::GameObject> miniMap;
    std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
    // The canvas object holding the touch look pads.
    engine::Ref<engine::GameObject> touchCanvas;
    // Every image under `joyStick`, gathered at start or on first use.
    std::vector<engine::Ref<engine::Image>> joyStickImages;

    static void Bind(engine::TypeBuilder<UIToggleHandler>& t);

    void Awake() override;
    void Start() override;

    void disableUI();
    // Does not activate `touchCanvas` itself; list it in `objectsToDisable` to bring it back.
    void enableUI();
    // The joystick stays active but invisible and untouchable.
    void disableJoyStick();
    void enableJoyStick();

  private:
    void SetJoyStick(bool on);
    void FillJoyStickImages();
};

}  // namespace roadside
