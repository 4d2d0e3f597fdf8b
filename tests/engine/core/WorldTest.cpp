/*
 * Drives a World by hand and checks what it does to objects and components over frames and
 * seconds: lifecycle order, activation, routines, destruction, lookup, cloning, scene unloading
 * and parenting. Time advances only when a test calls StepFrames or StepSeconds, so work done at
 * once can be told from work left for a frame. Recorder reports its hooks through the file-wide
 * journal pointer, which the WorldTest fixture aims at its own log for the length of each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace {

using engine::GameObject;
using engine::World;

std::vector<std::string>* journal = nullptr;

// Writes every lifecycle call into the journal as "name:Hook".
class Recorder : public engine::Component {
  public:
    std::string label = "r";
    // Counted here and not written to the journal, so that log.back() still names the latest
    // lifecycle hook after many frames.
    int updates = 0;
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { ++updates; }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void Note(const char* hook) {
        if (journal) journal->push_back(label + ":" + hook);
    }
    static void Bind(engine::TypeBuilder<Recorder>& t) { t.field("label", &Recorder::label); }
};
ENGINE_REGISTER(Recorder);

// Has no Update of its own, so adding it must leave TickedCount() unchanged. It is not registered
// either, yet AddComponent accepts it.
class Idle : public engine::Component {};

class Holder : public engine::Component {
  public:
    engine::Ref<GameObject> target;
    engine::Ref<Recorder> recorder;
    int count = 3;
    static void Bind(engine::TypeBuilder<Holder>& t) {
        t.field("target", &Holder::target);
        t.field("recorder", &Holder::recorder);
        t.field("count", &Holder::count);
    }
};
ENGINE_REGISTER(Holder);

// The routine never ends by itself and adds one tick each time it is resumed, one per frame, so
// ticks shows whether it is still running.
class Looper : public engine::Component {
  public:
    int ticks = 0;
    engine::Routine Loop() {
        for (;;) {
            ++ticks;
            co_await engine::NextFrame();
        }
    }
};

class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override { journal = &log; }
    // The fixture's members, world included, are destroyed after TearDown, so a hook that runs
    // during that finds a null journal and writes nothing.
    void TearDown() override { journal = nullptr; }
    std::vector<std::string> log;
    World world;
};

TEST_F(WorldTest, LifecycleRunsAwakeEnableThenStartBeforeFirstUpdate) {
    GameObject* go = world.CreateGameObject("A");
    // AddComponent on an active object runs Awake and OnEnable before it returns, while Start
    // waits for the first frame and precedes its Update: hence two log entries now, and updates at
    // 1 after one frame.
    auto* r = go->AddComponent<Recorder>();
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
    EXPECT_EQ(r->updates, 0);
    world.StepFrames(1);
    EXPECT_EQ(log.back(), "r:Start");
    EXPECT_EQ(r->updates, 1);
    world.StepFrames(2);
    EXPECT_EQ(r->updates, 3);
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Start"), 1);
}

TEST_F(WorldTest, DeactivatingParentDisablesChildrenAndReactivationDoesNotAwakeTwice) {
    GameObject* parent = world.CreateGameObject("P");
    GameObject* child = world.CreateGameObject("C", &parent->transform());
    auto* r = child->AddComponent<Recorder>();
    world.StepFrames(1);
    // Only the parent's own flag changes: the child keeps activeSelf but loses activeInHierarchy,
    // and that is enough to disable its components.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    EXPECT_EQ(log.back(), "r:OnDisable");
    int before = r->updates;
    world.StepFrames(5);
    EXPECT_EQ(r->updates, before) << "inactive objects are not ticked";
    parent->SetActive(true);
    EXPECT_EQ(log.back(), "r:OnEnable");
    EXPECT_EQ(std::count(log.begin(), log.end(), "r:Awake"), 1);
}

TEST_F(WorldTest, ObjectCreatedInactiveAwakesOnlyWhenFirstActivated) {
    GameObject* parent = world.CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = world.CreateGameObject("C", &parent->transform());
    // Under an inactive parent not even Awake runs when the component is added; activating the
    // parent later runs Awake and then OnEnable.
    child->AddComponent<Recorder>();
    EXPECT_TRUE(log.empty());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"r:Awake", "r:OnEnable"}));
}

TEST_F(WorldTest, DisablingComponentKeepsRoutinesButDeactivatingObjectStopsThem) {
    GameObject* go = world.CreateGameObject("L");
    auto* l = go->AddComponent<Looper>();
    l->StartRoutine(l->Loop());
    world.StepFrames(3);
    // The baseline is read after three frames, so the test does not depend on whether StartRoutine
    // already ran the first tick. The count goes to t + 3 while the component is disabled, then
    // stays there through three inactive frames and three more after reactivation.
    int t = l->ticks;
    l->SetEnabled(false);
    world.StepFrames(3);
    EXPECT_EQ(l->ticks, t + 3) << "a disabled component's routines go on";
    go->SetActive(false);
    world.StepFrames(3);
    go->SetActive(true);
    world.StepFrames(3);
    EXPECT_EQ(l->ticks, t + 3) << "deactivation stopped the routine for good";
}

TEST_F(WorldTest, RefReadsNullAtTheEndOfTheFrameOfDestroy) {
    GameObject* go = world.CreateGameObject("Doomed");
    GameObject* child = world.CreateGameObject("Child", &go->transform());
    engine::Ref<GameObject> ref(go), childRef(child);
    auto* r = child->AddComponent<Recorder>();
    engine::Ref<Recorder> compRef(r);
    // Destroying go takes its child and the child's component along, so all three references read
    // null after one frame.
    world.Destroy(go);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    world.StepFrames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(compRef);
    EXPECT_EQ(log.back(), "r:OnDestroy");
    EXPECT_EQ(world.Find("Doomed"), nullptr);
}

TEST_F(WorldTest, DelayedDestroyWaitsForGameTime) {
    GameObject* go = world.CreateGameObject("Later");
    engine::Ref<GameObject> ref(go);
    world.Destroy(go, 1.0f);
    world.StepSeconds(0.9f);
    EXPECT_TRUE(ref);
    world.StepSeconds(0.2f);
    EXPECT_FALSE(ref);
}

TEST_F(WorldTest, FindByNamePathTagAndType) {
    GameObject* hud = world.CreateGameObject("HUD");
    GameObject* btn = world.CreateGameObject("PatrolBtn", &hud->transform());
    btn->tag = "Button";
    GameObject* hidden = world.CreateGameObject("Hidden");
    hidden->AddComponent<Recorder>();
    hidden->SetActive(false);
    EXPECT_EQ(world.Find("PatrolBtn"), btn);
    EXPECT_EQ(world.Find("HUD/PatrolBtn"), btn);
    EXPECT_EQ(world.FindWithTag("Button"), btn);
    EXPECT_EQ(world.Find("Hidden"), nullptr) << "Find sees active objects only";
    EXPECT_EQ(world.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(world.FindObjectOfType<Recorder>(true), nullptr) << "unless asked for inactive ones";
}

TEST_F(WorldTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
    GameObject* outside = world.CreateGameObject("Outside");
    GameObject* tpl = world.CreateGameObject("Car");
    GameObject* driver = world.CreateGameObject("Driver", &tpl->transform());
    auto* rec = driver->AddComponent<Recorder>();
    rec->label = "drv";
    auto* h = tpl->AddComponent<Holder>();
    // target points outside the tree being copied, recorder at a component on a child inside it.
    // count is 7 and not the default 3, so a copy that merely built a new Holder would fail.
    h->target = engine::Ref<GameObject>(outside);
    h->recorder = engine::Ref<Recorder>(rec);
    h->count = 7;
    tpl->transform().SetPosition({1, 2, 3});

    GameObject* copy = world.Instantiate(*tpl, engine::Vec3(10, 0, 0), engine::Quat(1, 0, 0, 0));
    auto* ch = copy->GetComponent<Holder>();
    ASSERT_NE(ch, nullptr);
    EXPECT_EQ(copy->name, "Car(Clone)");
    EXPECT_EQ(ch->count, 7);
    EXPECT_EQ(ch->target.get(), outside) << "references leaving the copy keep their target";
    ASSERT_TRUE(ch->recorder);
    EXPECT_NE(ch->recorder.get(), rec) << "references inside the copy point at the copy";
    // Climbs from the copied Recorder to its object's parent, which shows that the clone has a
    // driver of its own under the new car and not under the template.
    EXPECT_EQ(&ch->recorder->gameObject().transform().parent()->gameObject(), copy);
    EXPECT_EQ(ch->recorder->label, "drv");
    EXPECT_FLOAT_EQ(copy->transform().position().x, 10);
}

TEST_F(WorldTest, DontDestroyOnLoadSurvivesUnload) {
    world.CreateScene("One");
    GameObject* keep = world.CreateGameObject("Keep");
    GameObject* drop = world.CreateGameObject("Drop");
    world.DontDestroyOnLoad(keep);
    engine::Ref<GameObject> k(keep), d(drop);
    // Unloading removes objects at once: no frame is stepped before the references are read.
    world.UnloadAllScenes();
    EXPECT_TRUE(k);
    EXPECT_FALSE(d);
}

TEST_F(WorldTest, OnlyComponentsWithUpdateAreTicked) {
    size_t before = world.TickedCount();
    for (int i = 0; i < 10; ++i) world.CreateGameObject("idle")->AddComponent<Idle>();
    EXPECT_EQ(world.TickedCount(), before);
    world.CreateGameObject("busy")->AddComponent<Recorder>();
    EXPECT_EQ(world.TickedCount(), before + 1);
}

// Keeping the world pose keeps all of it (position, rotation and scale) under a parent that is
// itself moved, turned and scaled, and back out to the top level.
TEST_F(WorldTest, ParentingKeepsWorldPoseWhenAsked) {
    struct Pose {
        engine::Vec3 position, euler, scale;
    };
    // Poses are world values, with angles in degrees. In the uneven case the child must end up
    // with local position (3, 1, 0.75) and local scale (2, 1, 0.5): (3, 3, 3) less (0, 1, 0) is
    // (3, 2, 3), and that and the scale (2, 2, 2) are divided by (1, 2, 4).
    struct Case {
        const char* what;
        Pose parent, child;
    } cases[] = {
        {"yawed", {{5, 0, 0}, {0, 90, 0}, {1, 1, 1}}, {{5, 0, -2}, {0, 0, 0}, {1, 1, 1}}},
        {"turned and scaled", {{1, 2, 3}, {30, 45, 10}, {2, 2, 2}}, {{-4, 1, 6}, {10, 20, 30}, {0.5f, 1, 3}}},
        {"scaled unevenly", {{0, 1, 0}, {0, 0, 0}, {1, 2, 4}}, {{3, 3, 3}, {0, 0, 0}, {2, 2, 2}}},
        {"mirrored", {{0, 0, 0}, {0, 180, 0}, {-1, 1, 1}}, {{2, 0, 1}, {0, 0, 0}, {1, 1, 1}}},
    };
    auto expectPose = [](const engine::Transform& t, const Pose& p, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_NEAR(glm::distance(t.position(), p.position), 0, 1e-4);
        // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1;
        // abs accepts both.
        EXPECT_NEAR(std::abs(glm::dot(t.rotation(), engine::math::Euler(p.euler))), 1, 1e-5);
        EXPECT_NEAR(glm::distance(t.lossyScale(), p.scale), 0, 1e-4);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject* a = world.CreateGameObject("A");
        a->transform().SetPosition(c.parent.position);
        a->transform().SetEulerAngles(c.parent.euler);
        a->transform().SetLocalScale(c.parent.scale);
        GameObject* b = world.CreateGameObject("B");
        b->transform().SetPosition(c.child.position);
        b->transform().SetEulerAngles(c.child.euler);
        b->transform().SetLocalScale(c.child.scale);
        b->transform().SetParent(&a->transform(), true);
        expectPose(b->transform(), c.child, "under the parent");
        // Moving the parent now carries the child along.
        a->transform().SetPosition(c.parent.position + engine::Vec3(0, 10, 0));
        EXPECT_NEAR(b->transform().position().y, c.child.position.y + 10, 1e-4);
        // The parent returns to its place before b is detached; otherwise b would keep a pose 10
        // too high and miss the expected one.
        a->transform().SetPosition(c.parent.position);
        b->transform().SetParent(nullptr, true);
        expectPose(b->transform(), c.child, "back at the top level");
    }
    // Without keeping, the local values stay and the world pose follows the parent.
    GameObject* a = world.CreateGameObject("A");
    a->transform().SetPosition({5, 0, 0});
    a->transform().SetEulerAngles({0, 90, 0});
    a->transform().SetLocalScale({2, 2, 2});
    GameObject* c = world.CreateGameObject("C");
    // At scale 2 the offset (0, 0, -2) becomes (0, 0, -4), the yaw turns it to (-4, 0, 0), and
    // adding the parent's (5, 0, 0) gives (1, 0, 0).
    c->transform().SetLocalPosition({0, 0, -2});
    c->transform().SetParent(&a->transform(), false);
    // Yaw 90 turns the parent's -Z (forward) toward -X, twice as far at scale 2.
    EXPECT_NEAR(glm::distance(c->transform().position(), engine::Vec3(1, 0, 0)), 0, 1e-4);
    EXPECT_NEAR(glm::distance(c->transform().lossyScale(), engine::Vec3(2, 2, 2)), 0, 1e-4);
}

}  // namespace
