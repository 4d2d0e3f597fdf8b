#include "game/shell/GameBackHandler.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "game/shell/ExitDialogButtonHandler.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SceneFlow.h"

namespace roadside {

ENGINE_REGISTER(GameBackHandler);

void GameBackHandler::Bind(engine::TypeBuilder<GameBackHandler>& t) {
    t.field("exitDialogTemplate", &GameBackHandler::exitDialogTemplate).required();
    t.field("isDialogOpen", &GameBackHandler::isDialogOpen);
    t.field("yieldToOtherPauses", &GameBackHandler::yieldToOtherPauses);
    t.op("showBackDialog", &GameBackHandler::showBackDialog);
}

void GameBackHandler::Awake() {
    Instance = this;
}

void GameBackHandler::Update() {
    if (world().input().BackWentDown()) showBackDialog();
}

void GameBackHandler::showBackDialog() {
    // A dialog that went away some other way counts as closed: the key then opens a new one
    // instead of closing nothing.
    if (isDialogOpen && exitDialog) {
        engine::Destroy(exitDialog.get());
        exitDialog.Reset();
        isDialogOpen = false;
        engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
        return;
    }
    if (!exitDialogTemplate) return;
    // While another screen holds the game (a pause menu, a notice), that screen owns the way
    // back; a dialog over it would put the game back to full speed behind it when it closes.
    // A hold left by our own vanished dialog is ours, so the key still answers then.
    if (yieldToOtherPauses && !isDialogOpen &&
        engine::Time::timeScale() < GameSettings::getResumedTimeScale())
        return;
    isDialogOpen = true;
    exitDialog = engine::Instantiate(*exitDialogTemplate);
    if (auto* buttons = exitDialog->GetComponentInChildren<ExitDialogButtonHandler>(true))
        buttons->SetScene(SceneFlow::ActiveSceneName() == GameSettings::getMainMenuSceneName()
                              ? ExitDialogButtonHandler::ExitDialogScene::MainMenu
                              : ExitDialogButtonHandler::ExitDialogScene::OtherScene);
    engine::Time::setTimeScale(GameSettings::getPausedTimeScale());
}

}  // namespace roadside
