/*
 * Checks the scale that a gauge dial builds from its marks: how many ticks and numbers there are,
 * when they are built and where they stand. Both tests make a fresh Dial fixture, whose gauge
 * object stays inactive until its fields are filled, and then activate it to start the build. The
 * results are read back from the child objects that the dial has made.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/Text.h"
#include "game/fuel/GaugeDial.h"

namespace {

using roadside::GaugeDial;

struct Dial {
    engine::World world;
    GaugeDial* dial = nullptr;
    engine::GameObject* go = nullptr;

    Dial() {
        engine::Screen::SetSize(1280, 720);
        engine::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        canvas->AddComponent<engine::RectTransform>();
        go = world.CreateGameObject("Dial", &canvas->transform());
        go->SetActive(false);  // the gauge's panel starts hidden
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->sizeDelta = {220, 220};
        dial = go->AddComponent<GaugeDial>();
        // Each mark pairs a label with its angle. The scale runs clockwise from 53 down to -95,
        // because positive angles turn counter-clockwise.
        dial->marks = {{"0", 53}, {"13", -33}, {"20", -85}};
        dial->fromAngle = 53;
        dial->toAngle = -95;
        dial->minorStep = 10;
        dial->tickRadius = 100;
        dial->majorLength = 16;
        dial->labelRadius = 72;
    }
    // The screen size is static state, so the default is put back for whatever test runs next.
    ~Dial() { engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight); }

    // Looks at direct children only and returns the first match, or null. All ticks tested here
    // answer to "Tick", so that name yields the one with the lowest child index.
    engine::GameObject* Child(const std::string& name) {
        for (int i = 0; i < go->transform().childCount(); ++i)
            if (go->transform().GetChild(i)->gameObject().name == name)
                return &go->transform().GetChild(i)->gameObject();
        return nullptr;
    }
};

TEST(GaugeDial, BuildsItsScaleOnceWhenFirstShown) {
    Dial d;
    EXPECT_EQ(d.go->transform().childCount(), 0) << "nothing before the gauge is shown";
    d.go->SetActive(true);
    // Three long ticks and numbers, and a short tick every 10 degrees from 53 to -95 (15).
    EXPECT_EQ(d.dial->tickCount(), 3 + 15);
    // The last three children are the number labels, which tickCount() leaves out.
    EXPECT_EQ(d.go->transform().childCount(), 3 + 15 + 3);
    // A second showing must reuse the scale; a rebuild would add to the 18 ticks.
    d.go->SetActive(false);
    d.go->SetActive(true);
    EXPECT_EQ(d.dial->tickCount(), 18);
}

TEST(GaugeDial, NumbersSitAtTheirNeedleAnglesAndTicksReachTheRim) {
    Dial d;
    d.go->SetActive(true);
    constexpr float kRad = 3.14159265358979f / 180.0f;
    for (auto [label, angle] : {std::pair{"0", 53.0f}, {"13", -33.0f}, {"20", -85.0f}}) {
        engine::GameObject* mark = d.Child(std::string("Mark ") + label);
        ASSERT_NE(mark, nullptr) << label;
        EXPECT_EQ(mark->GetComponent<engine::Text>()->text(), label);
        const engine::Vec2 at = mark->GetComponent<engine::RectTransform>()->anchoredPosition;
        // Up is 0 degrees, counter-clockwise positive: "20" at -85 stands right of the centre.
        EXPECT_NEAR(at.x, -std::sin(angle * kRad) * 72, 1e-3) << label;
        EXPECT_NEAR(at.y, std::cos(angle * kRad) * 72, 1e-3) << label;
    }
    engine::GameObject* tick = d.Child("Tick");
    ASSERT_NE(tick, nullptr);
    EXPECT_NEAR(tick->transform().localEulerAngles().z, 53, 1e-3);
    // Upright, the first long tick runs from 84 to 100 units above the dial's centre.
    const engine::Rect centre = engine::RectTransform::ScreenRectOf(*d.go);
    const engine::Rect r = engine::RectTransform::ScreenRectOf(*tick);
    // Screen y grows downward, so yMax is the tick's inner end: tickRadius 100 less majorLength 16
    // gives 84.
    EXPECT_NEAR(centre.center().y - r.yMax(), 84, 0.01);
    EXPECT_NEAR(centre.center().y - r.y, 100, 0.01);
}

}  // namespace
