#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class TypeBuilder;
class GameObject;
class Text;

// Tells the player, over whatever scene is playing, that progress is not reaching the disk
// (a read-only store, a full disk), and keeps retrying the unsaved writes until they go
// through. Lives in the persistent scene, built from its prefab at start; `panel` is
// inactive until the store reports a failure it has not shown yet, and goes when the player
// presses its button (`Close`).
class SaveNotice final : public Component {
  public:
    Ref<GameObject> panel;
    Ref<Text> message;
    // Shown with the store's reason after it.
    std::string notSavedText = "Your progress cannot be saved.";
    std::string savedAgainText = "Saving works again: your progress is safe.";
    // Real seconds between retries of the unsaved writes.
    float retrySeconds = 2;

    static void Bind(TypeBuilder<SaveNotice>& t);

    void Update() override;
    void Close();

  private:
    int shownProblem_ = 0;
    float sinceRetry_ = 0;
    bool problemOnScreen_ = false;
};

}  // namespace engine
