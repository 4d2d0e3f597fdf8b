/*
 * Exercises TriggerHandler mostly by handing a tagged collider straight to its enter, stay and
 * exit callbacks, with one test that lets the physics step deliver the event. Volume supplies the
 * trigger object plus two objects for the handler to show and hide. A reaction needs both a
 * matching tag and the switch for that moment, and it is observed through listeners on the event
 * of that moment's details.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/shell/TriggerHandler.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::TriggerHandler;
using roadside::testing::Hidden;

// The volume is assembled on an inactive object and activated only once its collider is a trigger
// and the handler is attached. The two extra objects start in opposite states, so that showing one
// and hiding the other are both visible changes.
struct Volume {
    explicit Volume(engine::World& w) : world(w) {
        engine::GameObject* go = Hidden(w, "Volume");
        go->AddComponent<engine::BoxCollider>()->isTrigger = true;
        handler = go->AddComponent<TriggerHandler>();
        go->SetActive(true);
        shown = Hidden(w, "Shown");
        hidden = w.CreateGameObject("Hidden");
    }
    engine::Collider& Visitor(const std::string& tag) {
        engine::GameObject* go = world.CreateGameObject("Visitor");
        go->tag = tag;
        return *go->AddComponent<engine::BoxCollider>();
    }
    engine::World& world;
    TriggerHandler* handler;
    engine::GameObject *shown, *hidden;
};

TEST(TriggerHandler, EachMatchingTagEntryReacts) {
    // Reactions are counted per matching entry, not per visitor: {"Player", "Player"} gives 2 for
    // one visit, {"Car", "Player"} gives 1, and an empty list matches nobody.
    struct Case {
        std::vector<std::string> tags;
        const char* visitor;
        int reactions;
    } cases[] = {
        {{"Player"}, "Player", 1},
        {{"Player", "Player"}, "Player", 2},
        {{"Car", "Player"}, "Player", 1},
        {{"Car"}, "Player", 0},
        {{}, "Player", 0},
    };
    for (const Case& c : cases) {
        engine::World world;
        Volume v(world);
        int reactions = 0;
        v.handler->comparingTag = c.tags;
        v.handler->isTriggerEnter = true;
        v.handler->triggerEnterDetails.triggerEvent.AddListener([&] { ++reactions; });
        v.handler->OnTriggerEnter(v.Visitor(c.visitor));
        EXPECT_EQ(reactions, c.reactions) << c.tags.size();
    }
}

TEST(TriggerHandler, OnlyTheMomentsSwitchedOnReact) {
    engine::World world;
    Volume v(world);
    v.handler->comparingTag = {"Player"};
    std::string seen;
    // All three events get a listener but only this switch is set, so the enter and exit calls
    // must stay silent although the tag matches.
    v.handler->isTriggerStay = true;
    v.handler->triggerEnterDetails.triggerEvent.AddListener([&] { seen += "enter "; });
    v.handler->triggerStayDetails.triggerEvent.AddListener([&] { seen += "stay "; });
    v.handler->triggerExitDetails.triggerEvent.AddListener([&] { seen += "exit "; });
    engine::Collider& player = v.Visitor("Player");
    v.handler->OnTriggerEnter(player);
    v.handler->OnTriggerStay(player);
    v.handler->OnTriggerStay(player);
    v.handler->OnTriggerExit(player);
    EXPECT_EQ(seen, "stay stay ");
}

TEST(TriggerHandler, AfterItsDelayItShowsHidesRaisesAndRemovesItself) {
    engine::World world;
    Volume v(world);
    v.handler->comparingTag = {"Player"};
    v.handler->isTriggerExit = true;
    auto& d = v.handler->triggerExitDetails;
    // Timeline from the exit call: the reaction is due at 1.0 s and the removal 0.5 s after it, at
    // 1.5 s. The checks fall at 0.9, 1.1 and 1.7 s, on either side of both moments.
    d.isDelay = true;
    d.delay = 1;
    d.isToEnableObjects = true;
    d.objectsToEnable = {v.shown};
    d.isToDisableObjects = true;
    d.objectsToDisable = {v.hidden};
    d.isToDestroyOnTrigger = true;
    d.destroyTime = 0.5f;
    int raised = 0;
    d.triggerEvent.AddListener([&] { ++raised; });
    // A Ref can be tested after its object is destroyed, which a plain pointer could not.
    engine::Ref<engine::GameObject> volume(&v.handler->gameObject());

    v.handler->OnTriggerExit(v.Visitor("Player"));
    world.StepSeconds(0.9f);
    EXPECT_FALSE(v.shown->activeSelf());
    EXPECT_EQ(raised, 0);
    world.StepSeconds(0.2f);
    EXPECT_TRUE(v.shown->activeSelf());
    EXPECT_FALSE(v.hidden->activeSelf());
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(volume);
    world.StepSeconds(0.6f);
    EXPECT_FALSE(volume) << "removed half a second after the reaction";
}

TEST(TriggerHandler, ARealTriggerVolumeReactsToABodyEnteringIt) {
    engine::World world;
    Volume v(world);
    v.handler->comparingTag = {"Player"};
    v.handler->isTriggerEnter = true;
    int raised = 0;
    v.handler->triggerEnterDetails.triggerEvent.AddListener([&] { ++raised; });
    engine::GameObject* player = world.CreateGameObject("Player");
    player->tag = "Player";
    // Five units away the body does not touch the volume, so the first three frames show that
    // presence in the world alone raises nothing.
    player->transform().SetPosition({0, 0, 5});
    player->AddComponent<engine::BoxCollider>();
    auto* body = player->AddComponent<engine::Rigidbody>();
    body->useGravity = false;
    // Kinematic and without gravity, the body moves only through SetPosition, so the moment of
    // entry is known.
    body->isKinematic = true;
    world.StepFrames(3);
    EXPECT_EQ(raised, 0);
    player->transform().SetPosition({0, 0, 0});
    world.StepFrames(5);
    // Five frames inside still give one reaction, as entering is reported once per visit.
    EXPECT_EQ(raised, 1);
}

}  // namespace
