#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace {

using engine::AnimationClip;
using engine::Vec3;

AnimationClip ClipFrom(const char* text) {
    AnimationClip clip;
    std::vector<std::string> errors;
    EXPECT_TRUE(AnimationClip::FromJson(nlohmann::json::parse(text), clip, "clip", errors));
    for (auto& e : errors) ADD_FAILURE() << e;
    return clip;
}

TEST(AnimationClipTest, KeyframesInterpolateLinearlyAndHoldAtTheEnds) {
    AnimationClip clip = ClipFrom(R"({"name": "Swing", "tracks": [{"path": "Arm", "property": "localPosition",
        "keys": [{"time": 0.5, "value": [0, 0, 0]}, {"time": 1.5, "value": [2, -4, 10]}, {"time": 2, "value": [2, 0, 10]}]}]})");
    const auto& track = clip.tracks.at(0);
    struct Case {
        float t;
        Vec3 expected;
    } cases[] = {
        {0.0f, {0, 0, 0}},     // before the first key: the first value
        {1.0f, {1, -2, 5}},    // halfway between keys 0 and 1
        {1.75f, {2, -2, 10}},  // halfway between keys 1 and 2
        {2.0f, {2, 0, 10}},    // on the last key
        {9.0f, {2, 0, 10}},    // after it
    };
    for (const auto& c : cases) {
        Vec3 v = track.Sample(c.t);
        EXPECT_NEAR(v.x, c.expected.x, 1e-5) << "t=" << c.t;
        EXPECT_NEAR(v.y, c.expected.y, 1e-5) << "t=" << c.t;
        EXPECT_NEAR(v.z, c.expected.z, 1e-5) << "t=" << c.t;
    }
    EXPECT_FLOAT_EQ(clip.length, 2.0f);  // taken from the last key
}

TEST(AnimationClipTest, LoopingEventsRepeatEveryLoopAndOthersFireOnce) {
    AnimationClip clip = ClipFrom(R"({"name": "Step", "length": 1, "events": [
        {"time": 0, "function": "Start"}, {"time": 0.5, "function": "Mid"}]})");
    auto names = [&](double from, double to, bool includeFrom, bool loop) {
        std::vector<const AnimationClip::Event*> out;
        clip.EventsBetween(from, to, includeFrom, loop, out);
        std::string s;
        for (auto* e : out) s += e->function + " ";
        return s;
    };
    EXPECT_EQ(names(0, 0.1, true, true), "Start ");   // entering at 0 includes the first instant
    EXPECT_EQ(names(0, 0.1, false, true), "");        // ...but a later step from 0 does not repeat it
    EXPECT_EQ(names(0.4, 0.5, false, true), "Mid ");  // the end of a step is included
    EXPECT_EQ(names(0.5, 0.6, false, true), "");      // and not fired again by the next
    EXPECT_EQ(names(0.9, 2.6, false, true), "Start Mid Start Mid ");  // a long step passes two loops
    EXPECT_EQ(names(0.9, 2.6, false, false), "");                     // a clip that does not loop is over
    EXPECT_EQ(names(0.2, 5.0, false, false), "Mid ");
}

TEST(AnimationClipTest, RootDeltaCountsWholeLoops) {
    AnimationClip clip =
        ClipFrom(R"({"name": "Walk", "loop": true, "tracks": [{"path": "", "property": "localPosition",
        "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, -2]}]}]})");
    const auto& root = clip.tracks.at(0);
    EXPECT_NEAR(clip.RootDelta(root, 0.25, 0.75, true).z, -1.0f, 1e-5);
    EXPECT_NEAR(clip.RootDelta(root, 0.75, 2.25, true).z, -3.0f, 1e-5);   // across two loop ends
    EXPECT_NEAR(clip.RootDelta(root, 0.75, 2.25, false).z, -0.5f, 1e-5);  // clamped at the end
}

TEST(AnimationClipTest, MalformedClipsAreRefusedWithTheReason) {
    struct Case {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"tracks": []})", "needs a name"},
        {R"({"name": "A", "tracks": [{"path": "Arm", "property": "rotation", "keys": [{"time": 0, "value": [0,0,0]}]}]})",
         "property must be"},
        {R"({"name": "A", "tracks": [{"path": "Arm", "property": "localScale", "keys": [{"time": 1, "value": [1,1,1]},
            {"time": 0.5, "value": [1,1,1]}]}]})",
         "must increase"},
        {R"({"name": "A", "length": 1, "events": [{"time": 2, "function": "Late"}]})",
         "after the clip's length"},
        {R"({"name": "A", "events": [{"time": 0.5}]})", "\"function\""},
        {R"({"name": "A", "speed": 2})", "unknown key \"speed\""},
    };
    for (const auto& c : cases) {
        AnimationClip clip;
        std::vector<std::string> errors;
        EXPECT_FALSE(AnimationClip::FromJson(nlohmann::json::parse(c.json), clip, "clip", errors)) << c.json;
        ASSERT_FALSE(errors.empty()) << c.json;
        EXPECT_NE(errors.front().find(c.reason), std::string::npos) << errors.front();
    }
}

}  // namespace
