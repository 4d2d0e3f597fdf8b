/*
 * Advances the game and real clocks once per frame and serves them through static getters that
 * read the Time of the current World.
 */
#include "engine/time/Time.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {

void Time::BeginFrame(float realDt) {
    unscaledDelta_ = std::max(realDt, 0.0f);
    // The cap comes before the scale, so a long hitch moves game time by at most kMaximumDeltaTime
    // times the scale, while real time takes the full step.
    delta_ = std::min(unscaledDelta_, kMaximumDeltaTime) * timeScale_;
    time_ += delta_;
    realTime_ += unscaledDelta_;
    ++frameCount_;
}

void Time::BeginSuspendedFrame(float realDt) {
    unscaledDelta_ = std::max(realDt, 0.0f);
    // Game time stands still here, but real time and the frame count go on, so waits on those can
    // still end.
    delta_ = 0;
    realTime_ += unscaledDelta_;
    ++frameCount_;
}

float Time::time() {
    return static_cast<float>(World::Current().time().time_);
}
float Time::deltaTime() {
    Time& t = World::Current().time();
    return t.inFixed_ ? kFixedDeltaTime : t.delta_;
}
float Time::unscaledDeltaTime() {
    return World::Current().time().unscaledDelta_;
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(World::Current().time().realTime_);
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().time().realTime_);
}
float Time::timeScale() {
    return World::Current().time().timeScale_;
}
void Time::setTimeScale(float s) {
    World::Current().time().SetScale(s);
}
float Time::fixedTime() {
    return static_cast<float>(World::Current().time().fixedTime_);
}
int Time::frameCount() {
    return static_cast<int>(World::Current().time().frameCount_);
}

}  // namespace engine
