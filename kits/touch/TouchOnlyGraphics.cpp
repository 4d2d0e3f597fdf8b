/*
 * Switches between touch graphics and desktop prompts according to the latest input. Start records
 * each touch graphic's alpha and raycast flag, and SetTouchMode hides or restores from that
 * record. Update picks the mode, then corrects the prompts by whether the stick's images are
 * enabled.
 */
#include "kits/touch/TouchOnlyGraphics.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace kits {

ENGINE_REGISTER(TouchOnlyGraphics);

void TouchOnlyGraphics::Bind(engine::TypeBuilder<TouchOnlyGraphics>& t) {
    t.field("touchOnly", &TouchOnlyGraphics::touchOnly);
    t.field("desktopOnly", &TouchOnlyGraphics::desktopOnly);
    t.field("startWithTouch", &TouchOnlyGraphics::startWithTouch);
    t.op("SetTouchMode", &TouchOnlyGraphics::SetTouchMode);
}

void TouchOnlyGraphics::Collect() {
    graphics_.clear();
    for (auto& root : touchOnly) {
        if (!root) continue;
        for (engine::Graphic* g : root->GetComponentsInChildren<engine::Graphic>(true))
            graphics_.push_back({g, g->color.a, g->raycastTarget});
    }
}

void TouchOnlyGraphics::Start() {
    // Must come before the first SetTouchMode, which may zero the very values being recorded.
    Collect();
    SetTouchMode(startWithTouch);
}

void TouchOnlyGraphics::SetTouchMode(bool touch) {
    // Without applied_, a first call with false would match the initial touch_ and leave the touch
    // graphics visible.
    if (applied_ && touch == touch_) return;
    applied_ = true;
    touch_ = touch;
    for (Kept& k : graphics_) {
        engine::Graphic* g = k.graphic.get();
        if (!g) continue;
        g->color.a = touch ? k.alpha : 0.0f;
        g->raycastTarget = touch && k.raycast;
    }
    for (auto& o : desktopOnly)
        if (o) o->SetActive(!touch);
}

void TouchOnlyGraphics::Update() {
    const engine::Input& in = world().input();
    // Touch is tested first, so mouse movement during a touch cannot switch the mode back.
    if (in.touchCount() > 0) {
        SetTouchMode(true);
    } else if (in.AnyKeyWentDown() || in.mouseDelta() != engine::Vec2(0, 0)) {
        SetTouchMode(false);
    }
    // The prompts go with the controls: while a cut-scene or a conversation has switched the
    // stick off, they are away too.
    // The first of `touchOnly` is the stick, whose images are switched off then.
    bool controlsUp = touchOnly.empty() || !touchOnly.front();
    // Tests enabled, not alpha, because desktop mode sets alpha to 0 on graphics that still count
    // as up.
    if (!controlsUp)
        for (engine::Graphic* g : touchOnly.front()->GetComponentsInChildren<engine::Graphic>(true))
            if (g->enabled()) controlsUp = true;
    for (auto& o : desktopOnly)
        if (o && o->activeSelf() != (!touch_ && controlsUp)) o->SetActive(!touch_ && controlsUp);
}

}  // namespace kits
