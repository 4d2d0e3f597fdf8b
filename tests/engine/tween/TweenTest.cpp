/*
 * Drives single tweens by calling Advance by hand with chosen time steps, so no world or frame
 * clock takes part. A Recorder builds the tween, counts its start and completion callbacks and
 * keeps the progress values it writes. Advance returns true while the tween still runs, and the
 * tests compare what was recorded after the steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/tween/Tween.h"

// The tween on its own, without a world: timing, loops, delay and completion.
namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tween;

// The callbacks capture this, so a Recorder must stay in place and outlive its tween; the tests
// declare it first for that reason. Linear easing makes recorded progress equal to elapsed time
// over length.
struct Recorder {
    int starts = 0;
    std::vector<float> values;
    int completions = 0;
    std::shared_ptr<Tween> Make(float seconds) {
        auto t = std::make_shared<Tween>(
            seconds, [this] { ++starts; }, [this](float p) { values.push_back(p); });
        t->SetEase(Ease::Linear);
        t->SetOnComplete([this] { ++completions; });
        return t;
    }
};

constexpr float kFrame = 1.0f / 60.0f;

TEST(Tween, FinishesOnTheFrameItsTimeIsUpWithTheExactEnd) {
    Recorder r;
    auto t = r.Make(0.5f);
    // Counts the steps that returned true; the finishing step returns false and is the + 1 below.
    // The limit of 100 turns a tween that does not end into a failure instead of a hang.
    int frames = 0;
    while (t->Advance(kFrame)) ASSERT_LT(++frames, 100);
    EXPECT_EQ(frames + 1, 30) << "thirty frames of 1/60 s are 0.5 s";
    EXPECT_EQ(r.values.back(), 1.0f);
    EXPECT_EQ(r.completions, 1);
    EXPECT_EQ(r.starts, 1);
    EXPECT_FALSE(t->Advance(kFrame));
    EXPECT_EQ(r.completions, 1);
}

TEST(Tween, LoopCountsAndWhereTheyEnd) {
    struct Case {
        int loops;
        LoopType type;
        float seconds;  // time to run
        bool over;
        float last;
    } cases[] = {
        {2, LoopType::Restart, 1.0f, true, 1.0f},  // two cycles of 0.5 s, ends at the end value
        {2, LoopType::Yoyo, 1.0f, true, 0.0f},     // out and back: ends where it started
        {3, LoopType::Yoyo, 1.5f, true, 1.0f},     // out, back, out
        {3, LoopType::Yoyo, 1.2f, false, -1},      // still on its way back out
        {0, LoopType::Restart, 0.5f, true, 1.0f},  // 0 counts as once
        {-1, LoopType::Yoyo, 100.0f, false, -1},   // endless
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loops);
        Recorder r;
        auto t = r.Make(0.5f);
        t->SetLoops(c.loops, c.type);
        bool running = true;
        // Adding 0.5 rounds to the nearest frame: 1.2 s gives 72 steps, which is 0.2 s into the
        // third cycle.
        for (int i = 0; i < static_cast<int>(c.seconds * 60 + 0.5f) && running; ++i)
            running = t->Advance(kFrame);
        EXPECT_EQ(!running, c.over);
        EXPECT_EQ(r.completions, c.over ? 1 : 0);
        if (c.over) {
            EXPECT_EQ(r.values.back(), c.last);
        }
        EXPECT_EQ(r.starts, 1) << "the start value is read once, not per cycle";
    }
}

TEST(Tween, DelayHoldsTheStartThenCarriesTheRestOfTheFrameOn) {
    Recorder r;
    auto t = r.Make(1.0f);
    t->SetDelay(0.25f);
    t->Advance(0.2f);
    EXPECT_EQ(r.starts, 0) << "the start value is read when the delay is over";
    EXPECT_TRUE(r.values.empty());
    // 0.2 + 0.1 s passes the 0.25 s delay by 0.05 s, which is 0.05 of the 1 s length.
    t->Advance(0.1f);
    EXPECT_EQ(r.starts, 1);
    ASSERT_EQ(r.values.size(), 1u);
    EXPECT_NEAR(r.values[0], 0.05f, 1e-5f);
}

TEST(Tween, PausedClockMovesNothingAndZeroLengthFinishesOnFirstStep) {
    Recorder r;
    auto t = r.Make(0.0f);
    // A zero step leaves even a zero-length tween running, so a stopped clock cannot complete it.
    EXPECT_TRUE(t->Advance(0));
    EXPECT_TRUE(r.values.empty());
    EXPECT_FALSE(t->Advance(kFrame));
    EXPECT_EQ(r.values, std::vector<float>{1.0f});
    EXPECT_EQ(r.completions, 1);
}

TEST(Tween, KillCompletingWritesTheEndOnceAndPlainKillWritesNothing) {
    Recorder a;
    auto t = a.Make(2.0f);
    t->Advance(kFrame);
    t->Kill(true);
    t->Kill(true);
    EXPECT_EQ(a.values.back(), 1.0f);
    EXPECT_EQ(a.completions, 1);
    EXPECT_FALSE(t->IsActive());

    Recorder b;
    auto u = b.Make(2.0f);
    u->Kill(false);
    EXPECT_FALSE(u->Advance(kFrame));
    EXPECT_TRUE(b.values.empty());
    EXPECT_EQ(b.completions, 0);
}

TEST(Tween, YoyoReturnsAlongTheSameCurve) {
    Recorder r;
    auto t = r.Make(1.0f);
    t->SetEase(Ease::InQuad);
    t->SetLoops(-1, LoopType::Yoyo);
    t->Advance(0.5f);
    const float out = r.values.back();  // half way out
    // InQuad gives 0.25 half way out. The way back gives 0.25 again if time is mirrored before
    // easing; mirroring the eased value would give 0.75.
    t->Advance(1.0f);                   // half way back
    EXPECT_NEAR(r.values.back(), out, 1e-5f);
}

}  // namespace
