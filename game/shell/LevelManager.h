#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The level buttons of the selection screen and their locks: button k selects level k and is
// open while k is at most "UnlockedLevelsCount". A button's second child is its lock icon.
class LevelManager : public engine::Component {
  public:
    enum class LevelSelectionType { SimpleButtons = 0, ScrollViewButtons = 1 };

    static inline engine::Ref<LevelManager> Instance;

    LevelSelectionType levelSelectionType = LevelSelectionType::SimpleButtons;
    engine::Ref<engine::GameObject> simpleButtonsParent;
    engine::Ref<engine::GameObject> scrollViewButtonsParent;
    engine::Ref<engine::GameObject> scrollView;

    static void Bind(engine::TypeBuilder<LevelManager>& t);

    void Awake() override;
    void Start() override;

    void selectLevel(int selectedLevel);
    void manageUiLock();

    // The level buttons in child order; null slots stand for hidden buttons.
    const std::vector<engine::Ref<engine::GameObject>>& levels() const { return levelsArray; }

  private:
    std::vector<engine::Ref<engine::GameObject>> levelsArray;
};

}  // namespace roadside
