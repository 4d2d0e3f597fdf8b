/*
 * Shows an icon with a caption for each navigation marker in view, and an arrow on the border of
 * the frame for those outside it. LateUpdate first measures and places the markers, writing
 * distance, visibility, position and angle into the markers themselves, then spreads those on the
 * border apart, and only then moves the indicators, which read the final positions back from the
 * markers. Indicators are kept by marker instance id and reused; HideUnused ends each pass by
 * hiding or dropping the ones no marker claimed. Screen points are pixels with y down, while the
 * indicators live in canvas units with y up.
 */
#include "kits/hudnav/NavigationHud.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"

namespace kits {

namespace {
// Used both for the caption's rectangle and for the spacing along the top and bottom border, so
// captions set side by side do not overlap.
constexpr float kCaptionWidth = 200;  // canvas units
}  // namespace

ENGINE_REGISTER(NavigationHud);

void NavigationHud::Bind(engine::TypeBuilder<NavigationHud>& t) {
    t.field("player", &NavigationHud::player);
    t.field("viewCamera", &NavigationHud::viewCamera);
    t.field("area", &NavigationHud::area);
    t.field("edgeMargin", &NavigationHud::edgeMargin);
    t.field("indicatorSize", &NavigationHud::indicatorSize);
    t.field("fontSize", &NavigationHud::fontSize);
}

// The whole screen as the frame.
NavigationHud::Placement NavigationHud::Place(const engine::Vec3& screenPoint, const engine::Vec2& screenSize,
                                              float margin) {
    return Place(screenPoint, engine::Rect(0, 0, screenSize.x, screenSize.y), margin);
}

// A point in front of the camera and inside the frame is kept as it is, even closer to the edge
// than the margin. Any other is moved along the line from the centre to the inset border. In an
// 800 by 600 frame with margin 50, a point at (1200, 700) has d (800, 400); the factors are
// 350/800 and 250/400, the smaller 0.4375 wins, and it lands at (750, 475) with an angle of about
// -27 degrees.
NavigationHud::Placement NavigationHud::Place(const engine::Vec3& screenPoint, const engine::Rect& frame,
                                              float margin) {
    Placement out;
    const engine::Vec2 p{screenPoint.x, screenPoint.y};
    // The depth is tested first because a point behind the camera can still project inside the
    // frame.
    const bool inFront = screenPoint.z > 0;
    if (inFront && p.x >= frame.xMin() && p.x <= frame.xMax() && p.y >= frame.yMin() && p.y <= frame.yMax()) {
        out.onScreen = true;
        out.position = p;
        return out;
    }
    const engine::Vec2 centre = frame.center();
    engine::Vec2 d = p - centre;
    // Behind the camera the projection comes out mirrored through the centre.
    if (!inFront) d = -d;
    if (glm::length(d) < 1e-4f) d = {0, 1};  // straight behind: point down, to the back
    // Half the frame less the margin, kept at 1 or more so that a margin wider than the frame
    // cannot turn the direction round.
    const float hw = std::max(frame.width * 0.5f - margin, 1.0f);
    const float hh = std::max(frame.height * 0.5f - margin, 1.0f);
    // The factor that would bring the point to the left or right side; an axis with almost no
    // travel gets infinity and so never limits. Both cannot be infinite, since d is at least 1e-4
    // long by now.
    const float sx = std::fabs(d.x) > 1e-6f ? hw / std::fabs(d.x) : INFINITY;
    const float sy = std::fabs(d.y) > 1e-6f ? hh / std::fabs(d.y) : INFINITY;
    out.position = centre + d * std::min(sx, sy);
    // Screen y runs down, so it is negated to make the angle counter-clockwise from the right, as
    // ArrowSector reads it.
    out.angle = glm::degrees(std::atan2(-d.y, d.x));
    return out;
}

// Moves points only along the side they lie on and leaves points that are on no side alone. The
// entries keep their index, which lets the caller copy the results back to its markers. The inset
// must be the border that Place put the points on, or they will not be recognised.
void NavigationHud::SpreadAlongEdges(std::vector<engine::Vec2>& positions, const engine::Rect& inset,
                                     const engine::Vec2& slot) {
    constexpr float kOn = 0.5f;  // pixels: on a side of the border
    // Each side's indicators by their place along it: along x for the top and bottom, y for the
    // left and right (a corner counts as left or right).
    auto spread = [&](std::vector<size_t>& side, bool alongX, float gap) {
        if (side.size() < 2) return;
        auto coord = [&](size_t i) -> float& { return alongX ? positions[i].x : positions[i].y; };
        // Sorting by place lets each indicator be compared with its neighbour alone, and keeps
        // their order along the side.
        std::sort(side.begin(), side.end(), [&](size_t a, size_t b) { return coord(a) < coord(b); });
        // With gap 40 and a far end at 100, places 50, 60 and 95 become 50, 90 and 130. The last
        // is past the end, so it goes back to 100 and the others follow to 60 and 20.
        for (size_t k = 1; k < side.size(); ++k)
            coord(side[k]) = std::max(coord(side[k]), coord(side[k - 1]) + gap);
        // Pushed past the far end: back in from there, as far as the near end allows.
        const float lo = alongX ? inset.xMin() : inset.yMin(), hi = alongX ? inset.xMax() : inset.yMax();
        if (coord(side.back()) > hi) {
            coord(side.back()) = hi;
            for (size_t k = side.size() - 1; k-- > 0;)
                coord(side[k]) = std::max(lo, std::min(coord(side[k]), coord(side[k + 1]) - gap));
        }
    };
    // The sides are told apart by an if chain, so an indicator joins one list at most and is not
    // moved twice.
    std::vector<size_t> left, right, top, bottom;
    for (size_t i = 0; i < positions.size(); ++i) {
        const engine::Vec2& p = positions[i];
        if (std::fabs(p.x - inset.xMin()) < kOn)
            left.push_back(i);
        else if (std::fabs(p.x - inset.xMax()) < kOn)
            right.push_back(i);
        else if (std::fabs(p.y - inset.yMin()) < kOn)
            top.push_back(i);
        else if (std::fabs(p.y - inset.yMax()) < kOn)
            bottom.push_back(i);
    }
    spread(left, false, slot.y);
    spread(right, false, slot.y);
    spread(top, true, slot.x);
    spread(bottom, true, slot.x);
}

// Rounds to the nearest of eight directions, 0 being right and counting counter-clockwise. -100
// degrees rounds to -2, and as the remainder of a negative number stays negative, 8 is added to
// give 6, down.
int NavigationHud::ArrowSector(float angleDegrees) {
    int sector = static_cast<int>(std::lround(angleDegrees / 45.0f)) % 8;
    return sector < 0 ? sector + 8 : sector;
}

const char* NavigationHud::ArrowGlyph(float angleDegrees) {
    // The order must match ArrowSector: right, up-right, up, up-left, left, down-left, down,
    // down-right.
    static const char* const arrows[8] = {"\u2192", "\u2197", "\u2191", "\u2196",
                                          "\u2190", "\u2199", "\u2193", "\u2198"};
    return arrows[ArrowSector(angleDegrees)];
}

// Returns the marker's indicator, building icon and caption when there is none or the icon has
// been destroyed. The reference points into indicators_ and stays good until that entry is erased,
// which happens in HideUnused, after LateUpdate is done with it.
NavigationHud::Indicator& NavigationHud::IndicatorFor(NavigationMarker& marker) {
    Indicator& slot = indicators_[marker.InstanceId()];
    if (slot.object) return slot;
    // Starts from a blank slot, so nothing remembered about an earlier caption makes Place skip
    // writing the new one.
    slot = Indicator{};
    slot.marker = &marker;

    engine::World& w = world();
    engine::GameObject* icon = w.CreateGameObject("Marker " + marker.gameObject().name, &transform());
    auto* rect = icon->AddComponent<engine::RectTransform>();
    // Anchored to the bottom-left corner, the point from which Place measures anchoredPosition.
    rect->SetAnchors({0, 0}, {0, 0});
    rect->sizeDelta = indicatorSize;
    auto* image = icon->AddComponent<engine::Image>();
    image->raycastTarget = false;  // markers never stop a touch meant for the controls below

    engine::GameObject* caption = w.CreateGameObject("Caption", &icon->transform());
    auto* crect = caption->AddComponent<engine::RectTransform>();
    // Hangs from the middle of the icon's bottom edge, its own top edge 2 units below, so it
    // follows the icon without being placed separately.
    crect->SetAnchors({0.5f, 0}, {0.5f, 0});
    crect->pivot = {0.5f, 1};
    crect->anchoredPosition = {0, -2};
    crect->sizeDelta = {kCaptionWidth, static_cast<float>(fontSize) + 8};
    auto* text = caption->AddComponent<engine::Text>();
    text->raycastTarget = false;
    text->fontSize = fontSize;
    text->alignment = engine::Text::TextAnchor::UpperCenter;

    slot.object = icon;
    slot.rect = rect;
    slot.caption = crect;
    slot.image = image;
    slot.text = text;
    return slot;
}

// Copies a marker's result onto its indicator. The marker's screenPosition has to be final, after
// any spreading, by the time this runs.
void NavigationHud::Place(Indicator& slot, NavigationMarker& marker, const engine::Rect& frame) {
    // Indicators are laid out from this object's bottom-left corner, in its canvas units.
    const engine::Rect own = engine::RectTransform::ScreenRectOf(gameObject());
    engine::Vec2 scale = engine::RectTransform::PixelScaleOf(gameObject());
    // The scale divides below, so a zero or negative one is replaced by 1.
    if (scale.x <= 0) scale.x = 1;
    if (scale.y <= 0) scale.y = 1;
    if (engine::RectTransform* rect = slot.rect.get()) {
        // From pixels with y down to canvas units with y up. For an object covering 1600 by 1200
        // pixels at scale 2, a marker at (1500, 300) goes to (750, 450).
        rect->anchoredPosition = {(marker.screenPosition.x - own.x) / scale.x,
                                  (own.yMax() - marker.screenPosition.y) / scale.y};
        rect->sizeDelta = indicatorSize;
    }
    // The caption is wider than its icon: near a side of the frame it slides inwards, so that
    // it stays inside the frame whole.
    if (engine::RectTransform* crect = slot.caption.get()) {
        // Worked out in pixels, then turned back into canvas units. With a half width of 100 and a
        // frame ending at 800, a marker at 750 would reach 850, so the caption shifts by -50. If
        // the frame is narrower than the caption and both tests hold, the second one decides.
        const float half = crect->sizeDelta.x * 0.5f * scale.x;
        float shift = 0;
        if (marker.screenPosition.x - half < frame.xMin())
            shift = frame.xMin() - (marker.screenPosition.x - half);
        if (marker.screenPosition.x + half > frame.xMax())
            shift = frame.xMax() - (marker.screenPosition.x + half);
        crect->anchoredPosition = {shift / scale.x, -2};
    }
    if (engine::Image* image = slot.image.get()) {
        image->sprite = marker.icon;
        image->color = marker.color;
    }
    engine::Text* text = slot.text.get();
    if (!text) return;
    // The distance is compared in whole metres, so going from 12.9 to 12.1 does not count as a
    // change.
    const long long metres = static_cast<long long>(std::trunc(marker.distance));
    const int sector = ArrowSector(marker.arrowAngle);
    // The caption is built again only when something it depends on has changed. Metres matter only
    // while the distance is shown, and the arrow's sector only while the marker is off screen.
    // Anything new that affects the text must be compared and stored here as well, or the caption
    // goes stale.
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
    // Distances are measured from the player, or from the camera if there is none. Without a
    // camera the distance is still updated, but no marker is shown.
    engine::Camera* cam = viewCamera ? viewCamera.get() : engine::Camera::MainIn(world());
    engine::Vec3 from{0, 0, 0};
    if (player)
        from = player->position();
    else if (cam)
        from = cam->transform().position();
    const engine::Vec2 screen{static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height())};
    const engine::Rect frame = area ? engine::RectTransform::ScreenRectOf(area->gameObject())
                                    : engine::Rect(0, 0, screen.x, screen.y);

    std::vector<NavigationMarker*> shown, atEdge;
    for (NavigationMarker* marker : NavigationMarker::Active()) {
        if (&marker->gameObject().world() != &world()) continue;
        marker->distance = glm::distance(from, marker->TrackedPoint());
        // Cleared before the tests below, so a marker that drops out at one of them counts as not
        // visible. Its position and angle then keep their last values.
        marker->visible = false;
        // A hideWithin of zero or less turns off hiding by nearness.
        if (!cam || (marker->hideWithin > 0 && marker->distance <= marker->hideWithin)) continue;
        const Placement p = Place(cam->WorldToScreenPoint(marker->TrackedPoint(), screen), frame, edgeMargin);
        if (!p.onScreen && !marker->showOffScreen) continue;
        marker->visible = true;
        marker->onScreen = p.onScreen;
        marker->screenPosition = p.position;
        marker->arrowAngle = p.angle;
        shown.push_back(marker);
        if (!p.onScreen) atEdge.push_back(marker);
    }
    // Two objects in about the same direction would stack their arrows and captions.
    if (atEdge.size() > 1) {
        engine::Vec2 scale = engine::RectTransform::PixelScaleOf(gameObject());
        if (scale.x <= 0) scale.x = 1;
        if (scale.y <= 0) scale.y = 1;
        // Room for one indicator in pixels. The height is the icon, the caption's fontSize + 8,
        // and the 2 units between them, hence the 10.
        const engine::Vec2 slotSize{kCaptionWidth * scale.x,
                                    (indicatorSize.y + static_cast<float>(fontSize) + 10) * scale.y};
        // The same border Place uses: an 800 by 600 frame with margin 50 gives x from 50 to 750.
        const engine::Rect inset(frame.x + edgeMargin, frame.y + edgeMargin,
                                 std::max(frame.width - 2 * edgeMargin, 2.0f),
                                 std::max(frame.height - 2 * edgeMargin, 2.0f));
        std::vector<engine::Vec2> at;
        for (NavigationMarker* m : atEdge) at.push_back(m->screenPosition);
        SpreadAlongEdges(at, inset, slotSize);
        for (size_t i = 0; i < atEdge.size(); ++i) atEdge[i]->screenPosition = at[i];
    }
    // Flags are cleared for all entries, then set for the shown markers, so HideUnused can tell
    // which ones were left over.
    for (auto& [id, slot] : indicators_) slot.used = false;
    for (NavigationMarker* marker : shown) {
        Indicator& slot = IndicatorFor(*marker);
        slot.object->SetActive(true);
        Place(slot, *marker, frame);
        slot.used = true;
    }
    HideUnused();
}

// Drops an entry when its marker or icon is gone, destroying an icon left without its marker. An
// indicator that is merely unused is hidden and kept for the marker's return.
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

// Once disabled, LateUpdate no longer runs to hide the icons, so they are switched off here. They
// stay in the map, and the next LateUpdate turns on those it needs.
void NavigationHud::OnDisable() {
    for (auto& [id, slot] : indicators_)
        if (slot.object) slot.object->SetActive(false);
}

}  // namespace kits
