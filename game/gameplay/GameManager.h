#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/gameplay/LevelCompleteStatus.h"

namespace roadside {

// The level controller of the gameplay scene. At start it activates the vehicle chosen in the
// garage (and only that one) and, if the scene asks for it, holds the game paused behind the
// objective screen. It ends a level either way: completed (next level unlocked, coin reward,
// completion dialog) or failed (failure dialog); both move on to the result scene after a
// real-time delay, so the paused time scale does not stretch it.
class GameManager : public engine::Component {
  public:
    // The manager of the current gameplay scene; the last one created wins.
    static inline engine::Ref<GameManager> Instance;
    // Outcome of the most recent completion or failure, read by the result scene. Outlives
    // the gameplay scene.
    static inline LevelCompleteStatus levelCompleteStatus = LevelCompleteStatus::Successful;
    // Lets `isToPlaySpecificLevel` force the level. Only development tools switch it on; a
    // shipped game never does, so the override has no effect there.
    static inline bool developmentOverrides = false;

    int currentLevelNo = 0;
    // The selectable vehicles, in the order whose index the garage stores.
    std::vector<engine::Ref<engine::GameObject>> playersArray;
    engine::Ref<engine::GameObject> gameCompleteDialog;
    engine::Ref<engine::GameObject> gameFailedDialog;
    // Real-time seconds between showing a result dialog and loading the result scene.
    float screenTraversalTime = 2.0f;
    bool showObjectiveScreen = false;
    engine::Ref<engine::GameObject> objectiveScreen;
    int coinsReward = 1000;
    // Hidden and shown by the objective camera.
    engine::Ref<engine::GameObject> mainCamera;
    bool isToPlaySpecificLevel = false;
    int levelNo = 0;

    static void Bind(engine::TypeBuilder<GameManager>& t);

    void Awake() override;
    void Start() override;

    // The vehicle at the stored garage choice, read afresh each time; vehicle 0 when the
    // stored index is not in the list, null when the list is empty.
    engine::GameObject* CurrentPlayer();

    // Shows the current vehicle's navigation guide only while the player's help setting is
    // on; hides it whenever asked to.
    void setActiveMapNavigation(bool boolean);
    void initLevel();
    void initFreeMode();
    void objectiveOkClickListener();

    // The forms with a delay schedule the plain ones by name, in game time.
    void LevelCompleted(float time);
    void LevelCompleted();
    void levelFailed(float time);
    void levelFailed();

    // A copy of `obj` placed at `objTransform`'s position and rotation; null without a template.
    engine::GameObject* InstantiateObject(engine::GameObject* obj, engine::Transform* objTransform);

  private:
    void initVehicles();
    engine::Routine showNextScreen(std::string nextSceneName, float delayTime);
    // A level ends once: a second outcome in the same scene would pay or fail it again.
    bool BeginOutcome(const char* which);

    bool outcomeDecided_ = false;
    std::optional<int> reportedVehicle_;  // the bad stored vehicle already logged
};

}  // namespace roadside
