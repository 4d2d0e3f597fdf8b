#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The back key (Escape on the desktop) opens the exit dialog, holding the game at the paused
// time scale, and closes it again.
class GameBackHandler : public engine::Component {
  public:
    static inline engine::Ref<GameBackHandler> Instance;

    engine::Ref<engine::GameObject> exitDialogTemplate;
    bool isDialogOpen = false;

    static void Bind(engine::TypeBuilder<GameBackHandler>& t);

    void Awake() override;
    void Update() override;

    void showBackDialog();
    engine::GameObject* openDialog() const { return exitDialog.get(); }

  private:
    engine::Ref<engine::GameObject> exitDialog;
};

}  // namespace roadside
