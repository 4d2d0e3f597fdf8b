/*
 * Fades a black image in and out with tweens and chains the stages by delayed calls. fadeIn
 * schedules fadeOut, and fadeOut schedules the toggle that ends the sequence.
 */
#include "game/story/BlackOutFadeInOut.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace roadside {

ENGINE_REGISTER(BlackOutFadeInOut);

void BlackOutFadeInOut::Bind(engine::TypeBuilder<BlackOutFadeInOut>& t) {
    t.field("blackScreenImage", &BlackOutFadeInOut::blackScreenImage);
    t.op("fadeIn", &BlackOutFadeInOut::fadeIn);
    t.op("fadeOut", &BlackOutFadeInOut::fadeOut);
    t.op("blackScreenImageToggle", &BlackOutFadeInOut::blackScreenImageToggle);
}

void BlackOutFadeInOut::Awake() {
    Instance = this;
}

void BlackOutFadeInOut::OnEnable() {
    // prepared_ is set only once an image exists, so an enable without one leaves the setup to a
    // later enable.
    if (prepared_ || !blackScreenImage) return;
    prepared_ = true;
    blackScreenImage->gameObject().SetActive(true);
    engine::tween::Fade(*blackScreenImage, 0, 2);
    blackScreenImage->SetEnabled(false);
}

void BlackOutFadeInOut::fadeIn() {
    if (!blackScreenImage) return;
    blackScreenImage->SetEnabled(true);
    engine::tween::Fade(*blackScreenImage, 1, 2);
    // The 2.1 s delay outlasts the 2 s fade, so clearing starts after full black.
    Invoke("fadeOut", 2.1f);
}

void BlackOutFadeInOut::fadeOut() {
    if (!blackScreenImage) return;
    Invoke("blackScreenImageToggle", 2);
    engine::tween::Fade(*blackScreenImage, 0, 2);
}

void BlackOutFadeInOut::blackScreenImageToggle() {
    if (blackScreenImage) blackScreenImage->SetEnabled(!blackScreenImage->enabled());
}

}  // namespace roadside
