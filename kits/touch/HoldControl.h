#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

// Press-and-hold from the keyboard and the mouse for the control on the same object (an
// EventTrigger, such as the fuel gauge's fill control). While the control is reachable, holding
// `key`, or holding the mouse button anywhere the pointer is not over some other control (the
// view is captured for looking while walking), runs its pointer-down list once; letting go of
// all of them runs its pointer-up list. Touches and clicks on the control itself reach it
// through the event system as usual.
class HoldControl : public engine::Component {
  public:
    // Keys that hold the control (an empty name is none).
    std::string key = "Space";
    std::string altKey;
    // Mouse button that holds it (-1: none); the controller's A button arrives as button 0.
    int mouseButton = 0;

    static void Bind(engine::TypeBuilder<HoldControl>& t);

    void Update() override;
    void OnDisable() override;

    bool held() const { return held_; }

  private:
    bool Reachable() const;
    bool AnyHeld() const;
    void Down();
    void Up();

    bool held_ = false;
    bool byMouse_ = false;
};

}  // namespace kits
