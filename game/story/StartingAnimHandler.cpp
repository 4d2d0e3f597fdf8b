#include "game/story/StartingAnimHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "game/gameplay/UIToggleHandler.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SoundManager.h"
#include "game/story/BlackOutFadeInOut.h"
#include "game/story/CameraPositionController.h"

namespace roadside {

ENGINE_REGISTER(StartingAnimHandler);

void StartingAnimHandler::Bind(engine::TypeBuilder<StartingAnimHandler>& t) {
    t.field("isToShowAnim", &StartingAnimHandler::isToShowAnim);
    t.field("startingAnimation", &StartingAnimHandler::startingAnimation);
    t.field("skipBtn", &StartingAnimHandler::skipBtn);
    t.field("onCompleteAnim", &StartingAnimHandler::onCompleteAnim);
    t.op("skipBtnPressed", &StartingAnimHandler::skipBtnPressed);
    t.op("onAnimComplete", &StartingAnimHandler::onAnimComplete);
}

std::string StartingAnimHandler::SeenKey() {
    return PrefsConstants::FIRST_TIME_USE + STARTING_ANIM;
}

void StartingAnimHandler::OnEnable() {
    if (begun_) return;
    begun_ = true;
    if (!isToShowAnim) return;
    playing_ = true;
    if (startingAnimation) startingAnimation->SetActive(true);
    if (skipBtn) skipBtn->SetActive(world().store().GetInt(SeenKey()) == 1);
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
}

void StartingAnimHandler::skipBtnPressed() {
    // A second press during the fade would fade again and end the intro twice.
    if (!playing_ || skipping_) return;
    skipping_ = true;
    if (BlackOutFadeInOut::Instance) BlackOutFadeInOut::Instance->fadeIn();
    SoundManager::Click();
    StartRoutine(SkipAfterFade());
}

engine::Routine StartingAnimHandler::SkipAfterFade() {
    co_await engine::WaitForSeconds(2);
    onAnimComplete();
}

void StartingAnimHandler::onAnimComplete() {
    // The intro's own end and a skip can both arrive; the completion list runs once.
    if (!playing_) return;
    playing_ = false;
    onCompleteAnim.Invoke();
    if (startingAnimation) startingAnimation->SetActive(false);
    if (skipBtn) skipBtn->SetActive(false);
    world().store().SetInt(SeenKey(), 1);
    if (CameraPositionController::Instance) CameraPositionController::Instance->turnOffCamera();
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->enableUI();
}

}  // namespace roadside
