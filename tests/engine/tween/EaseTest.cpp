/*
 * Samples the easing functions and checks them as curves: exact end values, no jumps, and known
 * points on some of them. The table kCurves feeds the general checks, so a new curve is covered
 * once it is listed there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/tween/Ease.h"

namespace {

using engine::Ease;
using engine::EaseValue;

struct Curve {
    Ease ease;
    // True for curves that may leave the range 0 to 1 on the way, which exempts them from the
    // range check but not from the others.
    bool overshoots;
};

const Curve kCurves[] = {
    {Ease::Linear, false},    {Ease::InQuad, false},    {Ease::OutQuad, false},     {Ease::InOutQuad, false},
    {Ease::InCubic, false},   {Ease::OutCubic, false},  {Ease::InOutCubic, false},  {Ease::InSine, false},
    {Ease::OutSine, false},   {Ease::InOutSine, false}, {Ease::InExpo, false},      {Ease::OutExpo, false},
    {Ease::InOutExpo, false}, {Ease::InBack, true},     {Ease::OutBack, true},      {Ease::InOutBack, true},
    {Ease::InBounce, false},  {Ease::OutBounce, false}, {Ease::InOutBounce, false}, {Ease::OutElastic, true},
};

TEST(Ease, EveryCurveStartsAtZeroEndsExactlyAtOneAndIsContinuous) {
    for (const Curve& c : kCurves) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_EQ(EaseValue(c.ease, 0), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 1), 1.0f);
        // Input outside 0 to 1 is clamped to the nearer end, and NaN gives 0.
        EXPECT_EQ(EaseValue(c.ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(c.ease, 2), 1.0f);
        EXPECT_EQ(EaseValue(c.ease, NAN), 0.0f);
        // No jumps: neighbouring samples stay close, and the ends are approached smoothly.
        float prev = 0;
        for (int i = 1; i <= 1000; ++i) {
            float v = EaseValue(c.ease, i / 1000.0f);
            // Samples lie 0.001 apart, so the limit of 0.05 allows a slope of up to 50. Linear
            // moves by 0.001 a step.
            ASSERT_LT(std::fabs(v - prev), 0.05f) << "at " << i / 1000.0f;
            if (!c.overshoots) {
                ASSERT_TRUE(v >= -1e-6f && v <= 1 + 1e-6f) << "at " << i / 1000.0f << ": " << v;
            }
            prev = v;
        }
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    // Worked by hand: InOutQuad gives 2 × 0.25² = 0.125 at 0.25 and 1 − 2 × 0.25² = 0.875 at 0.75.
    // OutCubic gives 1 − 0.5³ = 0.875 at 0.5.
    struct Case {
        Ease ease;
        float t, expected;
    } cases[] = {
        {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutCubic, 0.5f, 0.875f},
    };
    for (auto& c : cases) EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease);
    // Back curves go past their ends, the way a pop-up overshoots and settles.
    float peak = 0;
    for (int i = 0; i <= 100; ++i) peak = std::max(peak, EaseValue(Ease::OutBack, i / 100.0f));
    EXPECT_GT(peak, 1.05f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.2f), 0.0f);
}

}  // namespace
