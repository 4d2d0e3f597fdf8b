/*
 * Switches the on-screen controls off and on as a group. disableUI and enableUI handle the object
 * list and the mini-map, and both reach SetJoyStick, which toggles the joystick's images and the
 * look pads while the joystick object itself stays as it is. The image list is shared state:
 * whichever of Start and SetJoyStick runs first fills it, and later calls reuse it.
 */
#include "game/gameplay/UIToggleHandler.h"

#include "engine/ui/Image.h"
#include "kits/touch/TouchLookPad.h"

namespace roadside {

ENGINE_REGISTER(UIToggleHandler);

void UIToggleHandler::Bind(engine::TypeBuilder<UIToggleHandler>& t) {
    t.field("joyStick", &UIToggleHandler::joyStick).required();
    t.field("miniMap", &UIToggleHandler::miniMap).required();
    t.field("objectsToDisable", &UIToggleHandler::objectsToDisable);
    t.field("touchCanvas", &UIToggleHandler::touchCanvas).required();
    t.field("joyStickImages", &UIToggleHandler::joyStickImages);

    t.op("disableUI", &UIToggleHandler::disableUI);
    t.op("enableUI", &UIToggleHandler::enableUI);
    t.op("disableJoyStick", &UIToggleHandler::disableJoyStick);
    t.op("enableJoyStick", &UIToggleHandler::enableJoyStick);
}

void UIToggleHandler::Awake() {
    Instance = this;
}

void UIToggleHandler::Start() {
    FillJoyStickImages();
}

void UIToggleHandler::FillJoyStickImages() {
    // A list that already has entries is kept, so images put under the joystick after the first
    // fill are not switched.
    if (!joyStickImages.empty()) return;
    for (engine::Image* img : joyStick->GetComponentsInChildren<engine::Image>(true))
        joyStickImages.emplace_back(img);
}

void UIToggleHandler::disableUI() {
    for (auto& go : objectsToDisable)
        if (go) go->SetActive(false);
    disableJoyStick();
    miniMap->SetActive(false);
    touchCanvas->SetActive(false);
}

void UIToggleHandler::enableUI() {
    miniMap->SetActive(true);
    // No earlier state is remembered: a listed object that was already inactive before disableUI
    // is switched on here as well.
    for (auto& go : objectsToDisable)
        if (go) go->SetActive(true);
    enableJoyStick();
}

void UIToggleHandler::disableJoyStick() {
    SetJoyStick(false);
}

void UIToggleHandler::enableJoyStick() {
    SetJoyStick(true);
}

void UIToggleHandler::SetJoyStick(bool on) {
    // May run before Start (a cut-scene on the first frame), so the cache fills on demand.
    FillJoyStickImages();
    for (auto& img : joyStickImages)
        if (img) img->SetEnabled(on);
    // The pads stay put under an inactive canvas, so they are looked for there too.
    for (kits::TouchLookPad* pad : touchCanvas->GetComponentsInChildren<kits::TouchLookPad>(true))
        pad->SetEnabled(on);
}

}  // namespace roadside
