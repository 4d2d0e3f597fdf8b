#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The gameplay scene's pause screen. Pausing slows the game to the paused time scale and
// silences it; every way out of the pause puts both back.
class GamePlayButtonHandler : public engine::Component {
  public:
    engine::Ref<engine::GameObject> pauseScreen;

    static void Bind(engine::TypeBuilder<GamePlayButtonHandler>& t);

    void Awake() override;

    void PauseBtnClicked();
    void ResumeBtnClicked();
    void RestartBtnClicked();
    void BackToHomeBtnClicked();

  private:
    int totalLevels = 1;
};

}  // namespace roadside
