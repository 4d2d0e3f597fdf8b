/*
 * Follows one goal record from scene start to completion by polling the store. Start picks the
 * record and fills the texts, BeginShift notes the stored total as a baseline, and Update then
 * compares progress with the target each frame until the goal is met. The phase lives in two
 * flags: neither set before the shift, `running_` during it, `reached_` after it. Free mode leaves
 * the level index at -1, which makes BeginShift return early, so the flags never change and Update
 * does nothing.
 */
#include "game/gameplay/LevelGoal.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Timer.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(LevelGoal);

void LevelGoal::Bind(engine::TypeBuilder<LevelGoal>& t) {
    t.field("levels", &LevelGoal::levels);
    t.field("objectiveText", &LevelGoal::objectiveText);
    t.field("progressText", &LevelGoal::progressText);
    t.field("goalPanel", &LevelGoal::goalPanel);
    t.field("timer", &LevelGoal::timer);
    t.field("gameManager", &LevelGoal::gameManager);
    t.field("goalReached", &LevelGoal::goalReached);
    t.field("freeModeObjective", &LevelGoal::freeModeObjective);
    t.op("BeginShift", &LevelGoal::BeginShift);
}

void LevelGoal::Awake() {
    Instance = this;
    if (world().store().GetInt(PrefsConstants::FREE_MODE) != 1) return;
    if (gameManager) gameManager->showObjectiveScreen = false;
    // Nothing holds the free station: it runs at full speed from its first frame, whatever
    // time scale the scene before it left behind.
    engine::Time::setTimeScale(GameSettings::getResumedTimeScale());
}

void LevelGoal::Start() {
    engine::Store& store = world().store();
    level_ = -1;
    if (store.GetInt(PrefsConstants::FREE_MODE) != 1 && !levels.empty()) {
        // An index outside the list is pulled to the nearest record: with 5 levels, 7 becomes 4
        // and -1 becomes 0.
        int selected = store.GetInt(PrefsConstants::SELECTED_LEVEL);
        if (selected < 0 || selected >= static_cast<int>(levels.size())) {
            engine::Log::Warning(fmt::format(
                "Level {} has no goal record (there are {}); playing the last one", selected, levels.size()));
            selected = std::clamp(selected, 0, static_cast<int>(levels.size()) - 1);
        }
        level_ = selected;
    }
    if (objectiveText) objectiveText->SetText(goal() ? goal()->objective : freeModeObjective);
    if (progressText) {
        progressText->gameObject().SetActive(goal() != nullptr);
        progressText->SetText(ProgressLine());
    }
    if (goalPanel) goalPanel->SetActive(goal() != nullptr);
}

// Points into `levels`, so the result must not be kept across a change to that list.
const LevelGoalRecord* LevelGoal::goal() const {
    return level_ >= 0 ? &levels[static_cast<size_t>(level_)] : nullptr;
}

// Needs a goal: the record is read without a null check, so callers test `goal()` or `running_`
// first.
int LevelGoal::Measure() const {
    const engine::Store& store = world().store();
    switch (goal()->kind) {
        case LevelGoalRecord::Kind::ServeCars:
            return store.GetInt(PrefsConstants::Total_Car_Gas);
        case LevelGoalRecord::Kind::EarnCoins:
            return store.GetInt(PrefsConstants::TOTAL_COINS);
        case LevelGoalRecord::Kind::ReachRp:
            return store.GetInt(PrefsConstants::Total_RP);
    }
    return 0;
}

int LevelGoal::progress() const {
    if (!goal() || (!running_ && !reached_)) return 0;
    // The RP score is a standing, the others are counted from the shift's start.
    if (goal()->kind == LevelGoalRecord::Kind::ReachRp) return Measure();
    // A baseline of 12 cars and a stored 14 give 2. Coins can drop below the baseline through
    // spending, and that counts as 0, not as a negative.
    return std::max(0, Measure() - baseline_);
}

std::string LevelGoal::ProgressLine() const {
    if (!goal()) return {};
    // Capped for display only: 130 coins earned towards 100 reads "100 / 100".
    const int done = std::min(progress(), goal()->target);
    switch (goal()->kind) {
        case LevelGoalRecord::Kind::ServeCars:
            return fmt::format("Cars served {} / {}", done, goal()->target);
        case LevelGoalRecord::Kind::EarnCoins:
            return fmt::format("Coins earned {} / {}", done, goal()->target);
        case LevelGoalRecord::Kind::ReachRp:
            return fmt::format("RP {} / {}", done, goal()->target);
    }
    return {};
}

void LevelGoal::BeginShift() {
    // A repeated confirm must not take a new baseline or restart the clock in mid-shift.
    if (!goal() || running_ || reached_) return;
    // Set before the line is written, since `progress()` answers 0 while no shift runs and an RP
    // goal would show 0 instead of its standing.
    running_ = true;
    baseline_ = Measure();
    // A record with 0 minutes starts no countdown.
    if (timer && goal()->minutes > 0) timer->StartTimer(goal()->minutes);
    if (progressText) progressText->SetText(ProgressLine());
}

void LevelGoal::Update() {
    if (!running_) return;
    if (progressText) progressText->SetText(ProgressLine());
    if (progress() < goal()->target) return;
    // Both flags change before the event fires, so listeners already see the goal as reached and
    // it fires once.
    running_ = false;
    reached_ = true;
    // The clock stops with the goal: time running out a moment later is no failure.
    if (timer) timer->StopTimer();
    engine::Log::Info(fmt::format("Level {} goal reached", level_ + 1));
    goalReached.Invoke();
}

}  // namespace roadside
