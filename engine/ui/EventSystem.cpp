/*
 * Turns pointer, wheel and keyboard input into calls on the handlers of interface objects. A press
 * is raycast to the topmost graphic, then climbs the parents to the nearest object that takes
 * presses; that object is remembered until the release, which ends the press and may count as a
 * click. The mouse and the scripted calls (ClickAt, Click, Press, Release) run through the same
 * three steps, PressWith, MoveWith and ReleaseWith, each on its own pointer state, but they share
 * one focused field.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIOrder.h"

namespace engine {

namespace {

bool Live(const PointerHandler* h) {
    return h && h->isActiveAndEnabled();
}
// A press, once begun, belongs to its handler until it ends, shown or not.
bool Holding(const PointerHandler* h) {
    return h && h->enabled();
}

// Held as references: a handler may destroy or unload what the next handler would touch.
template <class Pred>
std::vector<Ref<PointerHandler>> HandlersOn(const GameObject& go, Pred pred) {
    std::vector<Ref<PointerHandler>> out;
    for (PointerHandler* h : go.GetComponents<PointerHandler>())
        if (Live(h) && pred(*h)) out.emplace_back(h);
    return out;
}

template <class Fn>
void Deliver(const std::vector<Ref<PointerHandler>>& handlers, Fn fn) {
    // Liveness is tested again just before each call, because an earlier handler in the list may
    // have disabled or removed a later one.
    for (auto& r : handlers)
        if (PointerHandler* h = r.get(); Live(h)) fn(*h);
}

bool AnyPress(const GameObject& go) {
    for (PointerHandler* h : go.GetComponents<PointerHandler>())
        if (Live(h) && h->ReceivesPress()) return true;
    return false;
}

// A live Selectable that cannot be used blocks every control on its object.
bool Blocked(const GameObject& go) {
    for (Selectable* s : go.GetComponents<Selectable>())
        if (s->isActiveAndEnabled() && !s->IsInteractable()) return true;
    return false;
}

}  // namespace

EventSystem::EventSystem(World& w) : world_(w) {}
EventSystem::~EventSystem() = default;

// Presses come before the keyboard, so a press that ends an edit does so before this frame's keys
// are handled.
void EventSystem::Process() {
    Input& in = world_.input();
    const Vec2 pos = in.pointer();
    const bool down = in.MouseWentDown(0), up = in.MouseWentUp(0), held = in.MouseHeld(0);
    if (down && up && held) {
        // Released and pressed again between two frames.
        ReleaseWith(mouse_, pos);
        PressWith(mouse_, pos);
    } else {
        // Down and up without held is a whole click inside one frame: it presses here and releases
        // just below.
        if (down)
            PressWith(mouse_, pos);
        else if (held)
            MoveWith(mouse_, pos);
        if (up) ReleaseWith(mouse_, pos);
    }
    if (in.scrollDelta() != Vec2(0, 0)) ScrollAt(pos, in.scrollDelta());

    if (InputField* f = focused_.get()) {
        if (f->isActiveAndEnabled())
            f->ProcessKeyboard(in);
        else
            SetFocus(nullptr);
    } else {
        focused_.Reset();
    }
}

Graphic* EventSystem::Raycast(const Vec2& p) const {
    return UIOrder::HitAt(world_, p);
}

bool EventSystem::IsPointerOverUI(const Vec2& p) const {
    return Raycast(p) != nullptr;
}
bool EventSystem::IsPointerOverUI() const {
    return IsPointerOverUI(world_.input().pointer());
}

// The climb stops at the first object with a live press handler even when it is blocked, so a
// click on a greyed-out button does not fall through to a clickable parent.
GameObject* EventSystem::PressTargetOf(GameObject* hit, bool* interactable) const {
    *interactable = false;
    for (GameObject* g = hit; g; g = g->ParentObject()) {
        if (!AnyPress(*g)) continue;
        *interactable = !Blocked(*g);
        return g;
    }
    return nullptr;
}

// Found separately from the press target: dragging on a button can move a list further up that
// takes drags.
GameObject* EventSystem::DragTargetOf(GameObject* hit) const {
    for (GameObject* g = hit; g; g = g->ParentObject())
        for (PointerHandler* h : g->GetComponents<PointerHandler>())
            if (Live(h) && h->ReceivesDrag()) return g;
    return nullptr;
}

GameObject* EventSystem::ControlAt(const Vec2& p) const {
    Graphic* hit = Raycast(p);
    bool ok = false;
    GameObject* target = PressTargetOf(hit ? &hit->gameObject() : nullptr, &ok);
    return ok ? target : nullptr;
}

bool EventSystem::PressWith(Pointer& p, const Vec2& point) {
    // A press that arrives while the pointer is still down first ends the old one at its last
    // position.
    if (p.down) ReleaseWith(p, p.position);
    p.down = true;
    p.position = p.pressPosition = point;
    Graphic* hit = Raycast(point);
    GameObject* hitObj = hit ? &hit->gameObject() : nullptr;
    bool ok = false;
    GameObject* target = PressTargetOf(hitObj, &ok);
    // On a blocked control or empty space this stays null, yet the pointer counts as down and may
    // still drag. Callers must therefore release even after a false result.
    p.pressed = ok ? target : nullptr;
    p.dragTarget = DragTargetOf(hitObj);

    // Pressing anywhere but the field being edited ends its edit first.
    if (InputField* f = focused_.get(); f && (!ok || &f->gameObject() != target)) SetFocus(nullptr);
    if (!ok) return false;

    PointerEventData e;
    e.position = e.pressPosition = point;
    Deliver(HandlersOn(*target, [](PointerHandler& h) { return h.ReceivesPress(); }),
            [&](PointerHandler& h) { h.OnPointerDown(e); });
    return true;
}

void EventSystem::MoveWith(Pointer& p, const Vec2& point) {
    if (!p.down || point == p.position) return;
    PointerEventData e;
    e.position = point;
    e.pressPosition = p.pressPosition;
    // Taken before the stored position is overwritten; moving from x 100 to 130 gives a delta of
    // 30. The position is stored even without a drag target, so the next delta starts from here.
    e.delta = point - p.position;
    p.position = point;
    GameObject* target = p.dragTarget.get();
    if (!target || !target->activeInHierarchy()) return;
    Deliver(HandlersOn(*target, [](PointerHandler& h) { return h.ReceivesDrag(); }),
            [&](PointerHandler& h) { h.OnDrag(e); });
}

bool EventSystem::ReleaseWith(Pointer& p, const Vec2& point) {
    if (!p.down) return false;
    // Delivers the last stretch of the drag before the press ends; it must run while `down` is
    // still set, or MoveWith would ignore it.
    MoveWith(p, point);
    p.down = false;
    GameObject* target = p.pressed.get();
    p.pressed.Reset();
    p.dragTarget.Reset();
    if (!target) return false;

    PointerEventData e;
    e.position = point;
    e.pressPosition = p.pressPosition;
    // The release ends the press wherever the control is by now: a hold control hidden while
    // held (the gauge closing on its result) must not stay held for the next customer.
    std::vector<Ref<PointerHandler>> holders;
    for (PointerHandler* h : target->GetComponents<PointerHandler>())
        if (Holding(h) && h->ReceivesPress()) holders.emplace_back(h);
    for (auto& r : holders)
        if (PointerHandler* h = r.get(); Holding(h)) h->OnPointerUp(e);
    if (!target->activeInHierarchy()) return false;
    auto handlers = HandlersOn(*target, [](PointerHandler& h) { return h.ReceivesPress(); });

    Graphic* hit = Raycast(point);
    bool ok = false;
    // Raycast again after the OnPointerUp calls, which may have changed what lies under the
    // pointer. Pressing a button and letting go beside it gives it an up but no click.
    if (PressTargetOf(hit ? &hit->gameObject() : nullptr, &ok) != target || !ok) return false;
    Deliver(handlers, [&](PointerHandler& h) { h.OnPointerClick(e); });
    return true;
}

void EventSystem::ScrollAt(const Vec2& point, const Vec2& wheel) {
    Graphic* hit = Raycast(point);
    for (GameObject* g = hit ? &hit->gameObject() : nullptr; g; g = g->ParentObject()) {
        auto handlers = HandlersOn(*g, [](PointerHandler& h) { return h.ReceivesScroll(); });
        // The nearest object that takes scrolling gets the wheel alone; with one list inside
        // another, the outer one does not move.
        if (handlers.empty()) continue;
        PointerEventData e;
        e.position = point;
        e.scroll = wheel;
        Deliver(handlers, [&](PointerHandler& h) { h.OnScroll(e); });
        return;
    }
}

bool EventSystem::PressAt(const Vec2& p) {
    return PressWith(synthetic_, p);
}
bool EventSystem::ReleaseAt(const Vec2& p) {
    return ReleaseWith(synthetic_, p);
}
void EventSystem::DragTo(const Vec2& p) {
    MoveWith(synthetic_, p);
}

bool EventSystem::ClickAt(const Vec2& p) {
    // Even a press that reached nothing leaves the pointer down, so it is released before
    // returning.
    if (!PressAt(p)) {
        ReleaseAt(p);
        return false;
    }
    return ReleaseAt(p);
}

bool EventSystem::ReachesControlOf(GameObject& go, GameObject* target) const {
    bool ok = false;
    // Resolving `go` the same way as a raycast hit lets a label inside a button stand for that
    // button.
    GameObject* own = PressTargetOf(&go, &ok);
    return own && target == own;
}

bool EventSystem::Click(GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    const Vec2 c = RectTransform::ScreenRectOf(go).center();
    if (!PressAt(c)) {
        ReleaseAt(c);
        return false;
    }
    // Must be read before ReleaseAt, which clears the pressed object. If another control covers
    // the centre, that one receives the click and the result is false.
    const bool reached = ReachesControlOf(go, synthetic_.pressed.get());
    const bool clicked = ReleaseAt(c);
    return reached && clicked;
}

bool EventSystem::Press(GameObject& go) {
    if (!go.activeInHierarchy()) return false;
    const Vec2 c = RectTransform::ScreenRectOf(go).center();
    // A false result can still leave the pointer down, until a Release or the next press.
    return PressAt(c) && ReachesControlOf(go, synthetic_.pressed.get());
}

bool EventSystem::Release(GameObject& go) {
    GameObject* pressed = synthetic_.pressed.get();
    if (pressed && !pressed->activeInHierarchy()) {
        // Hidden since the press: the release still ends it, as letting go of a mouse button
        // does, and that counts as reaching it when it is the control that was pressed.
        bool ours = false;
        // Compares parents directly, because ReachesControlOf looks for live handlers and a hidden
        // control has none.
        for (GameObject* g = &go; g && !ours; g = g->ParentObject()) ours = g == pressed;
        ReleaseAt(synthetic_.position);
        return ours;
    }
    const Vec2 c = go.activeInHierarchy() ? RectTransform::ScreenRectOf(go).center() : synthetic_.position;
    const bool wasOurs = pressed && ReachesControlOf(go, pressed);
    return ReleaseAt(c) && wasOurs;
}

InputField* EventSystem::focused() const {
    return focused_.get();
}

void EventSystem::SetFocus(InputField* field) {
    InputField* old = focused_.get();
    if (old == field) return;
    // Changed before the callbacks run, so an onEndEdit handler that reads or moves the focus sees
    // the new state.
    focused_ = field;
    if (old) {
        old->SetFocusedFlag(false);
        old->onEndEdit.Invoke();
    }
    // Read again rather than using `field`, since onEndEdit may have moved the focus or removed
    // the field.
    if (InputField* f = focused_.get()) f->SetFocusedFlag(true);
}

}  // namespace engine
