/*
 * Plays small JSON controllers on Animators inside a World and checks states, triggers, clip
 * events, poses and behaviour callbacks. Most tests build a Rig, set parameters, step frames of
 * 1/60 s and read the result; a parameter set from outside has its effect in the next step, not at
 * once. Registered helper components record the events they receive. Behaviours are created from
 * the JSON, out of a test's reach, so they write through the global journal pointer, which a test
 * sets for as long as it listens.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimatorIKListener.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "support/LogLines.h"

namespace {
using roadside::testing::LogLines;

using engine::Animator;
using engine::AnimatorController;
using engine::AvatarIKGoal;
using engine::GameObject;
using engine::Vec3;
using engine::World;

// Load errors become test failures without ending the test, so all of them are shown. Text that is
// not JSON throws from the parse instead.
std::shared_ptr<const AnimatorController> Controller(const std::string& text) {
    std::vector<std::string> errors;
    auto c = AnimatorController::FromJson(nlohmann::json::parse(text), "test.json", errors);
    for (auto& e : errors) ADD_FAILURE() << e;
    return c;
}

// Counts warnings and errors while it lives.
// Receives animation events by name.
class AnimTestReceiver : public engine::Component {
  public:
    std::vector<double> stepTimes;
    std::vector<int> taken;
    void OnStep() { stepTimes.push_back(world().time().gameTime()); }
    void Take(int v) { taken.push_back(v); }
    // Clip events find their target by these names. The string is what a clip's "function" must
    // match.
    static void Bind(engine::TypeBuilder<AnimTestReceiver>& t) {
        t.op("OnStep", &AnimTestReceiver::OnStep);
        t.op("Take", &AnimTestReceiver::Take);
    }
};
ENGINE_REGISTER(AnimTestReceiver);

// Points at a vector local to the listening test, which has to set it back to null before that
// vector goes away. While it is null, behaviours run without recording.
std::vector<std::string>* journal = nullptr;

// Writes its callbacks into the journal as "label:Callback".
class AnimTestJournal : public engine::StateMachineBehaviour {
  public:
    std::string label;
    void OnStateEnter(Animator&, const engine::AnimatorStateInfo&, int) override { Note("Enter"); }
    void OnStateUpdate(Animator&, const engine::AnimatorStateInfo&, int) override { Note("Update"); }
    void OnStateExit(Animator&, const engine::AnimatorStateInfo&, int) override { Note("Exit"); }
    void OnStateMachineEnter(Animator&, int) override { Note("MachineEnter"); }
    void OnStateMachineExit(Animator&, int) override { Note("MachineExit"); }
    void Note(const char* what) {
        if (journal) journal->push_back(label + ":" + what);
    }
    // Fills label from the behaviour's JSON entry. A key that is not bound here is reported at
    // load, as "colour" is further down.
    static void Bind(engine::RecordBuilder<AnimTestJournal>& b) { b.field("label", &AnimTestJournal::label); }
};
ENGINE_REGISTER_BEHAVIOUR(AnimTestJournal);

// Pulls the right hand toward a goal with a given weight in every IK pass.
class HandReacher : public engine::Component, public engine::IAnimatorIKListener {
  public:
    Vec3 goal{2, 1, 0};
    float weight = 1;
    int passes = 0;
    void OnAnimatorIK(int layer) override {
        // Counts passes even at weight 0, so a test can tell a pass without effect from one that
        // never ran. Goal and weight are set again each time.
        ++passes;
        auto* a = GetComponent<Animator>();
        a->SetIKPosition(AvatarIKGoal::RightHand, goal);
        a->SetIKPositionWeight(AvatarIKGoal::RightHand, weight);
    }
};

// Stands in for the driver's get-in/get-out component: records the clip events it receives.
class AnimTestDoorUser : public engine::Component {
  public:
    std::vector<std::string> calls;
    void DoorOpen() { calls.push_back("DoorOpen"); }
    void outing() { calls.push_back("outing"); }
    void CloseDoor() { calls.push_back("CloseDoor"); }
    void DoorOpenAgain() { calls.push_back("DoorOpenAgain"); }
    void DoorCloseAgain() { calls.push_back("DoorCloseAgain"); }
    void Siting() { calls.push_back("Siting"); }
    static void Bind(engine::TypeBuilder<AnimTestDoorUser>& t) {
        t.op("DoorOpen", &AnimTestDoorUser::DoorOpen);
        t.op("outing", &AnimTestDoorUser::outing);
        t.op("CloseDoor", &AnimTestDoorUser::CloseDoor);
        t.op("DoorOpenAgain", &AnimTestDoorUser::DoorOpenAgain);
        t.op("DoorCloseAgain", &AnimTestDoorUser::DoorCloseAgain);
        t.op("Siting", &AnimTestDoorUser::Siting);
    }
};
ENGINE_REGISTER(AnimTestDoorUser);

// A body with an Animator and one child named "Arm", the path that the clips address. The raw
// pointers refer to objects of the rig's own world and are good for as long as the rig lives.
struct Rig {
    World world;
    GameObject* body;
    GameObject* arm;
    Animator* anim;
    explicit Rig(const std::string& controller) {
        body = world.CreateGameObject("Body");
        arm = world.CreateGameObject("Arm", &body->transform());
        anim = body->AddComponent<Animator>();
        // Comes last because the controller looks up its paths among the children that exist now.
        // An object added later needs Rebind.
        anim->SetController(Controller(controller));
    }
};

// Seated leaves on the GetOut trigger. Out has no condition, only an exit time of 1, so it returns
// by itself once its 0.5 s clip has played, about 30 frames later.
const char* kSeatedController = R"({
  "parameters": [{"name": "GetOut", "type": "Trigger"}],
  "clips": [{"name": "Sit", "length": 1, "loop": true}, {"name": "Out", "length": 0.5}],
  "layers": [{"name": "Base", "defaultState": "Seated",
    "states": [{"name": "Seated", "clip": "Sit"}, {"name": "Out", "clip": "Out"}],
    "transitions": [{"from": "Seated", "to": "Out", "conditions": [{"parameter": "GetOut"}]},
                    {"from": "Out", "to": "Seated", "hasExitTime": true, "exitTime": 1}]}]})";

TEST(AnimatorTest, TriggerTransitionHappensOnceAndConsumesTheTrigger) {
    Rig rig(kSeatedController);
    int entries = 0;
    std::string last;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            // Steps one frame at a time, since a visit to Out could begin and end unseen within a
            // longer step.
            rig.world.StepFrames(1);
            std::string now = rig.anim->GetCurrentStateName(0);
            if (now == "Out" && last != "Out") ++entries;
            last = now;
        }
    };
    run(1);
    EXPECT_EQ(last, "Seated");
    rig.anim->SetTrigger("GetOut");
    run(1);
    EXPECT_EQ(last, "Out");
    EXPECT_FALSE(rig.anim->GetTrigger("GetOut"));
    // Two seconds are enough for Out to finish and for a trigger that was not spent to send the
    // body out again; the count of 1 rules that out.
    run(120);
    EXPECT_EQ(entries, 1);
    EXPECT_EQ(last, "Seated");

    // A trigger no transition of the current state uses waits until one does.
    rig.anim->SetTrigger("GetOut");
    run(1);
    EXPECT_EQ(entries, 2);
    rig.anim->SetTrigger("GetOut");  // set while in Out: kept...
    // 10 of Out's 30 frames: still in Out, whose only transition does not use the trigger.
    run(10);
    EXPECT_TRUE(rig.anim->GetTrigger("GetOut"));
    run(60);  // ...and spent as soon as Out has gone back to Seated
    EXPECT_EQ(entries, 3);
    EXPECT_FALSE(rig.anim->GetTrigger("GetOut"));
}

TEST(AnimatorTest, AllConditionsMustHoldAndOnlyATakenTransitionSpendsItsTrigger) {
    Rig rig(R"({
      "parameters": [{"name": "GetInCar", "type": "Trigger"}, {"name": "IsSitting", "type": "Bool"}],
      "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B",
          "conditions": [{"parameter": "GetInCar"}, {"parameter": "IsSitting", "mode": "If"}]}]}]})");
    // One of two conditions holds. If merely testing the trigger spent it, setting the bool
    // afterwards could no longer move the state.
    rig.anim->SetTrigger("GetInCar");
    rig.world.StepFrames(5);
    EXPECT_TRUE(rig.anim->IsInState(0, "A"));
    EXPECT_TRUE(rig.anim->GetTrigger("GetInCar"));
    rig.anim->SetBool("IsSitting", true);
    rig.world.StepFrames(1);
    EXPECT_TRUE(rig.anim->IsInState(0, "B"));
    EXPECT_FALSE(rig.anim->GetTrigger("GetInCar"));
}

TEST(AnimatorTest, BoolIntAndFloatConditions) {
    // One float serves all types: a bool is 0 or 1 and an int is cast. The rows where value and
    // threshold are equal pin Greater and Less as strict comparisons.
    struct Case {
        const char* type;
        const char* mode;
        float threshold;
        float value;
        bool moves;
    } cases[] = {
        {"Bool", "If", 0, 1, true},
        {"Bool", "If", 0, 0, false},
        {"Bool", "IfNot", 0, 0, true},
        {"Bool", "IfNot", 0, 1, false},
        {"Int", "Greater", 2, 3, true},
        {"Int", "Greater", 2, 2, false},
        {"Int", "Less", 2, 1, true},
        {"Int", "Less", 2, 2, false},
        {"Int", "Equals", 2, 2, true},
        {"Int", "Equals", 2, 3, false},
        {"Int", "NotEqual", 2, 3, true},
        {"Int", "NotEqual", 2, 2, false},
        {"Float", "Greater", 0.5f, 0.6f, true},
        {"Float", "Greater", 0.5f, 0.5f, false},
        {"Float", "Less", 0.5f, 0.4f, true},
        {"Float", "Less", 0.5f, 0.5f, false},
    };
    for (const auto& c : cases) {
        nlohmann::json doc =
            nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}],
            "transitions": [{"from": "A", "to": "B"}]}]})");
        // The additional outer braces make this an array holding one object; without them nlohmann
        // would read the pairs as the object itself.
        doc["parameters"] = {{{"name", "P"}, {"type", c.type}}};
        doc["layers"][0]["transitions"][0]["conditions"] = {
            {{"parameter", "P"}, {"mode", c.mode}, {"threshold", c.threshold}}};
        Rig rig(doc.dump());
        std::string type = c.type;
        // The setter has to fit the declared type, because a mismatched one warns and leaves the
        // parameter as it was.
        if (type == "Bool")
            rig.anim->SetBool("P", c.value != 0);
        else if (type == "Int")
            rig.anim->SetInteger("P", static_cast<int>(c.value));
        else
            rig.anim->SetFloat("P", c.value);
        rig.world.StepFrames(1);
        EXPECT_EQ(rig.anim->IsInState(0, "B"), c.moves)
            << c.type << " " << c.mode << " " << c.threshold << " vs " << c.value;
    }
}

TEST(AnimatorTest, ExitTimeWaitsForTheStateToPlayThatFar) {
    Rig rig(R"({"clips": [{"name": "Open", "length": 1}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Open"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5}]}]})");
    // One frame short of the exit time. The 30th frame reaches exactly 0.5, so the test also fixes
    // that the limit itself counts as reached.
    rig.world.StepFrames(29);  // 0.483 s
    EXPECT_TRUE(rig.anim->IsInState(0, "A"));
    EXPECT_NEAR(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, 29 / 60.0f, 1e-4);
    rig.world.StepFrames(1);  // 0.5 s
    EXPECT_TRUE(rig.anim->IsInState(0, "B"));
}

TEST(AnimatorTest, LoopingExitTimeIsOfferedOncePerLoop) {
    Rig rig(R"({"parameters": [{"name": "CanExit", "type": "Bool"}],
      "clips": [{"name": "Idle", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Idle"}, {"name": "B"}],
        "transitions": [{"from": "A", "to": "B", "hasExitTime": true, "exitTime": 0.5,
                         "conditions": [{"parameter": "CanExit", "mode": "If"}]}]}]})");
    rig.world.StepFrames(42);  // 0.7 s: the first chance went by with CanExit false
    rig.anim->SetBool("CanExit", true);
    // Now at frame 82, well beyond the first half with the condition true. A plain "time is past
    // 0.5" test would have left at frame 43; the next chance comes at 1.5 s.
    rig.world.StepFrames(40);  // 1.37 s
    EXPECT_TRUE(rig.anim->IsInState(0, "A"));
    rig.world.StepFrames(12);  // 1.57 s: past the second loop's half
    EXPECT_TRUE(rig.anim->IsInState(0, "B"));
}

TEST(AnimatorTest, AnimationEventsCallOperationsOncePerLoop) {
    struct Case {
        bool loop;
        size_t calls;
    } cases[] = {{true, 3}, {false, 1}};
    for (const auto& c : cases) {
        nlohmann::json doc = nlohmann::json::parse(R"({"clips": [{"name": "Walk", "length": 1,
            "events": [{"time": 0.25, "function": "OnStep"}, {"time": 0.5, "function": "Take", "arg": 7},
                       {"time": 0.75, "function": "NobodyHasThis"}]}],
          "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})");
        // Set after parsing, so the same clip serves the looping and the single run.
        doc["clips"][0]["loop"] = c.loop;
        // Created before the rig, so warnings given while the controller loads are counted too.
        LogLines log(engine::LogLevel::Warning);
        Rig rig(doc.dump());
        auto* first = rig.body->AddComponent<AnimTestReceiver>();
        auto* second = rig.body->AddComponent<AnimTestReceiver>();
        // 180 frames are 3 s: three rounds of the 1 s clip when it loops, one when it does not.
        rig.world.StepFrames(180);
        ASSERT_EQ(first->stepTimes.size(), c.calls) << "loop " << c.loop;
        EXPECT_EQ(second->stepTimes.size(), c.calls);  // every component that has the operation
        // An event fires in the frame whose step passes its time, so it can be up to 1/60 s late.
        // In round i it is due at 0.25 + i.
        for (size_t i = 0; i < c.calls; ++i) EXPECT_NEAR(first->stepTimes[i], 0.25 + i, 1.0 / 60 + 1e-6);
        EXPECT_EQ(first->taken, std::vector<int>(c.calls, 7));
        EXPECT_EQ(log.CountContaining("NobodyHasThis"), 1);  // said once, not every loop
    }
}

TEST(AnimatorTest, KeyframesPoseChildrenAndAStateWithoutThemRestoresTheRestPose) {
    Rig rig(R"({"parameters": [{"name": "Sit", "type": "Bool"}],
      "clips": [{"name": "SitDown", "length": 1, "tracks": [
          {"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 2, 0]}]},
          {"path": "Arm", "property": "localEulerAngles", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [90, 0, 0]}]}]}],
      "layers": [{"name": "Base", "defaultState": "Sitting", "states": [{"name": "Sitting", "clip": "SitDown"}, {"name": "Standing"}],
        "transitions": [{"from": "Sitting", "to": "Standing", "conditions": [{"parameter": "Sit", "mode": "IfNot"}]}]}]})");
    // Set before the first step; an unset bool is false and would meet the IfNot condition,
    // leaving Sitting at once.
    rig.anim->SetBool("Sit", true);
    // 30 frames are half of the 1 s clip, so the arm is halfway between its keys: y = 1 and 45
    // degrees.
    rig.world.StepFrames(30);
    auto& arm = rig.arm->transform();
    EXPECT_NEAR(arm.localPosition().y, 1.0f, 1e-3);
    EXPECT_LT(engine::math::Angle(arm.localRotation(), engine::math::Euler({45, 0, 0})), 0.1f);
    rig.world.StepFrames(60);  // past the end: held on the last key
    EXPECT_NEAR(arm.localPosition().y, 2.0f, 1e-4);
    EXPECT_LT(engine::math::Angle(arm.localRotation(), engine::math::Euler({90, 0, 0})), 0.1f);
    rig.anim->SetBool("Sit", false);
    rig.world.StepFrames(1);
    EXPECT_TRUE(rig.anim->IsInState(0, "Standing"));
    // Standing has no clip that writes to the arm, so the rest pose has to be put back or the arm
    // would stay at y = 2 and 90 degrees.
    EXPECT_NEAR(arm.localPosition().y, 0.0f, 1e-5);
    EXPECT_LT(engine::math::Angle(arm.localRotation(), engine::Quat(1, 0, 0, 0)), 0.01f);
}

TEST(AnimatorTest, BehavioursHearEnterUpdateAndExitInOrder) {
    std::vector<std::string> log;
    journal = &log;
    {
        // The inner block destroys the rig while the journal is still set, so the expected list
        // also shows that tearing down adds no callbacks.
        Rig rig(R"({"parameters": [{"name": "Go", "type": "Trigger"}],
          "layers": [{"name": "Base",
            "stateMachines": [{"name": "Steps", "behaviours": [{"type": "AnimTestJournal", "label": "M"}]}],
            "states": [{"name": "A", "behaviours": [{"type": "AnimTestJournal", "label": "A"}]},
                       {"name": "B", "machine": "Steps", "behaviours": [{"type": "AnimTestJournal", "label": "B"}]}],
            "transitions": [{"from": "A", "to": "B", "conditions": [{"parameter": "Go"}]},
                            {"from": "B", "to": "A", "conditions": [{"parameter": "Go"}]}]}]})");
        rig.world.StepFrames(2);
        rig.anim->SetTrigger("Go");
        rig.world.StepFrames(2);
        rig.anim->SetTrigger("Go");
        rig.world.StepFrames(1);
    }
    journal = nullptr;
    // The machine's behaviours run before the state's on entering and updating, and after them on
    // leaving. The first state gets Enter and Update in one frame, while a state entered through a
    // transition waits for the next frame for its first Update.
    const std::vector<std::string> expected = {
        "A:Enter", "A:Update", "A:Update",
        // frame 3: A plays its frame, then the trigger takes it into the machine
        "A:Update", "A:Exit", "M:MachineEnter", "M:Enter", "B:Enter", "M:Update", "B:Update",
        // frame 5: out again
        "M:Update", "B:Update", "B:Exit", "M:Exit", "M:MachineExit", "A:Enter"};
    EXPECT_EQ(log, expected);
}

TEST(AnimatorTest, UnknownBehaviourTypeIsReportedAndTheRestStillRuns) {
    LogLines log(engine::LogLevel::Warning);
    Rig rig(R"({"layers": [{"name": "Base", "states": [{"name": "A",
        "behaviours": [{"type": "NoSuchBehaviour"}, {"type": "AnimTestJournal", "label": "A", "colour": "red"}]}]}]})");
    // Both complaints are already there before any frame has run, so they come from loading.
    EXPECT_EQ(log.CountContaining("NoSuchBehaviour"), 1);
    EXPECT_EQ(log.CountContaining("colour"), 1);
    std::vector<std::string> seen;
    journal = &seen;
    rig.world.StepFrames(1);
    journal = nullptr;
    // One unknown type and one unknown key cost nothing else: the second behaviour still exists
    // and has its label.
    EXPECT_EQ(seen, (std::vector<std::string>{"A:Enter", "A:Update"}));
}

TEST(AnimatorTest, LayerWeightBlendsOverTheBaseLayer) {
    Rig rig(
        R"({"clips": [{"name": "Rest", "tracks": [{"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 0, 0]}]}]},
                         {"name": "Wave", "tracks": [{"path": "Arm", "property": "localPosition", "keys": [{"time": 0, "value": [0, 2, 0]}]}]}],
      "layers": [{"name": "Base", "states": [{"name": "Idle", "clip": "Rest"}]},
                 {"name": "Arms", "states": [{"name": "Wave", "clip": "Wave"}]}]})");
    // The base layer puts the arm at y = 0 and the layer above at y = 2, so weight 0.5 gives 1. A
    // weight of 3 is held at 1 and gives 2, not 6.
    struct Case {
        float weight;
        float y;
    } cases[] = {{0, 0}, {0.5f, 1}, {1, 2}, {3, 2}};
    EXPECT_EQ(rig.anim->GetLayerWeight(1), 0.0f);  // layers above the base start silent
    for (const auto& c : cases) {
        rig.anim->SetLayerWeight(1, c.weight);
        rig.world.StepFrames(1);
        EXPECT_NEAR(rig.arm->transform().localPosition().y, c.y, 1e-5) << "weight " << c.weight;
    }
    EXPECT_EQ(rig.anim->GetLayerWeight(1), 1.0f);  // clamped
    EXPECT_EQ(rig.anim->GetLayerIndex("Arms"), 1);
}

TEST(AnimatorTest, RootMotionMovesTheObjectOnlyWhenApplied) {
    for (bool apply : {true, false}) {
        Rig rig(
            R"({"clips": [{"name": "Walk", "length": 1, "loop": true, "tracks": [{"path": "", "property": "localPosition",
              "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, -2]}]}]}],
          "layers": [{"name": "Base", "states": [{"name": "Walk", "clip": "Walk"}]}]})");
        // Turned by 90 degrees, the clip's own -Z motion points along the world's -X, which shows
        // that root motion follows the object's facing.
        rig.body->transform().SetRotation(engine::math::Euler({0, 90, 0}));  // facing -X
        rig.anim->applyRootMotion = apply;
        // Two rounds of the 1 s clip at 2 units each make 4. The jump back to the first key at
        // each loop end must not cancel the distance.
        rig.world.StepFrames(120);
        Vec3 p = rig.body->transform().position();
        EXPECT_NEAR(p.x, apply ? -4.0f : 0.0f, 0.02f) << "applyRootMotion " << apply;
        // Without root motion the root track must not write the body's position either, so the
        // body stays at the origin in that case.
        EXPECT_NEAR(p.z, 0.0f, 1e-3);
        EXPECT_NEAR(p.y, 0.0f, 1e-5);
    }
}

TEST(AnimatorTest, IKPullsTheHandTowardItsGoalByWeightWithoutDrifting) {
    for (float weight : {1.0f, 0.5f, 0.0f}) {
        Rig rig(R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}]})");
        auto* hand = rig.world.CreateGameObject("RightHand", &rig.arm->transform());
        // Body and arm are at the origin, so this is also the hand's world position. It shares y =
        // 1 with the goal, and the pull shows in x alone.
        hand->transform().SetLocalPosition({0.5f, 1, 0});
        rig.anim->Rebind();  // the hand came after the controller
        auto* reacher = rig.body->AddComponent<HandReacher>();
        reacher->weight = weight;
        for (int frame = 0; frame < 10; ++frame) {
            rig.world.StepFrames(1);
            Vec3 p = hand->transform().position();
            // From 0.5 toward the goal at 2: weight 1 gives 2, weight 0.5 gives 1.25, weight 0
            // leaves 0.5. The same value is expected in all ten frames, so each pull has to start
            // from the rest pose; starting from the last result would give 1.625 in the second
            // frame.
            EXPECT_NEAR(p.x, 0.5f + 1.5f * weight, 1e-4) << "weight " << weight << " frame " << frame;
            EXPECT_NEAR(p.y, 1.0f, 1e-4);
        }
        // One layer means one pass per frame, at weight 0 as well.
        EXPECT_EQ(reacher->passes, 10);
    }
}

TEST(AnimatorTest, PlayJumpsAtTheNextEvaluationAndReportsNormalizedTime) {
    Rig rig(R"({"clips": [{"name": "Long", "length": 2}],
      "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B", "clip": "Long"}]}]})");
    rig.world.StepFrames(1);
    rig.anim->Play("B");
    // Play only leaves a request; until the next step the old state is still reported.
    EXPECT_TRUE(rig.anim->IsInState(0, "A"));
    rig.world.StepFrames(30);
    auto info = rig.anim->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("B"));
    // 30 frames are 0.5 s of a 2 s clip. An exact 0.25 means that B already plays during the frame
    // in which it is entered.
    EXPECT_NEAR(info.normalizedTime, 0.25f, 1e-4);
    EXPECT_FLOAT_EQ(info.length, 2.0f);
}

TEST(AnimatorTest, UnknownParametersWarnOnceAndChangeNothing) {
    LogLines log(engine::LogLevel::Warning);
    Rig rig(kSeatedController);
    // Names are case sensitive, and three tries give one warning, so a call made in each frame
    // does not flood the log.
    for (int i = 0; i < 3; ++i) rig.anim->SetBool("Getout", true);
    rig.anim->SetBool("GetOut", true);  // a trigger, not a bool
    rig.world.StepFrames(2);
    EXPECT_EQ(log.CountContaining("\"Getout\" does not exist"), 1);
    EXPECT_EQ(log.CountContaining("SetBool on parameter \"GetOut\""), 1);
    // Had the wrong call set the trigger after all, the two frames would have moved the body to
    // Out.
    EXPECT_TRUE(rig.anim->IsInState(0, "Seated"));
}

TEST(AnimatorTest, TimeScaleZeroHoldsNormalAnimatorsButNotUnscaledOnes) {
    for (auto mode : {engine::AnimatorUpdateMode::Normal, engine::AnimatorUpdateMode::UnscaledTime}) {
        Rig rig(
            R"({"clips": [{"name": "Long", "length": 10}], "layers": [{"name": "Base", "states": [{"name": "A", "clip": "Long"}]}]})");
        rig.anim->updateMode = mode;
        rig.world.time().SetScale(0);
        // 60 frames are 1 s of unscaled time, a tenth of the 10 s clip, while game time stands
        // still at scale 0.
        rig.world.StepFrames(60);
        float expected = mode == engine::AnimatorUpdateMode::Normal ? 0.0f : 0.1f;
        EXPECT_NEAR(rig.anim->GetCurrentAnimatorStateInfo(0).normalizedTime, expected, 1e-4);
    }
}

// The shipped driver: its clips come from the human model. In a window the model's poses
// play on the rig's children; headless, the same events fire at the same times but no pose
// is sampled, so the limbs stay at rest.
TEST(AnimatorTest, ShippedDriverControllerRunsTheDoorSequence) {
    for (bool headless : {false, true}) {
        engine::WorldOptions o;
        o.headless = headless;
        World world(o);
        GameObject* driver = world.CreateGameObject("Driver");
        // The model's poses play on children of these names, so they have to exist before the
        // first step loads the controller.
        for (const char* limb : {"Torso", "Head", "LeftArm", "RightArm", "LeftLeg", "RightLeg"})
            world.CreateGameObject(limb, &driver->transform());
        auto* user = driver->AddComponent<AnimTestDoorUser>();
        auto* anim = driver->AddComponent<Animator>();
        // Set by name and not handed over as an object; the controller is there once the first
        // frame has run.
        anim->controller = "Driver";  // assets/animators/Driver.json
        world.StepFrames(1);
        ASSERT_TRUE(anim->runtimeController());
        EXPECT_TRUE(anim->IsInState(0, "Seated"));
        // Measures how far the leg is turned from its rest rotation. The angle has no sign, so it
        // tells bent from straight but not which way.
        auto legX = [&] {
            return engine::math::Angle(driver->transform().Find("LeftLeg")->localRotation(),
                                       engine::Quat(1, 0, 0, 0));
        };
        const float seated = headless ? 0.0f : 90.0f;
        EXPECT_NEAR(legX(), seated, 0.5f) << (headless ? "headless" : "window");

        anim->SetTrigger("GetOut");
        world.StepSeconds(1.0f);
        // The list is never cleared and is compared whole, so a repeated, early or misplaced event
        // fails the test. CloseDoor must not be in it before the DoorClose trigger is set.
        EXPECT_EQ(user->calls, (std::vector<std::string>{"DoorOpen", "outing"}));
        anim->SetTrigger("DoorClose");  // the door tween finished
        world.StepSeconds(1.5f);
        EXPECT_TRUE(anim->IsInState(0, "Standing"));
        // Standing legs are straight in both modes: the window samples that pose, and headless the
        // leg never left its rest rotation.
        EXPECT_NEAR(legX(), 0.0f, 0.5f);

        anim->SetTrigger("OpenCarDoor");
        world.StepSeconds(1.2f);
        anim->SetTrigger("GetInCar");
        world.StepSeconds(2.0f);
        EXPECT_TRUE(anim->IsInState(0, "Seated"));
        // The whole way out and in again: six events, each once and in this order, the same with
        // and without a window.
        EXPECT_EQ(user->calls, (std::vector<std::string>{"DoorOpen", "outing", "CloseDoor", "DoorOpenAgain",
                                                         "DoorCloseAgain", "Siting"}));
        EXPECT_NEAR(legX(), seated, 0.5f) << (headless ? "headless" : "window");
    }
}

}  // namespace
