#pragma once

#include <cstdint>

namespace engine {

// The world's clocks. Game code reads them through the static accessors, which refer to the
// current world.
class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;
    // Longest scaled frame; a stall does not turn into a jump of seconds.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

    // Advances both clocks by one frame of `realDt` seconds.
    void BeginFrame(float realDt);
    // A frame in which the game stands still: only the real clock moves.
    void BeginSuspendedFrame(float realDt);

    double gameTime() const { return time_; }
    double realTime() const { return realTime_; }
    float frameDelta() const { return delta_; }
    float frameUnscaledDelta() const { return unscaledDelta_; }
    float scale() const { return timeScale_; }
    void SetScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    int64_t frames() const { return frameCount_; }
    double fixedTimeNow() const { return fixedTime_; }
    void AdvanceFixed() { fixedTime_ += kFixedDeltaTime; }
    bool InFixedStep() const { return inFixed_; }
    void SetInFixedStep(bool on) { inFixed_ = on; }

    // --- static accessors on the current world ---
    static float time();       // scaled seconds since the world started
    static float deltaTime();  // scaled seconds of this frame (fixed step inside FixedUpdate)
    static float unscaledDeltaTime();
    static float realtimeSinceStartup();
    static float unscaledTime();
    static float timeScale();
    static void setTimeScale(float s);
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime();
    static int frameCount();

  private:
    double time_ = 0;
    double realTime_ = 0;
    double fixedTime_ = 0;
    float delta_ = 0;
    float unscaledDelta_ = 0;
    float timeScale_ = 1;
    int64_t frameCount_ = 0;
    bool inFixed_ = false;
};

}  // namespace engine
