#include "kits/hudnav/NavigationHud.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace kits {

ENGINE_REGISTER(NavigationHud);

void NavigationHud::Bind(engine::TypeBuilder<NavigationHud>& t) {
    t.field("player", &NavigationHud::player);
    t.field("viewCamera", &NavigationHud::viewCamera);
    t.field("edgeMargin", &NavigationHud::edgeMargin);
    t.field("indicatorSize", &NavigationHud::indicatorSize);
    t.field("fontSize", &NavigationHud::fontSize);
}

NavigationHud::Placement NavigationHud::Place(const engine::Vec3& screenPoint, const engine::Vec2& screenSize,
                                              float margin) {
    Placement out;
    const engine::Vec2 p{screenPoint.x, screenPoint.y};
    const bool inFront = screenPoint.z > 0;
    if (inFront && p.x >= 0 && p.x <= screenSize.x && p.y >= 0 && p.y <= screenSize.y) {
        out.onScreen = true;
        out.position = p;
        return out;
    }
    const engine::Vec2 centre = screenSize * 0.5f;
    engine::Vec2 d = p - centre;
    // Behind the camera the projection comes out mirrored through the centre.
    if (!inFront) d = -d;
    if (glm::length(d) < 1e-4f) d = {0, 1};  // straight behind: point down, to the back
    const float hw = std::max(centre.x - margin, 1.0f);
    const float hh = std::max(centre.y - margin, 1.0f);
    const float sx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : INFINITY;
    const float sy = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : INFINITY;
    out.position = centre + d * std::min(sx, sy);
    out.angle = glm::degrees(std::atan2(-d.y, d.x));
    return out;
}

int NavigationHud::ArrowSector(float angleDegrees) {
    int sector = static_cast<int>(std::lround(angleDegrees / 45.0f)) % 8;
    return sector < 0 ? sector + 8 : sector;
}

const char* NavigationHud::ArrowGlyph(float angleDegrees) {
    static const char* const arrows[8] = {"\u2192", "\u2197", "\u2191", "\u2196",
                                          "\u2190", "\u2199", "\u2193", "\u2198"};
    return arrows[ArrowSector(angleDegrees)];
}

NavigationHud::Indicator& NavigationHud::IndicatorFor(NavigationMarker& marker) {
    Indicator& slot = indicators_[marker.InstanceId()];
    if (slot.object) return slot;
    slot = Indicator{};
    slot.marker = &marker;

    engine::World& w = world();
    engine::GameObject* icon = w.CreateGameObject("Marker " + marker.gameObject().name, &transform());
    auto* rect = icon->AddComponent<engine::RectTransform>();
    rect->SetAnchors({0, 0}, {0, 0});
    rect->sizeDelta = indicatorSize;
    auto* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;  // markers never stop a touch meant for the controls below

    engine::GameObject* caption = w.CreateGameObject("Caption", &icon->transform());
    auto* crect = caption->AddComponent<engine::RectTransform>();
    crect->SetAnchors({0.5f, 0}, {0.5f, 0});
    crect->pivot = {0.5f, 1};
    crect->anchoredPosition = {0, -2};
    crect->sizeDelta = {200, static_cast<float>(fontSize) + 8};
    auto* text = caption->AddComponent<engine::Text>();
    text->raycastTarget = false;
    text->fontSize = fontSize;
    text->alignment = engine::Text::TextAnchor::UpperCenter;

    slot.object = icon;
    slot.rect = rect;
    slot.image = image;
    slot.text = text;
    return slot;
}

void NavigationHud::Place(Indicator& slot, NavigationMarker& marker) {
    // Indicators are laid out from this object's bottom-left corner, in its canvas units.
    const engine::Rect area = engine::RectTransform::ScreenRectOf(gameObject());
    engine::Vec2 scale = engine::RectTransform::PixelScaleOf(gameObject());
    if (scale.x <= 0) scale.x = 1;
    if (scale.y <= 0) scale.y = 1;
    if (engine::RectTransform* rect = slot.rect.get()) {
        rect->anchoredPosition = {(marker.screenPosition.x - area.x) / scale.x,
                                  (area.yMax() - marker.screenPosition.y) / scale.y};
        rect->sizeDelta = indicatorSize;
    }
    if (engine::Image* image = slot.image.get()) {
        image->sprite = marker.icon;
        image->color = marker.color;
    }
    engine::Text* text = slot.text.get();
    if (!text) return;
    const long long metres = static_cast<long long>(std::trunc(marker.distance));
    const int sector = ArrowSector(marker.arrowAngle);
    if (slot.captioned && slot.label == marker.label && slot.showDistance == marker.showDistance &&
        (!marker.showDistance || slot.metres == metres) && slot.onScreen == marker.onScreen &&
        (marker.onScreen || slot.arrowSector == sector))
        return;
    slot.captioned = true;
    slot.label = marker.label;
    slot.showDistance = marker.showDistance;
    slot.metres = metres;
    slot.onScreen = marker.onScreen;
    slot.arrowSector = sector;
    std::string caption = marker.Caption();
    if (!marker.onScreen)
        caption = caption.empty() ? ArrowGlyph(marker.arrowAngle)
                                  : std::string(ArrowGlyph(marker.arrowAngle)) + " " + caption;
    if (text->text() != caption) text->SetText(caption);
}

void NavigationHud::LateUpdate() {
    engine::Camera* cam = viewCamera ? viewCamera.get() : engine::Camera::MainIn(world());
    engine::Vec3 from{0, 0, 0};
    if (player)
        from = player->position();
    else if (cam)
        from = cam->transform().position();
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};

    for (auto& [id, slot] : indicators_) slot.used = false;
    for (NavigationMarker* marker : NavigationMarker::Active()) {
        if (&marker->gameObject().world() != &world()) continue;
        marker->distance = glm::distance(from, marker->TrackedPoint());
        marker->visible = false;
        if (!cam || (marker->hideWithin > 0 && marker->distance <= marker->hideWithin)) continue;
        const Placement p =
            Place(cam->WorldToScreenPoint(marker->TrackedPoint(), screen), screen, edgeMargin);
        if (!p.onScreen && !marker->showOffScreen) continue;
        marker->visible = true;
        marker->onScreen = p.onScreen;
        marker->screenPosition = p.position;
        marker->arrowAngle = p.angle;
        Indicator& slot = IndicatorFor(*marker);
        slot.object->SetActive(true);
        Place(slot, *marker);
        slot.used = true;
    }
    HideUnused();
}

void NavigationHud::HideUnused() {
    for (auto it = indicators_.begin(); it != indicators_.end();) {
        Indicator& slot = it->second;
        if (!slot.marker || !slot.object) {
            if (slot.object) engine::Destroy(slot.object.get());
            it = indicators_.erase(it);
            continue;
        }
        if (!slot.used) slot.object->SetActive(false);
        ++it;
    }
}

void NavigationHud::OnDisable() {
    for (auto& [id, slot] : indicators_)
        if (slot.object) slot.object->SetActive(false);
}

}  // namespace kits
