/*
 * Sends one key press to the resume or pause handler that fits the current screen. The open
 * screens are checked before the time scale, because a pause that holds the game would otherwise
 * stop its own key from closing it.
 */
#include "game/gameplay/PauseToggle.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/time/Time.h"
#include "game/gameplay/UIManager.h"
#include "game/shell/GamePlayButtonHandler.h"
#include "game/shell/GameSettings.h"

namespace roadside {

ENGINE_REGISTER(PauseToggle);

void PauseToggle::Bind(engine::TypeBuilder<PauseToggle>& t) {
    t.field("key", &PauseToggle::key);
    t.field("framework", &PauseToggle::framework);
    t.op("Toggle", &PauseToggle::Toggle);
}

void PauseToggle::Update() {
    const engine::Key k = engine::KeyFromName(key);
    // A name that maps to no key leaves the shortcut off.
    if (k != engine::Key::None && world().input().KeyWentDown(k)) Toggle();
}

void PauseToggle::Toggle() {
    UIManager* hud = UIManager::instance.get();
    if (hud && hud->PausePannel && hud->PausePannel->activeInHierarchy()) {
        hud->OnResumeBtnClick();
        return;
    }
    // Reached only when the HUD's panel is not showing, so one press never closes both screens.
    if (GamePlayButtonHandler* menu = framework.get();
        menu && menu->pauseScreen && menu->pauseScreen->activeInHierarchy()) {
        menu->ResumeBtnClicked();
        return;
    }
    // Something else holds the game (a notice, a dialog, the objective): that screen answers.
    if (engine::Time::timeScale() < GameSettings::getResumedTimeScale()) return;
    if (hud) hud->OnPauseBtnClick();
}

}  // namespace roadside
