#include <gtest/gtest.h>

#include <chrono>

#include "app/FramePacer.h"

namespace {

using app::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// A minute of frames at the cap: every wake-up comes late by the sleep's oversleep, yet the
// minute takes a minute (plus the first frame's own work and oversleep), not a minute plus the
// oversleep of every frame.
TEST(FramePacer, OversleepDoesNotAddUpFrameAfterFrame) {
    struct Case {
        int cap;
        microseconds work, oversleep;
    } cases[] = {{60, microseconds(4000), microseconds(300)},
                 {60, microseconds(15000), microseconds(900)},
                 {30, microseconds(1000), microseconds(2000)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cap);
        FramePacer pacer;
        const Clock::time_point start{};
        Clock::time_point t = start;
        const int frames = c.cap * 60;
        for (int i = 0; i < frames; ++i) t = pacer.Next(t + c.work, c.cap) + c.oversleep;
        const double seconds = std::chrono::duration<double>(t - start).count();
        const double first = std::chrono::duration<double>(c.work + c.oversleep).count();
        EXPECT_NEAR(seconds, 60.0 + first, 0.001) << "frames a second: " << frames / seconds;
    }
}

// A frame that overran (a hitch) restarts the schedule from its end: the frames after it keep
// their full length instead of coming in a burst to catch up.
TEST(FramePacer, AnOverrunFrameIsNotMadeUpByShortOnes) {
    FramePacer pacer;
    Clock::time_point t{};
    t = pacer.Next(t, 60);
    const Clock::time_point hitchEnd = t + milliseconds(100);
    Clock::time_point next = pacer.Next(hitchEnd, 60);
    EXPECT_EQ(next, hitchEnd) << "no sleep after an overrun";
    Clock::time_point after = pacer.Next(next + milliseconds(1), 60);
    EXPECT_NEAR(std::chrono::duration<double>(after - next).count(), 1.0 / 60, 1e-6);
}

TEST(FramePacer, NoCapNeverSleepsAndAChangedCapStartsAfresh) {
    FramePacer pacer;
    Clock::time_point t{};
    EXPECT_EQ(pacer.Next(t, 0), t);
    const Clock::time_point a = pacer.Next(t, 60);
    const Clock::time_point b = pacer.Next(a, 30);
    EXPECT_NEAR(std::chrono::duration<double>(b - a).count(), 1.0 / 30, 1e-6);
}

}  // namespace
