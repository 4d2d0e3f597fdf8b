/*
 * Words the exit question for the scene the dialog was opened in and carries out the answer. The
 * stored scene value drives both the wording and what "yes" does. "No" and the way back to the
 * main menu both return the game to its resumed time scale, which GameBackHandler lowered when it
 * opened the dialog.
 */
#include "game/shell/ExitDialogButtonHandler.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/shell/GameBackHandler.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SceneFlow.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(ExitDialogButtonHandler);
ENGINE_ENUM_NAMES(ExitDialogButtonHandler::ExitDialogScene,
                  {"MainMenu", ExitDialogButtonHandler::ExitDialogScene::MainMenu},
                  {"OtherScene", ExitDialogButtonHandler::ExitDialogScene::OtherScene});

void ExitDialogButtonHandler::Bind(engine::TypeBuilder<ExitDialogButtonHandler>& t) {
    t.field("mainText", &ExitDialogButtonHandler::mainText).required();
    t.field("exitDialogScene", &ExitDialogButtonHandler::exitDialogScene);
    t.op("ExitNoPressed", &ExitDialogButtonHandler::ExitNoPressed);
    t.op("ExitYesPressed", &ExitDialogButtonHandler::ExitYesPressed);
}

void ExitDialogButtonHandler::Start() {
    // SetScene overwrites the field, so a scene chosen before Start runs is kept here; otherwise
    // the authored value applies.
    SetScene(exitDialogScene);
}

void ExitDialogButtonHandler::SetScene(ExitDialogScene scene) {
    // Stored before the text check, so "yes" still acts on the right scene when there is no text
    // to fill.
    exitDialogScene = scene;
    if (!mainText) return;
    mainText->SetText(exitDialogScene == ExitDialogScene::MainMenu
                          ? "Are You Sure You Want To Exit?"
                          : "Are You Sure You Want To Move To Main Menu?");
}

void ExitDialogButtonHandler::ExitNoPressed() {
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
    engine::Destroy(&gameObject());
    SoundManager::Click();
    // GameBackHandler skips its check for another screen holding the game while this flag is true.
    // Left set, it would let the back key open a dialog over a pause menu.
    if (GameBackHandler* back = GameBackHandler::Instance.get()) back->isDialogOpen = false;
}

void ExitDialogButtonHandler::ExitYesPressed() {
    SoundManager::Click();
    if (exitDialogScene == ExitDialogScene::OtherScene) {
        // The time scale is engine-wide and not tied to this dialog, so it has to be put back
        // before moving on.
        engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
        SceneFlow::GoThroughLoading(PrefsConstants::MAIN_MENU_SCENE_NAME());
        return;
    }
    engine::Log::Info("Quitting Application");
    world().platform().Quit();
}

}  // namespace roadside
