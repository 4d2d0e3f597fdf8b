#include "game/gameplay/GameTimer.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Scheduler.h"
#include "engine/ui/Text.h"

namespace roadside {

ENGINE_REGISTER(GameTimer);

void GameTimer::Bind(engine::TypeBuilder<GameTimer>& t) {
    t.field("CountDownStratValue", &GameTimer::CountDownStratValue);
    t.field("finalcountdown", &GameTimer::finalcountdown);
    t.field("TimerUI", &GameTimer::TimerUI);
    t.field("ClockTick", &GameTimer::ClockTick);
}

void GameTimer::Update() {
    if (finalcountdown <= 0) return;
    // A count cut short (its object was switched off mid-wait) would otherwise stay frozen
    // once the object is back.
    if (ClockTick && !world().scheduler().IsRunning(step_)) ClockTick = false;
    if (ClockTick) return;
    ClockTick = true;
    step_ = StartRoutine(CountDown());
}

engine::Routine GameTimer::CountDown() {
    // One step a second; each step follows the last without waiting for another frame, so the
    // clock keeps to whole seconds over three minutes.
    while (true) {
        // Never below zero: a count that does not start on a whole second still ends at 00:00.
        finalcountdown = std::max(finalcountdown - 1, 0.0f);
        if (TimerUI) {
            const int minutes = static_cast<int>(std::floor(finalcountdown / 60));
            const int seconds = static_cast<int>(std::floor(std::fmod(finalcountdown, 60.0f)));
            TimerUI->SetText(fmt::format("{:02}:{:02}", minutes, seconds));
        }
        co_await engine::WaitForSeconds(1);
        if (finalcountdown <= 0) break;
    }
    // Finished: ClockTick stays set, so no further step starts.
    engine::Log::Info("Level Failed///////////////");
}

}  // namespace roadside
