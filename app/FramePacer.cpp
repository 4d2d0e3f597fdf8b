#include "app/FramePacer.h"

namespace app {

FramePacer::Clock::time_point FramePacer::Next(Clock::time_point now, int cap) {
    if (cap <= 0) {
        started_ = false;
        return now;
    }
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / cap));
    if (!started_ || cap != cap_) {
        started_ = true;
        cap_ = cap;
        deadline_ = now;
    }
    deadline_ += period;
    if (deadline_ < now) deadline_ = now;  // overran: no burst of short frames to catch up
    return deadline_;
}

}  // namespace app
