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
    // Whether the key stands back while another screen holds the game below full speed (a
    // pause menu, a notice). Off in a scene that opens held, such as the result scene, which
    // starts at the paused time scale the finished level left behind.
    bool yieldToOtherPauses = true;

    static void Bind(engine::TypeBuilder<GameBackHandler>& t);

    void Awake() override;
    void Update() override;

    void showBackDialog();
    engine::GameObject* openDialog() const { return exitDialog.get(); }

  private:
    engine::Ref<engine::GameObject> exitDialog;
};

}  // namespace roadside
