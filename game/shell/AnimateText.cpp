#include "game/shell/AnimateText.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(AnimateText);

void AnimateText::Bind(engine::TypeBuilder<AnimateText>& t) {
    t.field("moveSpeed", &AnimateText::moveSpeed);
    t.field("alphaValue", &AnimateText::alphaValue);
    t.op("showAnimatedText", &AnimateText::showAnimatedText);
}

void AnimateText::showAnimatedText(std::string animatedString) {
    if (!remembered_) {
        remembered_ = true;
        txt = GetComponent<engine::Text>();
        oldAlphaValue = alphaValue;
        oldPosition = transform().position();
    }
    if (engine::Text* label = txt.get()) label->SetText(std::move(animatedString));
    gameObject().SetActive(true);
    StartRoutine(Fade());
}

engine::Routine AnimateText::Fade() {
    // Each resume takes off one frame's duration, not the time since the last resume: at 60
    // frames a second the resumes come every other frame, so the text stays about two seconds.
    for (;;) {
        co_await engine::WaitForSeconds(0.02f);
        const float dt = engine::Time::deltaTime();
        if (alphaValue <= 0) continue;
        transform().Translate(engine::Vec3(0, moveSpeed * dt, 0), true);
        alphaValue -= dt;
        if (engine::Text* label = txt.get())
            label->color = engine::Color(1, 1, 1, alphaValue < 0 ? 0 : alphaValue);
        if (alphaValue < 0) {
            gameObject().SetActive(false);
            co_return;
        }
    }
}

void AnimateText::OnDisable() {
    // Only once a text has been shown is there a start to return to.
    if (!remembered_) return;
    alphaValue = oldAlphaValue;
    transform().SetPosition(oldPosition);
}

}  // namespace roadside
