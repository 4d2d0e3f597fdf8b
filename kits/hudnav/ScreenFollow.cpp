/*
 * Decides each frame whether the followed point is in front of the main camera and near enough,
 * switches the panel's graphics when that answer changes, then moves the rect. The answer is kept
 * in onScreen_ so the next frame can tell a change from a repeat.
 */
#include "kits/hudnav/ScreenFollow.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace kits {

ENGINE_REGISTER(ScreenFollow);

void ScreenFollow::Bind(engine::TypeBuilder<ScreenFollow>& t) {
    t.field("target", &ScreenFollow::target);
    t.field("offset", &ScreenFollow::offset);
    t.field("maxDistance", &ScreenFollow::maxDistance);
}

void ScreenFollow::SetGraphicsShown(bool on) {
    for (auto* g : gameObject().GetComponentsInChildren<engine::Graphic>(true)) g->SetEnabled(on);
}

void ScreenFollow::LateUpdate() {
    auto* rect = GetComponent<engine::RectTransform>();
    engine::Camera* cam = engine::Camera::MainIn(world());
    const engine::Vec3 point = (target ? target->position() : transform().position()) + offset;
    bool show = rect && cam;
    engine::Vec3 sp(0);
    if (show) {
        sp = cam->WorldToScreenPoint(point);
        // A point level with the camera or behind it fails; one at exactly maxDistance still
        // shows.
        show = sp.z > 0 && sp.z <= maxDistance;
    }
    if (show != onScreen_) SetGraphicsShown(show);
    onScreen_ = show;
    if (!show) return;
    // Canvas units, y up from the bottom-left corner of the screen.
    const engine::Canvas* canvas = gameObject().GetComponentInParent<engine::Canvas>();
    const float scale = canvas ? canvas->scaleFactor() : 1.0f;
    rect->anchorMin = rect->anchorMax = engine::Vec2(0, 0);
    // With a screen 1080 high, sp.y at 200 and a scale of 2, y becomes (1080 - 200) / 2 = 440.
    rect->anchoredPosition = engine::Vec2(sp.x, static_cast<float>(engine::Screen::height()) - sp.y) / scale;
}

}  // namespace kits
