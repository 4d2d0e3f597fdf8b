/*
 * Drives the fuel gauge frame by frame and checks what a filling gives. Gauge builds the meter
 * with its labels and a customer amount, Hold presses the fill control, and stopniddle lets it go.
 * Results are read back from the meter's fields, its labels and the RP total in the world's store.
 * Frame counts matter throughout, because both the pumped amount and the needle advance with each
 * held frame.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/fuel/touchmeter.h"
#include "game/shell/PrefsConstants.h"

namespace {

using roadside::PrefsConstants;
using roadside::touchmeter;

struct Gauge {
    engine::World world;
    touchmeter* meter = nullptr;

    explicit Gauge(float customerAmount) {
        engine::GameObject* g = world.CreateGameObject("Meter");
        meter = g->AddComponent<touchmeter>();
        auto label = [&](const char* name) {
            return world.CreateGameObject(name, &g->transform())->AddComponent<engine::Text>();
        };
        meter->TotalFillGas = label("TotalFillGas");
        meter->FillingGas = label("FillingGas");
        meter->Accuracy = label("Accuracy");
        meter->Tick = world.CreateGameObject("Tick", &g->transform());
        // Hidden at first, so a Tick found active later shows that the meter switched it on.
        meter->Tick->SetActive(false);
        // The amount has to be in place before the first frame, since that frame snaps it to a
        // target.
        meter->value = customerAmount;
        world.StepFrames(1);  // Start, and the first snap of the target
    }
    int Rp() { return world.store().GetInt(PrefsConstants::Total_RP); }
    // Holds the fill control for `frames` frames.
    void Hold(int frames) {
        // The control stays pressed when this returns, so frames stepped afterwards go on pumping
        // until stopniddle is called.
        meter->manageFillFuel(true);
        world.StepFrames(frames);
    }
};

// Customer amounts snap to the band's target.
TEST(touchmeterTest, CustomerAmountSnapsToItsBandTarget) {
    struct Case {
        float amount, target;
    } cases[] = {{10, 13}, {13, 13}, {14, 17}, {17, 17}, {18, 20}, {19, 20}};
    for (auto c : cases) {
        Gauge g(c.amount);
        EXPECT_EQ(g.meter->value, c.target) << c.amount;
        EXPECT_EQ(g.meter->TotalFillGas->text(), std::to_string(static_cast<int>(c.target)));
    }
}

// Letting go on the first frame the amount reaches the target.
TEST(touchmeterTest, ReleaseAtTargetGivesTheAccuracyOfTheTable) {
    // Accuracy is 5 less 4.5 for each unit of overshoot: 17.11 against 17 gives 5 - 0.495 = 4.505,
    // shown as "4.5". RP is the whole part of the unrounded figure, so 13.005 shows "5.0" (4.9775)
    // but pays 4.
    struct Case {
        float amount;
        int frames;
        float pumped;
        const char* label;
        int rp;
    } cases[] = {{13, 85, 13.005f, "5.0", 4}, {17, 116, 17.11f, "4.5", 4}, {20, 137, 20.139f, "4.4", 4}};
    for (auto c : cases) {
        Gauge g(c.amount);
        g.Hold(c.frames - 1);
        EXPECT_LT(g.meter->fillvalue, g.meter->value)
            << "one frame early must still be short, target " << c.amount;
        g.world.StepFrames(1);
        g.meter->stopniddle();
        EXPECT_NEAR(g.meter->fillvalue, c.pumped, 1e-3) << c.amount;
        EXPECT_TRUE(g.meter->fillcomplete);
        EXPECT_EQ(g.meter->Accuracy->text(), c.label);
        EXPECT_EQ(g.Rp(), c.rp);
        EXPECT_TRUE(g.meter->Tick->activeSelf());
    }
}

// Holding on: the needle stops at the band's stop angle and the result comes by itself.
TEST(touchmeterTest, HoldingUntilTheNeedleStopsGivesTheOvershootAccuracy) {
    // These overshoots lie past the zero point of the accuracy, where it climbs again. For target
    // 13, 1.382 too much gives 5 - 6.219 = -1.219, which is shown as "1.2" and pays 1 RP.
    struct Case {
        float amount;
        int stopFrame;
        float pumped;
        const char* label;
        int rp;
    } cases[] = {{13, 94, 14.382f, "1.2", 1}, {17, 123, 18.1425f, "0.1", 0}, {20, 145, 21.315f, "0.9", 0}};
    for (auto c : cases) {
        Gauge g(c.amount);
        g.Hold(c.stopFrame - 1);
        EXPECT_FALSE(g.meter->fillcomplete) << c.amount;
        g.world.StepFrames(1);
        EXPECT_TRUE(g.meter->fillcomplete) << c.amount;
        EXPECT_NEAR(g.meter->fillvalue, c.pumped, 1e-3);
        EXPECT_EQ(g.meter->Accuracy->text(), c.label);
        EXPECT_EQ(g.Rp(), c.rp);
        // Still held: no more pumping, and letting go gives no second result.
        float pumped = g.meter->fillvalue;
        g.world.StepFrames(10);
        g.meter->stopniddle();
        EXPECT_EQ(g.meter->fillvalue, pumped);
        EXPECT_EQ(g.Rp(), c.rp);
    }
}

TEST(touchmeterTest, ReleasingEarlyPausesAndHoldingAgainContinues) {
    Gauge g(13);
    // About 0.153 is pumped per frame for target 13, so 40 frames give some 6.12 and the release
    // comes well short of the target.
    g.Hold(40);
    g.meter->stopniddle();
    EXPECT_FALSE(g.meter->fillcomplete);
    float pumped = g.meter->fillvalue;
    float needle = g.meter->niddlevalue;
    // The needle starts at 53 and drops by one per held frame.
    EXPECT_EQ(needle, 53 - 40);
    g.world.StepFrames(30);  // idle: nothing moves
    EXPECT_EQ(g.meter->fillvalue, pumped);
    EXPECT_EQ(g.meter->niddlevalue, needle);
    g.Hold(45);  // 85 frames in all
    g.meter->stopniddle();
    EXPECT_TRUE(g.meter->fillcomplete);
    EXPECT_EQ(g.meter->Accuracy->text(), "5.0");
}

TEST(touchmeterTest, BookingOneSecondLaterClearsTheGauge) {
    Gauge g(17);
    g.Hold(116);
    g.meter->stopniddle();
    // 0.9 s and then 1.1 s after the release lie on either side of the one-second booking.
    g.world.StepSeconds(0.9f);
    EXPECT_TRUE(g.meter->fillcomplete) << "booked too early";
    g.world.StepSeconds(0.2f);
    EXPECT_FALSE(g.meter->fillcomplete);
    EXPECT_EQ(g.meter->fillvalue, 0);
    EXPECT_EQ(g.meter->Accuracy->text(), "0.0");
    EXPECT_EQ(g.meter->FillingGas->text(), "0.0");
    EXPECT_FALSE(g.meter->Tick->activeSelf());
    // The needle stays where the filling left it until the next filling resets it.
    EXPECT_EQ(g.meter->niddlevalue, 53 - 116);
}

// Without a customer's amount the control does nothing, held or released: no free RP.
TEST(touchmeterTest, NoCustomerAmountGivesNoResult) {
    // No amount at all, one below the lowest band, one in the gap between 13 and 14, and one above
    // the top band. The 200 frames outlast the longest filling above, which stops at 145.
    for (float amount : {0.0f, 9.0f, 13.5f, 21.0f}) {
        Gauge g(amount);
        g.Hold(200);
        g.meter->stopniddle();
        EXPECT_EQ(g.meter->fillvalue, 0) << amount;
        EXPECT_FALSE(g.meter->fillcomplete) << amount;
        EXPECT_EQ(g.Rp(), 0) << amount;
    }
}

// At 10/9 over the target the loss is 4.5 * 10/9 = 5, which leaves 0. At twice that the difference
// is -5, and its size is what counts.
TEST(touchmeterTest, AccuracyCountsUpwardAgainOnALargeOvershoot) {
    EXPECT_FLOAT_EQ(touchmeter::AccuracyFor(13, 13), 5);
    EXPECT_NEAR(touchmeter::AccuracyFor(13 + 10.0f / 9.0f, 13), 0, 1e-5);
    EXPECT_NEAR(touchmeter::AccuracyFor(13 + 20.0f / 9.0f, 13), 5, 1e-5);
}

}  // namespace
