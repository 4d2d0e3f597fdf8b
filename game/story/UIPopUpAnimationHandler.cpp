/*
 * Pulses the object's local scale a little each frame, with limitReached as the direction flag
 * that carries over between frames.
 */
#include "game/story/UIPopUpAnimationHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace roadside {

ENGINE_REGISTER(UIPopUpAnimationHandler);

void UIPopUpAnimationHandler::Bind(engine::TypeBuilder<UIPopUpAnimationHandler>& t) {
    t.field("originalSize", &UIPopUpAnimationHandler::originalSize);
    t.field("limitOfScale", &UIPopUpAnimationHandler::limitOfScale);
    t.field("speedOfScalling", &UIPopUpAnimationHandler::speedOfScalling);
    t.field("currentTransform", &UIPopUpAnimationHandler::currentTransform);
    t.field("limitReached", &UIPopUpAnimationHandler::limitReached);
    t.field("isStartMoving", &UIPopUpAnimationHandler::isStartMoving);
    t.op("startMoving", &UIPopUpAnimationHandler::startMoving);
    t.op("stopMoving", &UIPopUpAnimationHandler::stopMoving);
}

void UIPopUpAnimationHandler::OnEnable() {
    FetchRect();
}

void UIPopUpAnimationHandler::FetchRect() {
    // Looks the component up only while the field is empty, so a value already set is kept.
    if (!originalSize) originalSize = GetComponent<engine::RectTransform>();
}

void UIPopUpAnimationHandler::Update() {
    if (!isStartMoving) return;
    const float step = speedOfScalling * engine::Time::deltaTime();
    engine::Vec3 s = transform().localScale();
    if (!limitReached) {
        s += engine::Vec3(step);
        // Only x is tested, as all axes move by the same step. The test follows the step, so the
        // scale can pass the limit by part of a step: with speed 1.1 and 0.02 s frames it goes 1,
        // 1.022, ... 1.088, 1.11, then turns.
        if (s.x >= limitOfScale) limitReached = true;
    } else {
        s -= engine::Vec3(step);
        if (s.x <= 1) limitReached = false;
    }
    transform().SetLocalScale(s);
}

void UIPopUpAnimationHandler::startMoving() {
    isStartMoving = true;
}

void UIPopUpAnimationHandler::stopMoving() {
    FetchRect();
    isStartMoving = false;
    transform().SetLocalScale(engine::Vec3(1, 1, 1));
}

}  // namespace roadside
