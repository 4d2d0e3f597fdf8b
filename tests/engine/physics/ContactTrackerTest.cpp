/*
 * Runs small scenes through a World and checks which trigger and collision callbacks reach which
 * object, in which step and in what order. PhysicsProbe components write the callbacks into the
 * fixture's events list; a test builds its objects, advances with Steps, then reads the list
 * through Of and Names. Steps are numbered from 0, so a first Steps(3) runs steps 0, 1 and 2. An
 * object without a probe leaves no entries of its own, though it can still appear as the other
 * side of an entry. Clearing events between phases keeps setup traffic out of the later checks.
 */
#include <functional>

#include "PhysicsFixture.h"
#include "engine/physics/ContactTracker.h"

namespace {

using engine::Vec3;
using physics_test::PhysicsProbe;
using physics_test::StepMover;

class ContactTrackerTest : public physics_test::PhysicsFixture {
  protected:
    // A 2 m static trigger cube at the origin with a probe.
    engine::BoxCollider* Zone(const std::string& name = "Zone", Vec3 at = Vec3(0), Vec3 size = Vec3(2)) {
        auto* z = Box(name, at, size, true);
        z->gameObject().AddComponent<PhysicsProbe>();
        return z;
    }
    // A kinematic walker that moves 0.1 m along +X each step from x = -3.
    engine::GameObject* Walker(const std::function<void(engine::GameObject*)>& addCollider) {
        engine::GameObject* go = Object("Walker", Vec3(-3, 0, 0));
        addCollider(go);
        Kinematic(go);
        auto* m = go->AddComponent<StepMover>();
        // StepMover sets an absolute position computed from start, so start has to repeat the
        // spawn position; with its zero default the walker would jump to the origin at step 0.
        m->start = Vec3(-3, 0, 0);
        m->stepBy = Vec3(0.1f, 0, 0);
        go->AddComponent<PhysicsProbe>();
        return go;
    }
};

// The name becomes the last part of the generated test name, so it has to be unique within the
// suite and made of letters and digits.
struct WalkCase {
    const char* name;
    std::function<void(engine::GameObject*)> addCollider;
    bool zoneIsKinematic;
};

class TriggerWalk : public ContactTrackerTest, public ::testing::WithParamInterface<WalkCase> {};

// A walker half a metre wide overlaps the zone (|x| < 1) while |x| < 1.25: it first overlaps
// at x = -1.2 (step 18) and is clear of the contact distance at x = 1.3 (step 43).
TEST_P(TriggerWalk, EnterOnceStayEachStepExitOnce) {
    auto* zone = Zone();
    if (GetParam().zoneIsKinematic) Kinematic(&zone->gameObject());
    Walker(GetParam().addCollider);
    // Covers steps 0 to 59, which leaves room after the Exit at step 43 for a stray late event to
    // show up as the last entry.
    Steps(60);

    for (const char* side : {"Zone", "Walker"}) {
        SCOPED_TRACE(side);
        auto got = Of(side);
        // Guards front() and back() below: with fewer than two entries the test ends here.
        ASSERT_GE(got.size(), 2u);
        EXPECT_EQ(got.front().what, "TriggerEnter");
        EXPECT_EQ(got.front().step, 18);
        EXPECT_EQ(got.back().what, "TriggerExit");
        EXPECT_EQ(got.back().step, 43);
        // Checks what lies between Enter and Exit: entry 1 must be the Stay of step 19 and entry
        // 24 the Stay of step 42, so a skipped or doubled step shifts the numbers and fails.
        for (size_t i = 1; i + 1 < got.size(); ++i) {
            EXPECT_EQ(got[i].what, "TriggerStay");
            EXPECT_EQ(got[i].step, 18 + static_cast<long>(i));
        }
        // One Enter, 24 Stays and one Exit make 26 entries.
        EXPECT_EQ(got.size(), 43u - 18u + 1u);
    }
    EXPECT_EQ(Of("Zone").front().other, "Walker");
    EXPECT_EQ(Of("Walker").front().other, "Zone");
}

INSTANTIATE_TEST_SUITE_P(Shapes, TriggerWalk,
                         ::testing::Values(WalkCase{"BoxPastStatic",
                                                    [](engine::GameObject* g) {
                                                        g->AddComponent<engine::BoxCollider>()->size =
                                                            Vec3(0.5f);
                                                    },
                                                    false},
                                           WalkCase{"SphereInsideStatic",
                                                    [](engine::GameObject* g) {
                                                        g->AddComponent<engine::SphereCollider>()->radius =
                                                            0.25f;
                                                    },
                                                    false},
                                           WalkCase{"CapsulePastKinematic",
                                                    [](engine::GameObject* g) {
                                                        // The height is twice the radius, so the capsule has
                                                        // no straight part and reaches 0.25 m from its
                                                        // centre, which keeps the same enter and exit steps
                                                        // as the other shapes.
                                                        auto* c = g->AddComponent<engine::CapsuleCollider>();
                                                        c->radius = 0.25f;
                                                        c->height = 0.5f;
                                                        c->direction = 0;
                                                    },
                                                    true},
                                           WalkCase{"TriggerWalkerPastKinematic",
                                                    [](engine::GameObject* g) {
                                                        // Here both colliders are triggers, and both sides
                                                        // are still expected to hear the full sequence.
                                                        auto* b = g->AddComponent<engine::BoxCollider>();
                                                        b->size = Vec3(0.5f);
                                                        b->isTrigger = true;
                                                    },
                                                    true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// B is a solid in all these cases; only A can be a trigger.
struct QuietCase {
    const char* name;
    bool aTrigger, aKinematic, bKinematic;
};

class QuietPairs : public ContactTrackerTest, public ::testing::WithParamInterface<QuietCase> {};

// Overlapping colliders that the usual rule keeps silent: nothing simulated, and no rigid
// body for a trigger.
TEST_P(QuietPairs, ReportNothing) {
    // A spans x from -1 to 1 and B from -0.5 to 1.5, so they overlap deeply and silence cannot
    // come from a near miss.
    auto* a = Box("A", Vec3(0), Vec3(2), GetParam().aTrigger);
    auto* b = Box("B", Vec3(0.5f, 0, 0), Vec3(2));
    if (GetParam().aKinematic) Kinematic(&a->gameObject());
    if (GetParam().bKinematic) Kinematic(&b->gameObject());
    a->gameObject().AddComponent<PhysicsProbe>();
    b->gameObject().AddComponent<PhysicsProbe>();
    Steps(20);
    // The streamed message is evaluated only when the expectation fails, and then events has at
    // least one entry, so front() is valid.
    EXPECT_TRUE(events.empty()) << Names(events).front();
}

// The solid pairs stay quiet because a kinematic body does not count as simulated. The trigger
// pair stays quiet because neither side has a Rigidbody; in TriggerWalk the same kind of zone
// reports once the walker has one.
INSTANTIATE_TEST_SUITE_P(Rule, QuietPairs,
                         ::testing::Values(QuietCase{"StaticTriggerStaticSolid", true, false, false},
                                           QuietCase{"StaticSolids", false, false, false},
                                           QuietCase{"KinematicSolidStaticSolid", false, true, false},
                                           QuietCase{"KinematicSolids", false, true, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The leave function takes the guest out of the zone without moving it; leaverHearsExit says
// whether the guest's own probe still gets the Exit.
struct LeaveCase {
    const char* name;
    std::function<void(engine::World&, engine::BoxCollider&)> leave;
    bool leaverHearsExit;
};

class LeavingTrigger : public ContactTrackerTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingTrigger, SurvivorGetsExitAtOnce) {
    Zone();
    auto* box = Box("Guest", Vec3(0), Vec3(0.5f));
    Kinematic(&box->gameObject());
    box->gameObject().AddComponent<PhysicsProbe>();
    Steps(3);
    // The guest is inside from the start, so step 0 gives the Enter and steps 1 and 2 give Stay.
    ASSERT_EQ(Names(Of("Zone")),
              (std::vector<std::string>{"TriggerEnter:Guest", "TriggerStay:Guest", "TriggerStay:Guest"}));
    // Cleared before leave runs, so an Exit delivered inside that call counts just like one
    // delivered by the next step.
    events.clear();

    GetParam().leave(world, *box);
    // Destroy takes effect at the end of the frame; the step before it still sees the guest.
    Steps(1);
    // Dropping the Stays lets one expectation serve both the ways that act at once and the
    // deferred Destroy.
    std::erase_if(events, [](const auto& e) { return e.what == "TriggerStay"; });
    EXPECT_EQ(Names(Of("Zone")), std::vector<std::string>{"TriggerExit:Guest"});
    EXPECT_EQ(Names(Of("Guest")), GetParam().leaverHearsExit ? std::vector<std::string>{"TriggerExit:Zone"}
                                                             : std::vector<std::string>{});
    events.clear();
    // Ten more steps must stay silent, which rules out a second Exit or a pair that lingers after
    // its collider is gone.
    Steps(10);
    EXPECT_TRUE(events.empty());
}

// Disabling only the collider leaves the guest's object and probe active, so it hears the Exit.
// When the whole object is deactivated or destroyed, only the zone is told.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeavingTrigger,
    ::testing::Values(
        LeaveCase{"ColliderDisabled", [](engine::World&, engine::BoxCollider& b) { b.SetEnabled(false); },
                  true},
        LeaveCase{"ObjectDeactivated",
                  [](engine::World&, engine::BoxCollider& b) { b.gameObject().SetActive(false); }, false},
        LeaveCase{"ObjectDestroyed",
                  [](engine::World& w, engine::BoxCollider& b) { w.Destroy(&b.gameObject()); }, false},
        LeaveCase{"RemovedAtOnce",
                  [](engine::World& w, engine::BoxCollider& b) { w.DestroyImmediate(&b.gameObject()); },
                  false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The mirror of LeavingTrigger: the zone goes and the guest survives. The whole list is compared,
// so the destroyed zone must not record an Exit of its own.
TEST_F(ContactTrackerTest, DestroyingTheTriggerTellsTheGuest) {
    auto* zone = Zone();
    auto* box = Box("Guest", Vec3(0), Vec3(0.5f));
    Kinematic(&box->gameObject());
    box->gameObject().AddComponent<PhysicsProbe>();
    Steps(2);
    events.clear();
    world.Destroy(&zone->gameObject());
    Steps(5);
    std::erase_if(events, [](const auto& e) { return e.what == "TriggerStay"; });
    EXPECT_EQ(Names(events), std::vector<std::string>{"TriggerExit:Zone"});
    EXPECT_EQ(events.front().self, "Guest");
}

// The guest carries no probe, so the zone's entries tell the story. Disabling ends the pair, and
// its Exit is cleared away; enabling must then start a new pair with Enter, not resume the old one
// with Stay.
TEST_F(ContactTrackerTest, ReenabledColliderEntersAgain) {
    Zone();
    auto* box = Box("Guest", Vec3(0), Vec3(0.5f));
    Kinematic(&box->gameObject());
    Steps(2);
    box->SetEnabled(false);
    Steps(2);
    events.clear();
    box->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(Names(Of("Zone")), std::vector<std::string>{"TriggerEnter:Guest"});
}

// Handlers that switch colliders off in the middle of a step's delivery neither crash nor
// leave an Enter without its Exit.
class SwitchOffOnEnter : public engine::Component {
  public:
    // Checked before use, so the handler does nothing without a victim. It fires on an Enter from
    // any collider, not just the victim's.
    engine::Ref<engine::Collider> victim;
    void OnTriggerEnter(engine::Collider&) override {
        if (victim) victim->SetEnabled(false);
    }
};

// A and B both start inside the zone, so step 0 has two pairs to report when the zone's handler
// disables B. A and B also overlap each other, but two kinematic solids report nothing.
TEST_F(ContactTrackerTest, HandlerDisablingAColliderMidDelivery) {
    auto* zone = Zone();
    auto* a = Box("A", Vec3(0), Vec3(0.5f));
    auto* b = Box("B", Vec3(0.2f, 0, 0), Vec3(0.5f));
    Kinematic(&a->gameObject());
    Kinematic(&b->gameObject());
    a->gameObject().AddComponent<PhysicsProbe>();
    b->gameObject().AddComponent<PhysicsProbe>();
    zone->gameObject().AddComponent<SwitchOffOnEnter>()->victim = b;
    Steps(3);
    int enters = 0, exits = 0;
    for (const auto& e : Of("B")) {
        enters += e.what == "TriggerEnter";
        exits += e.what == "TriggerExit";
    }
    // B may be switched off before or after its own Enter was delivered. Both outcomes pass: no
    // Enter and no Exit, or one of each.
    EXPECT_EQ(enters, exits);
    EXPECT_LE(enters, 1);
    // A stays inside and keeps getting Stay.
    EXPECT_EQ(Of("A").back().what, "TriggerStay");
}

// Leaving one zone and entering the next in the same step: Exit comes first.
TEST_F(ContactTrackerTest, ExitsBeforeEntersInAStep) {
    // First ends at x = 1 and Second begins at x = 1.1. The walker is 0.1 m wide and moves 0.2 m a
    // step, so it crosses the gap between two steps: it spans 0.95 to 1.05 at step 6 and 1.15 to
    // 1.25 at step 7.
    Zone("First", Vec3(0), Vec3(2));
    Zone("Second", Vec3(2.1f, 0, 0), Vec3(2));
    engine::GameObject* go = Object("Walker", Vec3(-0.2f, 0, 0));
    go->AddComponent<engine::BoxCollider>()->size = Vec3(0.1f);
    Kinematic(go);
    auto* m = go->AddComponent<StepMover>();
    m->start = Vec3(-0.2f, 0, 0);
    m->stepBy = Vec3(0.2f, 0, 0);
    go->AddComponent<PhysicsProbe>();
    Steps(8);  // step 6 at x = 1.0 inside First only; step 7 at x = 1.2 inside Second only
    auto got = Of("Walker");
    ASSERT_GE(got.size(), 2u);
    std::vector<std::string> atStep7;
    for (const auto& e : got)
        if (e.step == 7) atStep7.push_back(e.what + ":" + e.other);
    EXPECT_EQ(atStep7, (std::vector<std::string>{"TriggerExit:First", "TriggerEnter:Second"}));
}

// Two zones entered in one step report in the order their colliders were created, whatever
// their names or places.
TEST_F(ContactTrackerTest, SimultaneousEntersFollowCreationOrder) {
    // Zebra is created first but comes last by name and by x, so sorting by either would swap the
    // expected entries.
    Zone("Zebra", Vec3(0.3f, 0, 0));
    Zone("Apple", Vec3(-0.3f, 0, 0));
    auto* box = Box("Guest", Vec3(0), Vec3(0.5f));
    Kinematic(&box->gameObject());
    box->gameObject().AddComponent<PhysicsProbe>();
    Steps(1);
    EXPECT_EQ(Names(Of("Guest")), (std::vector<std::string>{"TriggerEnter:Zebra", "TriggerEnter:Apple"}));
}

// The car has the Rigidbody but no collider; the shell has the collider but no body. One overlap
// therefore has two receivers on the car's side, while the zone gets a single Enter that names the
// collider's object, Shell, not Car.
TEST_F(ContactTrackerTest, ChildColliderReportsToItsBodyToo) {
    Zone();
    engine::GameObject* car = Object("Car", Vec3(0));
    Kinematic(car);
    car->AddComponent<PhysicsProbe>();
    engine::GameObject* shell = Object("Shell", Vec3(0), &car->transform());
    shell->AddComponent<engine::BoxCollider>()->size = Vec3(0.5f);
    shell->AddComponent<PhysicsProbe>();
    Steps(1);
    EXPECT_EQ(Names(Of("Car")), std::vector<std::string>{"TriggerEnter:Zone"});
    EXPECT_EQ(Names(Of("Shell")), std::vector<std::string>{"TriggerEnter:Zone"});
    EXPECT_EQ(Names(Of("Zone")), std::vector<std::string>{"TriggerEnter:Shell"});
}

TEST_F(ContactTrackerTest, FallingBodyCollidesOnceWithImpactSpeed) {
    auto* ground = Box("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    ground->gameObject().AddComponent<PhysicsProbe>();
    auto* crate = Box("Crate", Vec3(0, 3, 0), Vec3(1));
    crate->gameObject().AddComponent<engine::Rigidbody>();
    crate->gameObject().AddComponent<PhysicsProbe>();
    Steps(200);
    // Names prints the other object, so the first entry is the one the ground received and the
    // second is the crate's. The exact list over 200 steps also shows that a resting crate does
    // not enter again.
    ASSERT_EQ(Names(events), (std::vector<std::string>{"CollisionEnter:Crate", "CollisionEnter:Ground"}));
    // It fell 2.5 m: about 7 m/s at impact. The ground sees the crate coming down at it; the
    // crate sees the ground coming up.
    EXPECT_NEAR(events[0].relativeVelocity.y, -7.0f, 0.5f);
    EXPECT_NEAR(events[1].relativeVelocity.y, 7.0f, 0.5f);
    EXPECT_EQ(events[0].collisionObject, "Crate");
    EXPECT_EQ(events[1].collisionObject, "Ground");

    events.clear();
    // Lifts the crate clear of the ground; in the two steps that follow it falls only about a
    // centimetre, so the contact ends and cannot begin again.
    crate->gameObject().transform().SetPosition(Vec3(0, 5, 0));
    Steps(2);
    EXPECT_EQ(Names(events), (std::vector<std::string>{"CollisionExit:Crate", "CollisionExit:Ground"}));
}

// A sensor on a falling crate moves with the crate, and keeps reporting Stay while the crate
// lies asleep in the zone.
TEST_F(ContactTrackerTest, TriggerOnASimulatedBodyMovesWithIt) {
    Box("Ground", Vec3(0, -0.5f, 0), Vec3(10, 1, 10));
    Zone("Bay", Vec3(0, 0.5f, 0), Vec3(4, 1, 4));
    auto* crate = Box("Crate", Vec3(0, 4, 0), Vec3(1));
    crate->gameObject().AddComponent<engine::Rigidbody>();
    // The sensor has no Rigidbody of its own and is carried by the crate's. With the crate at rest
    // at y = 0.5, the sensor spans 0.3 to 0.7, well inside the bay's 0 to 1.
    engine::GameObject* sensor = Object("Sensor", Vec3(0, 4, 0), &crate->transform());
    auto* s = sensor->AddComponent<engine::SphereCollider>();
    s->radius = 0.2f;
    s->isTrigger = true;
    sensor->AddComponent<PhysicsProbe>();
    Steps(400);  // long enough for the crate to fall asleep
    auto got = Of("Sensor");
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.front().what + ":" + got.front().other, "TriggerEnter:Bay");
    // Free fall to the top of the bay (1 m) takes about 0.7 s, 35 steps.
    EXPECT_NEAR(got.front().step, 35, 3);
    for (size_t i = 1; i < got.size(); ++i) EXPECT_EQ(got[i].what, "TriggerStay") << got[i].step;
    // Step 399 is the last one run, so Stay was still being delivered at the very end.
    EXPECT_EQ(got.back().step, 399);
}

TEST_F(ContactTrackerTest, TimeScaleZeroRunsNoStep) {
    Zone();
    auto* box = Box("Guest", Vec3(0), Vec3(0.5f));
    Kinematic(&box->gameObject());
    Steps(2);
    events.clear();
    world.time().SetScale(0);
    // Frames still run here, but no physics step does, so even Stay must be absent.
    world.StepFrames(120);
    EXPECT_TRUE(events.empty());
    world.time().SetScale(1);
    Steps(1);
    // The pair outlives the pause: the next step continues with Stay instead of a new Enter.
    EXPECT_EQ(Names(Of("Zone")), std::vector<std::string>{"TriggerStay:Guest"});
}

}  // namespace
