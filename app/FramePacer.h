#pragma once

#include <chrono>

namespace app {

// Paces the window's frames to a cap. Each frame's wake-up is the previous deadline plus one
// period, not the frame's start plus one period: the sleep's oversleep then does not add up
// frame after frame (which ran a 60 cap at 59.7). A frame that overran its deadline starts the
// schedule afresh from its end instead of rushing the next frames to catch up.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    // When to wake for the next frame, a frame having ended at `now`, at `cap` frames a second.
    Clock::time_point Next(Clock::time_point now, int cap);
    // After a pause the schedule starts again from the next frame.
    void Reset() { started_ = false; }

  private:
    Clock::time_point deadline_{};
    int cap_ = 0;
    bool started_ = false;
};

}  // namespace app
