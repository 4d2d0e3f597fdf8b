#pragma once

namespace engine {

// Something that takes the whole screen for a while (a full-screen ad). While a world has a
// takeover, its frames poll input, deliver pointer events (the takeover's canvas lies over
// everything, so they reach only it), advance the real clock and run the takeover's frame;
// the game clock, physics, components, routines, tweens, animation and downloads stand still.
// The time scale is left as it is.
class FrameTakeover {
  public:
    virtual ~FrameTakeover() = default;
    // One frame of `realDt` seconds of real time, after pointer events.
    virtual void TakeoverFrame(float realDt) = 0;
};

}  // namespace engine
