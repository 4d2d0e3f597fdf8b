#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace roadside {

// The generic level HUD: the help dialog with the level's instruction texts, a group of
// objects switched together, and the two progress fills of the car wash.
class UIHandler : public engine::Component {
  public:
    // Taken at creation only when no live handler is registered.
    static inline engine::Ref<UIHandler> Instance;

    engine::Ref<engine::GameObject> HelpDialog;
    engine::Ref<engine::Text> HelpText;
    // Car-wash progress; its parent object is the wash progress widget.
    engine::Ref<engine::Image> ProcessFill;
    // Its fill amount (0..1) is the wash progress the car wash tests.
    engine::Ref<engine::Image> ProcessFill2;
    engine::Ref<engine::GameObject> CompleteBtn;
    std::vector<engine::Ref<engine::GameObject>> ToggleObjects;
    int helpIndex = 0;
    bool controlToggle = true;

    static void Bind(engine::TypeBuilder<UIHandler>& t);

    void Awake() override;

    void ToggleUI(bool toggle);
    void ToggleControls(bool toggle);
    void ShowHelp(int index);
    void ShowHelpDialog();
    void FillBar();

    // Buttons of the level HUD may be bound to these; they do nothing.
    void ShowObjective() {}
    void Pause() {}
    void Resume() {}
    void Replay() {}
    void Home() {}
    void Next() {}
    void LoadScene() {}
};

}  // namespace roadside
