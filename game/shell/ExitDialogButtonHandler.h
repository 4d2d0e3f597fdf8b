#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace roadside {

// The exit dialog's two buttons: in the main menu "yes" quits the game, anywhere else it goes
// back to the main menu.
class ExitDialogButtonHandler : public engine::Component {
  public:
    enum class ExitDialogScene { MainMenu = 0, OtherScene = 1 };

    engine::Ref<engine::Text> mainText;
    ExitDialogScene exitDialogScene = ExitDialogScene::MainMenu;

    static void Bind(engine::TypeBuilder<ExitDialogButtonHandler>& t);

    void Start() override;

    // Takes the scene the dialog was opened in and words the question for it at once, so the
    // dialog never shows the other question for a frame.
    void SetScene(ExitDialogScene scene);

    void ExitNoPressed();
    void ExitYesPressed();
};

}  // namespace roadside
