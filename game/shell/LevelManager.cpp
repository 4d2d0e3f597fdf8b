/*
 * Chooses one of two button layouts, lists its level buttons, and stores how many levels there
 * are, a count the result screen uses to bound its next-level step. Start fills the list before it
 * applies the locks; until then manageUiLock has nothing to loop over. Pressing a button stores
 * the chosen index and hands over to SelectionScreensManager.
 */
#include "game/shell/LevelManager.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Button.h"
#include "game/shell/HelperFunctions.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SelectionScreensManager.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(LevelManager);
ENGINE_ENUM_NAMES(LevelManager::LevelSelectionType,
                  {"SimpleButtons", LevelManager::LevelSelectionType::SimpleButtons},
                  {"ScrollViewButtons", LevelManager::LevelSelectionType::ScrollViewButtons});

void LevelManager::Bind(engine::TypeBuilder<LevelManager>& t) {
    t.field("levelSelectionType", &LevelManager::levelSelectionType);
    t.field("simpleButtonsParent", &LevelManager::simpleButtonsParent);
    t.field("scrollViewButtonsParent", &LevelManager::scrollViewButtonsParent);
    t.field("scrollView", &LevelManager::scrollView);
    t.op("selectLevel", &LevelManager::selectLevel);
    t.op("manageUiLock", &LevelManager::manageUiLock);
}

void LevelManager::Awake() {
    Instance = this;
}

void LevelManager::Start() {
    engine::GameObject* parent = nullptr;
    // Both branches tolerate missing references. If the chosen parent is null, the list stays
    // empty and a level count of 0 is stored.
    if (levelSelectionType == LevelSelectionType::SimpleButtons) {
        parent = simpleButtonsParent.get();
        if (parent) parent->SetActive(true);
        if (scrollView) scrollView->SetActive(false);
    } else {
        parent = scrollViewButtonsParent.get();
        if (scrollView) scrollView->SetActive(true);
        if (simpleButtonsParent) simpleButtonsParent->SetActive(false);
    }
    levelsArray.clear();
    // Active buttons are packed to the front, so an index is not always the child's position. With
    // children A, hidden B and C, the slots are A, C and null: C becomes level 1 and the stored
    // count is 3.
    for (engine::GameObject* button : HelperFunctions::GetAllChildObjects(parent, false))
        levelsArray.emplace_back(button);
    // Every slot counts, a hidden button's empty one too: the levels are the parent's children.
    world().store().SetInt(PrefsConstants::TOTAL_LEVELS, static_cast<int>(levelsArray.size()));
    manageUiLock();
}

void LevelManager::manageUiLock() {
    int unlocked = world().store().GetInt(PrefsConstants::UNLOCKED_LEVELS_COUNT, 0);
    for (size_t k = 0; k < levelsArray.size(); ++k) {
        engine::GameObject* button = levelsArray[k].get();
        if (!button) continue;
        // The stored value acts as the highest open index: 0 opens level 0 alone, and 2 opens
        // levels 0, 1 and 2.
        bool locked = unlocked < static_cast<int>(k);
        if (auto* control = button->GetComponent<engine::Button>()) control->interactable = !locked;
        // The second child is shown exactly while the level is locked. The count check guards
        // GetChild(1), so a button with fewer children only has its interactable flag changed.
        if (button->transform().childCount() > 1)
            button->transform().GetChild(1)->gameObject().SetActive(locked);
    }
}

void LevelManager::selectLevel(int selectedLevel) {
    // Stored before startGamePlay so the choice is already in place when play begins. Without a
    // SelectionScreensManager the choice is kept but nothing starts.
    world().store().SetInt(PrefsConstants::SELECTED_LEVEL, selectedLevel);
    SoundManager::Click();
    if (SelectionScreensManager* screens = SelectionScreensManager::Instance.get()) screens->startGamePlay();
}

}  // namespace roadside
