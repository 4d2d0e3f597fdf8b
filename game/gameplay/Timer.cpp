/*
 * Counts a level down in steps of `Interval` and fails it when nothing is left. Starting or
 * resuming schedules a repeating call by name; each tick lowers the remaining time, formats it,
 * shows it and then tests for the end. Formatting also switches the hurry warning, so the warning
 * follows the displayed time and needs no schedule of its own.
 */
#include "game/gameplay/Timer.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>

#include "engine/platform/Log.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"

namespace roadside {

ENGINE_REGISTER(Timer);

namespace {
// Must equal the name given to the tick in Bind, since scheduling and cancelling both go by this
// string.
const std::string kTick = "TimerTickMS";
}  // namespace

void Timer::Bind(engine::TypeBuilder<Timer>& t) {
    t.field("MaxTime", &Timer::MaxTime);
    t.field("CurrentTime", &Timer::CurrentTime);
    t.field("Interval", &Timer::Interval);
    t.field("formatedTime", &Timer::formatedTime);
    t.field("TimerText", &Timer::TimerText);
    t.field("HurryText", &Timer::HurryText);
    t.field("isHurry", &Timer::isHurry);
    t.field("isRunning", &Timer::isRunning);
    t.field("isCheckPointFormat", &Timer::isCheckPointFormat);

    t.op("StartTimer", &Timer::StartTimer);
    t.op("StopTimer", &Timer::StopTimer);
    t.op("PauseTimer", &Timer::PauseTimer);
    t.op("ResumeTimer", &Timer::ResumeTimer);
    t.op("ResetTimer", &Timer::ResetTimer);
    t.op("HideHurry", &Timer::HideHurry);
    t.op("TimeOver", &Timer::TimeOver);
    t.op("TimerTickMS", &Timer::TimerTickMS);
    t.op("InitHuury", &Timer::InitHuury);
}

void Timer::Awake() {
    Instance = this;
}

void Timer::Start() {
    if (HurryText) HurryText->SetActive(false);
    // Held back for the first seconds, so a level that opens with little time left does not
    // greet the player with the warning.
    isHurry = true;
    Invoke("InitHuury", 5);
}

void Timer::InitHuury() {
    isHurry = false;
}

void Timer::StartTimer(float startTime) {
    // A restart drops the old schedule first; otherwise two repeating ticks would each take an
    // `Interval` off the time.
    if (isRunning) CancelInvoke(kTick);
    InvokeRepeating(kTick, Interval, Interval);
    isRunning = true;
    // Minutes become seconds: 1.5 gives 90, shown at once as "01:30" because the first tick is a
    // full `Interval` away.
    CurrentTime = startTime * 60;
    timeOverHandled_ = false;
    formatedTime = GetTImeValueFormated();
    ShowTime(formatedTime);
}

void Timer::StopTimer() {
    if (!isRunning) return;
    isRunning = false;
    CancelInvoke(kTick);
}

void Timer::PauseTimer() {
    StopTimer();
}

// Continues from the time left by PauseTimer. The next tick waits a full `Interval`, so the part
// of an interval that passed before the pause is not counted.
void Timer::ResumeTimer() {
    if (isRunning) return;
    InvokeRepeating(kTick, Interval, Interval);
    isRunning = true;
}

void Timer::ResetTimer() {
    CurrentTime = MaxTime;
    timeOverHandled_ = false;
}

void Timer::HideHurry() {
    if (HurryText) HurryText->SetActive(false);
    isHurry = false;
}

// The new time is shown before the end is tested, so the clock already reads zero when the level
// fails.
void Timer::TimerTickMS() {
    CurrentTime -= Interval;
    formatedTime = GetTImeValueFormated();
    ShowTime(formatedTime);
    TimeOver();
}

void Timer::ShowTime(const std::string& text) {
    if (TimerText)
        TimerText->SetText(text);
    else
        engine::Log::Error("Timer Text Missing!!!");
}

void Timer::TimeOver() {
    if (CurrentTime > 0) return;
    CancelInvoke(kTick);
    // The tick is gone, but TimeOver is public too: the level fails once per countdown.
    if (timeOverHandled_) return;
    timeOverHandled_ = true;
    engine::Log::Info("Time's Up . . . . .. . . . .  .");
    if (GameManager::Instance) GameManager::Instance->levelFailed();
}

std::string Timer::GetTImeValueFormated() {
    // Whole components of the time rounded to the millisecond. A count that overshoots zero
    // (an interval that does not divide the time) reads as zero, not as a negative clock.
    int64_t ms = std::llround(static_cast<double>(CurrentTime) * 1000.0);
    if (ms < 0) ms = 0;
    // 3725 s splits into 1, 2 and 5: "01:02:05" with hours, "02:05" without, since the short form
    // drops whole hours.
    const int64_t totalSeconds = ms / 1000;
    const int64_t hours = totalSeconds / 3600;
    const int64_t minutes = (totalSeconds / 60) % 60;
    const int64_t seconds = totalSeconds % 60;
    std::string text = isCheckPointFormat ? fmt::format("{:02}:{:02}:{:02}", hours, minutes, seconds)
                                          : fmt::format("{:02}:{:02}", minutes, seconds);

    // With one-second ticks from 12 s, the warning appears at 10 and goes at 1. While Start holds
    // it back, a time between 1 and 10 matches no branch, so it appears on the first tick after
    // InitHuury; a time above 10 ends the hold early.
    if (CurrentTime <= 1 && isHurry) {
        engine::Log::Info(std::string("Hide Hurry") + (isHurry ? "True" : "False"));
        HideHurry();
    } else if (CurrentTime > 1 && CurrentTime <= 10 && !isHurry) {
        isHurry = true;
        if (HurryText) HurryText->SetActive(true);
    } else if (CurrentTime > 10 && isHurry) {
        HideHurry();
    }
    return text;
}

}  // namespace roadside
