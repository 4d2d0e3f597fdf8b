/*
 * Runs tweens on real transforms, images and texts inside a World, which moves them forward as the
 * test steps frames or seconds. The tween functions return handles that set loops, delay, link and
 * callbacks, and that can kill the tween later. The tests read the target's own values after
 * stepping, then check what happens when tweens are killed, chained, slowed by the time scale, or
 * lose their target or world.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;
using engine::Ease;
using engine::LoopType;
using engine::Vec3;
namespace tween = engine::tween;

// The transform belongs to an object in the world, so the reference is good only while that object
// and world live.
engine::Transform& Make(engine::World& w, const char* name) {
    return w.CreateGameObject(name)->transform();
}

TEST(Tweens, HalfSecondMoveEndsExactlyOnTargetAndCallsBackOnce) {
    engine::World world;
    auto& t = Make(world, "Nozzle");
    t.SetPosition({1, 2, 3});
    // These numbers are exact in binary floating point, so the literals add no rounding of their
    // own to the equality checks below.
    const Vec3 target{-4.25f, 0.5f, 7.125f};
    int calls = 0;
    auto h = tween::Move(t, target, 0.5f).OnComplete([&] { ++calls; });
    // 0.5 s is 30 frames, so after 29 the move must still be short of its target, and the next
    // frame must finish it.
    world.StepFrames(29);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NE(t.position(), target);
    EXPECT_EQ(calls, 0);
    world.StepFrames(1);
    EXPECT_EQ(t.position(), target) << "exactly, not nearly";
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(h.IsActive());
    world.StepFrames(60);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(t.position(), target);
}

TEST(Tweens, EachKindReachesItsTarget) {
    engine::World world;
    auto& parent = Make(world, "Parent");
    // The parent is off the origin and gets scaled during the child's move, so a LocalMove that
    // worked in world space would miss (1, 1, 1).
    parent.SetPosition({10, 0, 0});
    auto* child = world.CreateGameObject("Child", &parent);
    auto* pic = child->AddComponent<engine::Image>();
    // The three colour channels differ from each other and from 0 and 1, so a fade that touched
    // one of them would show.
    pic->color = {0.2f, 0.4f, 0.6f, 1};
    float value = 0;
    tween::LocalMove(child->transform(), {1, 1, 1}, 0.3f);
    tween::Scale(parent, 2.0f, 0.3f);
    tween::Fill(*pic, 0.75f, 0.3f);
    tween::Fade(*pic, 0.0f, 0.3f);
    tween::Value(5, 9, 0.3f, [&](float v) { value = v; });
    world.StepSeconds(0.5f);
    EXPECT_EQ(child->transform().localPosition(), Vec3(1, 1, 1));
    EXPECT_EQ(parent.localScale(), Vec3(2, 2, 2));
    EXPECT_EQ(pic->fillAmount, 0.75f);
    EXPECT_EQ(pic->color, Color(0.2f, 0.4f, 0.6f, 0)) << "a fade leaves the colour channels alone";
    EXPECT_EQ(value, 9.0f);

    auto* label = world.CreateGameObject("Label")->AddComponent<engine::Text>();
    label->color = Color::Black();
    // The picture is still at alpha 0 from the fade. The check compares the whole colour, so alpha
    // has to arrive at the target's value too.
    tween::Color(*pic, Color::Red(), 0.2f);
    tween::Fade(*label, 0.25f, 0.2f);
    world.StepSeconds(0.25f);
    EXPECT_EQ(pic->color, Color::Red());
    EXPECT_EQ(label->color, Color(0, 0, 0, 0.25f));
}

TEST(Tweens, EndlessYoyoScaleKeepsGoingWithinItsRange) {
    engine::World world;
    auto& hand = Make(world, "Hand");
    int completions = 0;
    auto h =
        tween::Scale(hand, Vec3(0.9f), 0.4f).Loops(-1, LoopType::Yoyo).OnComplete([&] { ++completions; });
    // Both start at the opposite end of the range, so the checks after the loop pass only if the
    // scale really travelled to both ends.
    float lowest = 1, highest = 0.9f;
    // 600 frames are 10 s, or 25 one-way cycles of 0.4 s, enough for many turns at both ends.
    for (int i = 0; i < 600; ++i) {
        world.Step(1.0f / 60);
        Vec3 s = hand.localScale();
        ASSERT_EQ(s.x, s.y);
        lowest = std::min(lowest, s.x);
        highest = std::max(highest, s.x);
        ASSERT_GE(s.x, 0.9f) << "frame " << i;
        ASSERT_LE(s.x, 1.0f) << "frame " << i;
    }
    EXPECT_TRUE(h.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_LT(lowest, 0.901f) << "it does reach the small end";
    EXPECT_GT(highest, 0.999f) << "and comes back";
}

TEST(Tweens, IgnoreTimeScaleRunsAtScaleZeroWhileScaledTweensStandStill) {
    engine::World world;
    auto& door = Make(world, "Door");
    auto& glide = Make(world, "Glide");
    bool doorDone = false;
    tween::LocalRotate(door, {0, 90, 0}, 0.8f).IgnoreTimeScale().OnComplete([&] { doorDone = true; });
    auto scaled = tween::Move(glide, {0, 0, 5}, 0.5f);
    // The time scale is set through a static call, not on this world, and is put back to 1 further
    // down. Both tweens were started before the change, so the scale has to be applied as they
    // run.
    engine::Time::setTimeScale(0);
    world.StepSeconds(1.0f);
    EXPECT_TRUE(doorDone);
    EXPECT_NEAR(door.localEulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(glide.position(), Vec3(0, 0, 0));
    EXPECT_TRUE(scaled.IsActive());
    engine::Time::setTimeScale(1);
    // The move needs its full 0.5 s here, because the second spent at scale 0 added nothing to its
    // clock.
    world.StepSeconds(0.5f);
    EXPECT_EQ(glide.position(), Vec3(0, 0, 5));
}

TEST(Tweens, RotationTakesTheShortWayRound) {
    // The first two pairs cross 0 degrees in both directions, with a short way of 20 degrees. 269
    // instead of 270 gives a turn of 179, just under the half turn. From 0 to 180 both ways are
    // equally long, so there the middle check decides: the tween must turn the way DeltaAngle
    // points.
    struct Case {
        float from, to;
    } cases[] = {{350, 10}, {10, 350}, {90, 270 - 1}, {0, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to);
        engine::World world;
        auto& needle = Make(world, "Needle");
        needle.SetLocalEulerAngles({0, 0, c.from});
        // Linear easing puts frame 15 of 30 on the middle of the turn. That matters for the 0.5
        // degree allowance below, since the 179 degree turn moves about 6 degrees a frame.
        tween::LocalRotate(needle, {0, 0, c.to}, 0.5f).SetEase(Ease::Linear);
        const float span = std::fabs(engine::math::DeltaAngle(c.from, c.to));
        // Larger than the size of a shortest angle between two directions, so the first frame
        // replaces it.
        float nearestToMid = 360;
        // May lie outside 0..360, as with 350 + 20 / 2 = 360; comparing through DeltaAngle removes
        // the full turn.
        const float mid = c.from + engine::math::DeltaAngle(c.from, c.to) / 2;
        for (int i = 0; i < 30; ++i) {
            world.Step(1.0f / 60);
            float z = needle.localEulerAngles().z;
            // Never farther from the start than the short way is long.
            ASSERT_LE(std::fabs(engine::math::DeltaAngle(c.from, z)), span + 1e-3f) << "frame " << i;
            nearestToMid = std::min(nearestToMid, std::fabs(engine::math::DeltaAngle(mid, z)));
        }
        EXPECT_LT(nearestToMid, 0.5f) << "passes the middle of the short way (0 for 350 -> 10)";
        EXPECT_NEAR(engine::math::DeltaAngle(needle.localEulerAngles().z, c.to), 0, 1e-3f);
    }
}

TEST(Tweens, WorldRotationEndsOnTheTargetUnderATurnedParent) {
    engine::World world;
    auto& parent = Make(world, "Pump");
    parent.SetLocalEulerAngles({0, 45, 0});
    auto* handle = world.CreateGameObject("Handle", &parent);
    tween::Rotate(handle->transform(), {-60, 0, 90}, 0.2f);
    world.StepSeconds(0.25f);
    // Compares the angle between the two rotations because different Euler triples can describe
    // the same rotation. A Rotate that wrote the local rotation would be off by the parent's 45
    // degrees.
    EXPECT_LT(engine::math::Angle(handle->transform().rotation(), engine::math::Euler({-60, 0, 90})), 0.01f);
}

TEST(Tweens, KillByHandleAndByTarget) {
    engine::World world;
    auto& a = Make(world, "A");
    auto* bObj = world.CreateGameObject("B");
    auto& b = bObj->transform();
    auto* pic = bObj->AddComponent<engine::Image>();
    int calls = 0;
    auto ha = tween::Move(a, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    tween::Move(b, {5, 0, 0}, 1.0f).OnComplete([&] { ++calls; });
    tween::Scale(b, 3.0f, 1.0f).OnComplete([&] { ++calls; });
    tween::Fill(*pic, 1.0f, 1.0f).OnComplete([&] { ++calls; });
    // A quarter of the way in, so the killed tweens have moved their targets and still have 0.75 s
    // to go.
    world.StepSeconds(0.25f);

    ha.Kill();
    EXPECT_FALSE(ha.IsActive());
    EXPECT_EQ(tween::Kill(b), 2) << "the transform's two tweens, not the image's";
    EXPECT_TRUE(tween::IsTweening(*pic));
    // The transform's tweens are already gone, so the image's fill is the one left to count.
    EXPECT_EQ(tween::Kill(*bObj), 1) << "a game object covers its components' tweens";
    const Vec3 aStopped = a.position(), bStopped = b.position();
    // Longer than the 0.75 s that remained, so a tween that had survived would have moved its
    // target and called back by now.
    world.StepSeconds(1.5f);
    EXPECT_EQ(a.position(), aStopped);
    EXPECT_EQ(b.position(), bStopped);
    EXPECT_EQ(calls, 0) << "killing does not complete";
    EXPECT_EQ(world.tweens().ActiveCount(), 0);

    // Killing with completion jumps to the end and calls back, once.
    auto hc = tween::Move(a, {9, 9, 9}, 5.0f).OnComplete([&] { ++calls; });
    world.StepFrames(1);
    hc.Kill(true);
    EXPECT_EQ(a.position(), Vec3(9, 9, 9));
    EXPECT_EQ(calls, 1);
    // The tween has ended, so a second completing kill must not call back again.
    hc.Kill(true);
    world.StepFrames(10);
    EXPECT_EQ(calls, 1);
}

TEST(Tweens, DestroyedTargetEndsSilently) {
    engine::World world;
    auto* car = world.CreateGameObject("Car");
    auto* bar = world.CreateGameObject("Bar")->AddComponent<engine::Image>();
    int calls = 0;
    auto move = tween::Move(car->transform(), {0, 0, 50}, 1.0f).OnComplete([&] { ++calls; });
    auto fill = tween::Fill(*bar, 1.0f, 1.0f).OnComplete([&] { ++calls; });
    // A value tween linked to a component stops with it instead of writing into freed memory.
    auto* owner = world.CreateGameObject("Owner")->AddComponent<engine::Image>();
    auto value =
        tween::Value(0, 1, 1.0f, [owner](float v) { owner->fillAmount = v; }).SetLink(*owner).OnComplete([&] {
            ++calls;
        });
    world.StepSeconds(0.5f);
    engine::Destroy(car);
    engine::Destroy(&bar->gameObject());
    // Only the component is destroyed and its game object stays, so the link has to follow the
    // component itself. The value callback holds a raw pointer to it and must not run after this.
    engine::Destroy(owner);
    // Brings the total to 1.5 s, past the 1 s at which the three tweens would have completed.
    world.StepSeconds(1.0f);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fill.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(world.tweens().ActiveCount(), 0);
    move.Kill(true);  // a handle to an ended tween is harmless
    // Setters on an ended tween must neither restart it nor run the new callback at once, and they
    // still return something that can be chained.
    move.OnComplete([&] { ++calls; }).Loops(3).SetEase(Ease::OutBack);
    EXPECT_EQ(calls, 0);
}

TEST(Tweens, ChainedTweensStartFromWhereThePreviousOneEnded) {
    // A pop-up banner: snap to 0, grow to 1, hold, shrink to 0, each started by the last.
    engine::World world;
    auto& banner = Make(world, "TaskCompleteImg");
    std::vector<float> ends;
    bool done = false;
    // Far shorter than one frame, so the snap completes on the first step. The nested callbacks
    // capture locals by reference, so those locals must live until the chain is done.
    tween::Scale(banner, 0.0f, 0.00001f).OnComplete([&] {
        ends.push_back(banner.localScale().x);
        tween::Scale(banner, 1.0f, 0.5f).OnComplete([&] {
            ends.push_back(banner.localScale().x);
            // Scaling from 1 to 1 changes nothing and serves as a 2 s timer.
            tween::Scale(banner, 1.0f, 2.0f).OnComplete([&] {
                tween::Scale(banner, 0.0f, 0.5f).OnComplete([&] { done = true; });
            });
        });
    });
    world.StepFrames(1);
    EXPECT_EQ(ends, std::vector<float>{0.0f});
    world.StepSeconds(0.55f);
    EXPECT_EQ(ends, (std::vector<float>{0.0f, 1.0f}));
    world.StepSeconds(1.5f);  // in the 2 s hold
    EXPECT_FALSE(done);
    EXPECT_EQ(banner.localScale().x, 1.0f);
    // The total is now about 3.17 s, past the 3 s that the grow, hold and shrink take together.
    world.StepSeconds(1.1f);
    EXPECT_TRUE(done);
    EXPECT_EQ(banner.localScale(), Vec3(0, 0, 0));
}

TEST(Tweens, DelayAndTimeScaleShareTheTweensClock) {
    engine::World world;
    auto& t = Make(world, "T");
    tween::LocalMove(t, {1, 0, 0}, 0.5f).SetDelay(1.0f);
    // Set after the tween was made, so the scale must be read while stepping and not fixed at
    // creation. It slows the delay as well as the move: 1.5 s of game time takes 3 s of stepping.
    engine::Time::setTimeScale(0.5f);
    world.StepSeconds(1.9f);  // 0.95 s of game time: still waiting
    EXPECT_EQ(t.localPosition(), Vec3(0, 0, 0));
    world.StepSeconds(1.2f);  // 1.55 s: delay and tween done
    EXPECT_EQ(t.localPosition(), Vec3(1, 0, 0));
}

TEST(Tweens, HandlesOutliveTheirWorld) {
    engine::TweenHandle h;
    EXPECT_FALSE(h.IsActive());
    h.Kill();
    {
        engine::World world;
        auto& t = Make(world, "T");
        // Endless, so within this block nothing but the end of the world can stop it.
        h = tween::Move(t, {1, 1, 1}, 10.0f).Loops(-1);
        world.StepFrames(2);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    // The transform went with the world, so a completing kill must do nothing here instead of
    // writing the end value.
    h.Kill(true);
    h.SetDelay(1).IgnoreTimeScale();
}

}  // namespace
