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
    // Fades by the game time that has passed since the last step, so the text takes a second of
    // game time to go at any frame rate and slows exactly with the time scale.
    double last = world().time().gameTime();
    for (;;) {
        co_await engine::WaitForSeconds(0.02f);
        double now = world().time().gameTime();
        float dt = static_cast<float>(now - last);
        last = now;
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
