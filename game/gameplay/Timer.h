#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class Text;
}  // namespace engine

namespace roadside {

// The level countdown. Started with a number of minutes, it ticks every `Interval` seconds of
// game time (so it stands still while the game is paused), shows the remaining time as
// "MM:SS" or "HH:MM:SS", raises the hurry warning over the last ten seconds and fails the
// level through the game manager when the time is up.
class Timer : public engine::Component {
  public:
    // The last one created wins.
    static inline engine::Ref<Timer> Instance;

    // Restored by ResetTimer.
    float MaxTime = 0;
    // Remaining seconds.
    float CurrentTime = 0;
    float Interval = 1;
    std::string formatedTime;
    engine::Ref<engine::Text> TimerText;
    engine::Ref<engine::GameObject> HurryText;
    // The warning is up, or held back (the first five seconds after start).
    bool isHurry = false;
    // The repeating tick is scheduled.
    bool isRunning = false;
    // Hours as well: "HH:MM:SS".
    bool isCheckPointFormat = false;

    static void Bind(engine::TypeBuilder<Timer>& t);

    void Awake() override;
    void Start() override;

    // `startTime` is in minutes.
    void StartTimer(float startTime);
    void StopTimer();
    // Keeps the remaining time.
    void PauseTimer();
    void ResumeTimer();
    // Restores MaxTime; the tick schedule is left as it is.
    void ResetTimer();
    void HideHurry();
    // Fails the level when no time is left, once per countdown.
    void TimeOver();

    // The remaining time as shown; switches the hurry warning as a side effect.
    std::string GetTImeValueFormated();

    // Delayed calls by name.
    void TimerTickMS();
    void InitHuury();

  private:
    void ShowTime(const std::string& text);
    // Set once this countdown has failed the level; a new time clears it.
    bool timeOverHandled_ = false;
};

}  // namespace roadside
