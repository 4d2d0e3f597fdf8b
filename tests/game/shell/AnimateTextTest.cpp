#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "game/shell/AnimateText.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::AnimateText;
using roadside::testing::Hidden;

AnimateText* Deduction(engine::World& w) {
    engine::GameObject* go = Hidden(w, "Deduction");
    go->transform().SetPosition({10, 20, 0});
    go->AddComponent<engine::Text>();
    return go->AddComponent<AnimateText>();
}

// Seconds of game time from showing the text until it hides, at frames of `dt`.
float SecondsShown(engine::World& w, AnimateText* text, float dt) {
    text->showAnimatedText("-500");
    float t = 0;
    // The limit of 30 seconds ends the loop if the text never hides, so a failure shows up as a
    // wrong time and not as a hang.
    while (text->gameObject().activeSelf() && t < 30) {
        w.Step(dt);
        t += dt * engine::Time::timeScale();
    }
    return t;
}

TEST(AnimateText, EachResumeTakesOffOneFramesDuration) {
    struct Case {
        float dt, minSeconds, maxSeconds;
    } cases[] = {
        // Frames of the routine's step or longer: a resume every frame, about a second.
        {0.02f, 0.95f, 1.1f},
        {0.05f, 0.95f, 1.1f},
        // Shorter frames: a resume every second (third) frame takes off only one frame's time,
        // so the "-1000" of a completed level stays about two seconds at 60 frames a second.
        {1.0f / 60.0f, 1.9f, 2.1f},
        {1.0f / 144.0f, 2.85f, 3.1f},
    };
    for (const Case& c : cases) {
        engine::World world;
        AnimateText* text = Deduction(world);
        float seconds = SecondsShown(world, text, c.dt);
        EXPECT_GE(seconds, c.minSeconds) << c.dt << " " << text->alphaValue;
        EXPECT_LE(seconds, c.maxSeconds) << c.dt << " " << text->alphaValue;
    }
}

TEST(AnimateText, FloatsUpAndFadesWhileShown) {
    engine::World world;
    AnimateText* text = Deduction(world);
    text->showAnimatedText("-10");
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_EQ(text->GetComponent<engine::Text>()->text(), "-10");
    for (int i = 0; i < 10; ++i) world.Step(0.05f);
    // Ten frames of 0.05 make half a second. The text must have risen by more than 40 from its
    // start at 20, and its alpha must be near one half.
    EXPECT_GT(text->transform().position().y, 20 + 100 * 0.4f);
    EXPECT_LT(text->GetComponent<engine::Text>()->color.a, 0.6f);
    EXPECT_GT(text->GetComponent<engine::Text>()->color.a, 0.4f);
}

TEST(AnimateText, ShownAgainItStartsFromItsFirstPlaceFullyOpaque) {
    engine::World world;
    AnimateText* text = Deduction(world);
    SecondsShown(world, text, 0.05f);
    EXPECT_EQ(text->transform().position(), engine::Vec3(10, 20, 0));
    EXPECT_FLOAT_EQ(text->alphaValue, 1);
    text->showAnimatedText("-20");
    world.Step(0.05f);
    // One frame of 0.05 takes alpha from 1 to 0.95 and y from 20 to 25. Had the second showing
    // continued from the end of the first, both would be far off.
    EXPECT_NEAR(text->alphaValue, 0.95f, 1e-3);
    EXPECT_NEAR(text->transform().position().y, 25, 0.1);
}

TEST(AnimateText, AtThePausedTimeScaleAResumeTakesOffOneScaledFrame) {
    engine::World world;
    engine::Time::setTimeScale(0.01f);
    AnimateText* text = Deduction(world);
    text->showAnimatedText("-5");
    // 50 real seconds at 60 frames are half a second of game time: 25 resumes of 0.02 s, each
    // taking off one scaled frame (1/6000 s).
    world.StepSeconds(50);
    EXPECT_TRUE(text->gameObject().activeSelf());
    EXPECT_NEAR(text->alphaValue, 1.0f - 25.0f / 6000.0f, 1.0f / 6000.0f);
}

}  // namespace
