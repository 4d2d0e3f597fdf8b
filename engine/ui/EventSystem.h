#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"

namespace engine {

class World;
class GameObject;
class Graphic;
class InputField;
class PointerHandler;

// Delivers pointer presses, releases, clicks, drags and wheel scrolls to interface controls.
//
// The hit test takes the topmost graphic under the point, in draw order (see UIOrder): a
// graphic that is drawn (active, enabled, under shown canvases), a raycast target, with the
// point inside its rectangle and inside any scroll viewport above it. The press goes to the
// nearest object from that graphic's object up that has a press receiver (Selectable,
// EventTrigger); when that object's Selectable is not interactable the press is swallowed.
// A hit with no receiver above it is swallowed too: interface covers what lies behind it.
// A click is a release over the same object that got the press. A release always ends the
// press it began: the pressed object's enabled press receivers get their pointer-up even when
// the object has been hidden since (no click then).
//
// The real pointer (Input's mouse button 0, touches arrive as the same pointer) is read in
// Process(), once a frame after physics and before Update. PressAt/ReleaseAt/ClickAt drive a
// second, synthetic pointer through the very same path for the script runner and tests; they
// deliver at once. Called from inside a frame (a component's Update), a scene change that a
// handler asks for waits for the frame's end as usual; between frames it happens at once.
class EventSystem {
  public:
    explicit EventSystem(World& w);
    ~EventSystem();
    EventSystem(const EventSystem&) = delete;
    EventSystem& operator=(const EventSystem&) = delete;

    void Process();

    // PressAt: whether the press reached an interactable control. ReleaseAt and ClickAt:
    // whether a click was delivered (the release was over the control that got the press).
    bool PressAt(const Vec2& screenPoint);
    bool ReleaseAt(const Vec2& screenPoint);
    bool ClickAt(const Vec2& screenPoint);
    // Moves the held synthetic pointer (drags a slider or scroll view).
    void DragTo(const Vec2& screenPoint);
    // At the centre of the object's rectangle, through the same path; true when it reached
    // the control of that object (its own, or the nearest above it).
    bool Click(GameObject& go);
    bool Press(GameObject& go);
    // Lets go of the synthetic pointer. True when it had pressed this object's control, also
    // when that control has been hidden since the press (the release reaches it all the same).
    bool Release(GameObject& go);

    // The topmost graphic under the point, whether or not a control is above it.
    Graphic* Raycast(const Vec2& screenPoint) const;
    bool IsPointerOverUI(const Vec2& screenPoint) const;
    // At the real pointer.
    bool IsPointerOverUI() const;
    // The object whose controls a press at the point would reach; null when none would (or
    // the control there is not interactable).
    GameObject* ControlAt(const Vec2& screenPoint) const;

    InputField* focused() const;
    // Focuses a field (ending the edit of the one focused before); null ends all editing.
    void SetFocus(InputField* field);

  private:
    struct Pointer {
        bool down = false;
        Ref<GameObject> pressed;  // object that got the press; null when swallowed
        Ref<GameObject> dragTarget;
        Vec2 pressPosition{0, 0};
        Vec2 position{0, 0};
    };
    bool PressWith(Pointer& p, const Vec2& point);
    bool ReleaseWith(Pointer& p, const Vec2& point);
    void MoveWith(Pointer& p, const Vec2& point);
    void ScrollAt(const Vec2& point, const Vec2& wheel);
    // The hit object's nearest press receiver object, and whether it accepts the press.
    GameObject* PressTargetOf(GameObject* hit, bool* interactable) const;
    GameObject* DragTargetOf(GameObject* hit) const;
    bool ReachesControlOf(GameObject& go, GameObject* target) const;

    World& world_;
    Pointer mouse_;
    Pointer synthetic_;
    Ref<InputField> focused_;
};

}  // namespace engine
