#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The level-selection scene: a game-mode panel and a level panel, one shown at a time, free
// mode once enough levels are open, and the ways back.
class SelectionScreensManager : public engine::Component {
  public:
    static inline engine::Ref<SelectionScreensManager> Instance;

    // Free mode opens once "UnlockedLevelsCount" reaches this.
    int levelToUnlockForFreeMode = 5;
    engine::Ref<engine::GameObject> noticeScreen;
    engine::Ref<engine::GameObject> levelSelectionPanel;
    engine::Ref<engine::GameObject> gameModePanel;

    static void Bind(engine::TypeBuilder<SelectionScreensManager>& t);

    void Awake() override;
    void Start() override;

    void showLevelSelectionPanel();
    void showGameModePanel();
    void startFreeMode();
    void NoticeOkButton();
    void startGamePlay();
    void backToMainMenu();
    void backToGarage();
};

}  // namespace roadside
