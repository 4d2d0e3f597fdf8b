/*
 * Checks that animator parameters can be driven by their position in a list instead of by name.
 * Door builds an animator from a small inline controller and lists its parameters. The tests then
 * call the component by index and read the result back from the animator by name, without stepping
 * a frame.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/World.h"
#include "game/shell/MyAnimatorController.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::MyAnimatorController;
using roadside::testing::Hidden;
using roadside::testing::LogLines;

// An animator with two Bools and one Trigger, plus the component under test. The world owns both
// objects; the struct only points to them.
struct Door {
    explicit Door(engine::World& w) {
        std::vector<std::string> errors;
        auto controller = engine::AnimatorController::FromJson(nlohmann::json::parse(R"({
          "parameters": [{"name": "Open", "type": "Bool"}, {"name": "Lit", "type": "Bool"},
                         {"name": "Knock", "type": "Trigger"}],
          "clips": [{"name": "Idle", "length": 1, "loop": true}],
          "layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "clip": "Idle"}]}]})"),
                                                               "door.json", errors);
        EXPECT_TRUE(errors.empty());
        // Kept inactive until the controller and both lists are set, so the components wake fully
        // configured.
        engine::GameObject* go = Hidden(w, "Door");
        animator = go->AddComponent<engine::Animator>();
        animator->SetController(controller);
        parameters = go->AddComponent<MyAnimatorController>();
        // Positions here are the indices the tests use: 0 is Open and 1 is Lit. Triggers have
        // their own list, so Knock is 0 there.
        parameters->booleanParameters = {"Open", "Lit"};
        parameters->triggerParameters = {"Knock"};
        go->SetActive(true);
    }
    engine::Animator* animator;
    MyAnimatorController* parameters;
};

TEST(MyAnimatorController, DrivesParametersByIndex) {
    engine::World world;
    Door door(world);
    door.parameters->turnOnBoolean(1);
    EXPECT_TRUE(door.animator->GetBool("Lit"));
    EXPECT_FALSE(door.animator->GetBool("Open"));
    door.parameters->toggleBoolean(0);
    EXPECT_TRUE(door.animator->GetBool("Open"));
    door.parameters->toggleBoolean(0);
    EXPECT_FALSE(door.animator->GetBool("Open"));
    door.parameters->turnOffBoolean(1);
    EXPECT_FALSE(door.animator->GetBool("Lit"));
    door.parameters->setTrigger(0);
    EXPECT_TRUE(door.animator->GetTrigger("Knock"));
    door.parameters->ResetTrigger(0);
    EXPECT_FALSE(door.animator->GetTrigger("Knock"));
}

TEST(MyAnimatorController, AnIndexOutsideItsListIsIgnored) {
    engine::World world;
    Door door(world);
    LogLines log;
    // Covers a negative index, the first one past the two Bools, and one far outside.
    for (int bad : {-1, 2, 99}) {
        door.parameters->turnOnBoolean(bad);
        door.parameters->toggleBoolean(bad);
        // There is just one trigger, so its first index past the end is 1 instead of 2.
        door.parameters->setTrigger(bad == 2 ? 1 : bad);
    }
    EXPECT_FALSE(door.animator->GetBool("Open"));
    EXPECT_FALSE(door.animator->GetBool("Lit"));
    EXPECT_FALSE(door.animator->GetTrigger("Knock"));
    // Ignoring has to be silent as well: not even a warning may be logged.
    EXPECT_TRUE(log.lines.empty());
}

}  // namespace
