#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/gameplay/LevelGoalRecord.h"

namespace engine {
class Text;
}

namespace roadside {

class GameManager;
class Timer;

// A career level's end, as scene content: the goal of the selected level (one record per
// level) is written on the objective screen; when the player confirms it (`BeginShift`, bound
// beside the game manager's confirm) the countdown starts, and once the goal is met
// `goalReached` fires (the scene binds it to the game manager's completion). The countdown's
// own end fails the level through the timer. In free mode there is no goal and no countdown:
// the station runs on as long as the player likes.
class LevelGoal : public engine::Component {
  public:
    static inline engine::Ref<LevelGoal> Instance;

    std::vector<LevelGoalRecord> levels;
    engine::Ref<engine::Text> objectiveText;
    // The HUD line that shows how far the shift has come ("Cars served 2 / 5").
    engine::Ref<engine::Text> progressText;
    // The clock and goal panel, hidden in free mode.
    engine::Ref<engine::GameObject> goalPanel;
    engine::Ref<Timer> timer;
    // Free mode has no objective to confirm: its objective screen is not shown.
    engine::Ref<GameManager> gameManager;
    engine::EventList goalReached;
    // The objective screen's text in free mode.
    std::string freeModeObjective = "Free mode: no goal and no clock. Run the station as long as you like.";

    static void Bind(engine::TypeBuilder<LevelGoal>& t);

    // Before any start: free mode tells the game manager to skip the objective screen.
    void Awake() override;
    void Start() override;
    void Update() override;

    void BeginShift();

    // The selected level's goal; null in free mode or without records.
    const LevelGoalRecord* goal() const;
    bool running() const { return running_; }
    bool reached() const { return reached_; }
    // How much of the goal is done so far (0 before the shift).
    int progress() const;

  private:
    int Measure() const;
    std::string ProgressLine() const;

    int level_ = -1;
    bool running_ = false;
    bool reached_ = false;
    int baseline_ = 0;
};

}  // namespace roadside
