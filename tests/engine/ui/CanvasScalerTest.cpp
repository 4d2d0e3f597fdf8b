/*
 * Checks the canvas scale worked out from the screen size and a reference resolution, first as
 * plain arithmetic over a table, then through a Canvas that takes the factor from a scaler on the
 * same object.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"

namespace {

using engine::CanvasScaler;

// w and h are the screen, refW and refH the reference, and factor the expected result.
struct Case {
    int w, h;
    float refW, refH, match, factor;
};

// Match 0 uses the width ratio, 1280 / 800 = 1.6, and match 1 the height ratio, 720 / 600 = 1.2.
// In between the ratios are multiplied as powers: 2^0.5 * 1^0.5 is about 1.414, where a plain
// average would give 1.5.
const Case kCases[] = {
    {1280, 720, 1280, 720, 0, 1},
    {1280, 720, 800, 600, 0, 1.6f},
    {1280, 720, 800, 600, 1, 1.2f},
    {1600, 600, 800, 600, 0.5f, std::sqrt(2.0f)},  // geometric blend of 2 and 1
    {640, 360, 1280, 720, 0.3f, 0.5f},             // same aspect: any match
    {1600, 600, 800, 600, 7, 1},                   // match is kept within 0..1
    {1280, 720, 0, 600, 0, 1},                     // a broken reference falls back to 1
};

TEST(CanvasScalerTest, ScaleFactorBlendsWidthAndHeightRatios) {
    engine::World world;
    auto* s = world.CreateGameObject("Canvas")->AddComponent<CanvasScaler>();
    for (const Case& c : kCases) {
        s->referenceResolution = {c.refW, c.refH};
        s->matchWidthOrHeight = c.match;
        EXPECT_NEAR(s->ScaleFactorFor(c.w, c.h), c.factor, 1e-5) << c.w << "x" << c.h << " match " << c.match;
    }
}

TEST(CanvasScalerTest, CanvasUsesOnlyAnEnabledScaler) {
    engine::World world;
    engine::GameObject* go = world.CreateGameObject("Canvas");
    auto* canvas = go->AddComponent<engine::Canvas>();
    auto* s = go->AddComponent<CanvasScaler>();
    s->referenceResolution = {640, 360};  // the 1280x720 screen is twice that
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2);
    // A disabled scaler counts as none: the factor falls back to 1 and does not keep the last
    // value.
    s->SetEnabled(false);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1);
    s->SetEnabled(true);
    s->uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // In this mode the field itself is the factor and the reference resolution is ignored.
    s->scaleFactor = 1.5f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
}

}  // namespace
