#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The result scene: shows the complete or the failed screen for the level that just ended,
// feeds the rate-us count, plays the result sound and offers next level, restart and home.
class GameCompleteButtonHandler : public engine::Component {
  public:
    engine::Ref<engine::GameObject> levelCompleteScreen;
    engine::Ref<engine::GameObject> levelFailedScreen;

    static void Bind(engine::TypeBuilder<GameCompleteButtonHandler>& t);

    void Awake() override;
    void OnEnable() override;

    void NextLevelBtnClicked();
    void RestartBtnClicked();
    void BackToHomeBtnClicked();

  private:
    int totalLevels = 10;
    bool shown_ = false;
};

}  // namespace roadside
