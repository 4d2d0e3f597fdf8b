/*
 * Builds the dial's scale as child UI objects when the component awakes. Each mark yields a long
 * tick and a label, then a loop lays short ticks over the whole sweep, including angles that
 * already have a long one. Ticks are placed by rotating a bar about the dial's centre, labels by
 * computing a position, so the numbers are not tilted.
 */
#include "game/fuel/GaugeDial.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(GaugeDial);

void GaugeDial::Bind(engine::TypeBuilder<GaugeDial>& t) {
    t.field("marks", &GaugeDial::marks);
    t.field("fromAngle", &GaugeDial::fromAngle);
    t.field("toAngle", &GaugeDial::toAngle);
    t.field("minorStep", &GaugeDial::minorStep);
    t.field("tickRadius", &GaugeDial::tickRadius);
    t.field("majorLength", &GaugeDial::majorLength);
    t.field("minorLength", &GaugeDial::minorLength);
    t.field("labelRadius", &GaugeDial::labelRadius);
    t.field("fontSize", &GaugeDial::fontSize);
    t.field("tickColor", &GaugeDial::tickColor);
    t.field("labelColor", &GaugeDial::labelColor);
}

void GaugeDial::Awake() {
    // The sizes and marks are read once; changing the fields afterwards does not redraw the scale.
    if (built_) return;
    built_ = true;
    for (const GaugeMark& m : marks) {
        AddTick(m.angle, majorLength, 4);
        AddLabel(m);
    }
    // A step of zero would never advance the loop below.
    if (minorStep > 0) {
        const float dir = toAngle < fromAngle ? -1.0f : 1.0f;
        const float span = std::fabs(toAngle - fromAngle);
        // The small margin keeps the end tick when rounding pushes d slightly past span. From 53
        // to -95 in steps of 10, span is 148 and d runs 0 to 140: 15 ticks, the last at -87.
        for (float d = 0; d <= span + 1e-3f; d += minorStep) AddTick(fromAngle + dir * d, minorLength, 2);
    }
}

void GaugeDial::AddTick(float angle, float length, float width) {
    // A thin bar standing on the dial's centre with its pivot there, lifted out to the rim; the
    // renderer turns it about that pivot like the needles.
    engine::GameObject* tick = world().CreateGameObject("Tick", &transform());
    auto* rt = tick->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.5f, 0.5f);
    rt->sizeDelta = engine::Vec2(width, length);
    // The pivot is in units of the bar's own length, so length must not be zero. For radius 100
    // and length 16 it is -84 / 16 = -5.25, which puts the bar between 84 and 100 units from the
    // centre.
    rt->pivot = engine::Vec2(0.5f, -(tickRadius - length) / length);
    rt->anchoredPosition = engine::Vec2(0, 0);
    auto* img = tick->AddComponent<engine::Image>();
    img->color = tickColor;
    img->raycastTarget = false;
    tick->transform().SetLocalEulerAngles(engine::Vec3(0, 0, angle));
    ++ticks_;
}

void GaugeDial::AddLabel(const GaugeMark& mark) {
    constexpr float kDegToRad = 3.14159265358979f / 180.0f;
    const float a = mark.angle * kDegToRad;
    engine::GameObject* label = world().CreateGameObject("Mark " + mark.label, &transform());
    auto* rt = label->AddComponent<engine::RectTransform>();
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.5f, 0.5f);
    rt->sizeDelta = engine::Vec2(static_cast<float>(fontSize) * 2.2f, static_cast<float>(fontSize) * 1.3f);
    // 0 degrees is straight up; counter-clockwise is positive.
    rt->anchoredPosition = engine::Vec2(-std::sin(a) * labelRadius, std::cos(a) * labelRadius);
    auto* text = label->AddComponent<engine::Text>();
    text->SetText(mark.label);
    text->fontSize = fontSize;
    text->alignment = engine::Text::TextAnchor::MiddleCenter;
    text->fontStyle = engine::Text::FontStyle::Bold;
    text->color = labelColor;
    text->raycastTarget = false;
}

}  // namespace roadside
