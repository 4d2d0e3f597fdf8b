/*
 * Checks access to components through strings: the fields and operations that a type registers in
 * its Bind are read, written and called by name. A small probe type is registered once for all the
 * tests here, and they compare what goes through ByName with the probe's own members. The cases
 * cover the lookups that succeed, those that must fall back to a default or do nothing, and the
 * posted events, which reach the analytics SDK once the world holds a handler for them.
 */
#include <gtest/gtest.h>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/shell/ByName.h"
#include "kits/analytics/RecordingAnalytics.h"

namespace {

using roadside::ByName;

// Stands for a component of another subsystem that the fuel flows only know by name.
class Probe : public engine::Component {
  public:
    bool flag = false;
    int count = 0;
    engine::Ref<engine::GameObject> target;
    float speed = 2.5f;
    int calls = 0;
    void Poke() { ++calls; }
    // The strings given here are the keys the tests ask for. Renaming one still compiles, but the
    // lookup then misses and falls back to its default.
    static void Bind(engine::TypeBuilder<Probe>& t) {
        t.field("flag", &Probe::flag);
        t.field("count", &Probe::count);
        t.field("target", &Probe::target);
        t.field("speed", &Probe::speed);
        t.op("Poke", &Probe::Poke);
    }
};
// Registration runs while the globals are initialised, before a test body starts, and the tests
// take the lookup name from the reference it returns.
const engine::TypeInfo& probeType = engine::TypeRegistry::Get().Register<Probe>("ByNameTestProbe");

TEST(ByNameTest, ReachesFieldsAndOperationsOfAComponentKnownOnlyByName) {
    engine::World world;
    engine::GameObject* car = world.CreateGameObject("Car");
    engine::GameObject* driver = world.CreateGameObject("Driver", &car->transform());
    driver->SetActive(false);
    auto* probe = driver->AddComponent<Probe>();
    probe->target = car;

    engine::Component* c = ByName::On(car, probeType.name, /*children=*/true);
    ASSERT_EQ(c, probe) << "found under the car, inactive included";
    EXPECT_EQ(ByName::On(car, probeType.name), nullptr) << "not on the car itself";

    ByName::SetBool(c, "flag", true);
    ByName::SetInt(c, "count", 3);
    EXPECT_TRUE(probe->flag);
    EXPECT_TRUE(ByName::GetBool(c, "flag"));
    EXPECT_EQ(ByName::GetInt(c, "count"), 3);
    EXPECT_EQ(ByName::GetObject(c, "target"), car);
    EXPECT_TRUE(ByName::Call(c, "Poke"));
    EXPECT_EQ(probe->calls, 1);
}

TEST(ByNameTest, MissingComponentsFieldsAndOperationsAreNoOps) {
    engine::World world;
    engine::GameObject* g = world.CreateGameObject("Thing");
    auto* probe = g->AddComponent<Probe>();
    EXPECT_EQ(ByName::Find("NoSuchComponent"), nullptr);
    EXPECT_FALSE(ByName::Call(nullptr, "Poke"));
    EXPECT_FALSE(ByName::Call(probe, "NoSuchOp"));
    EXPECT_TRUE(ByName::GetBool(nullptr, "flag", true)) << "the default";
    // The probe's count is 0, so a 7 can only be the default that was passed in.
    EXPECT_EQ(ByName::GetInt(probe, "nosuchfield", 7), 7);
    EXPECT_EQ(ByName::GetObject(probe, "target"), nullptr);
    ByName::SetBool(nullptr, "flag", true);
    ByName::SetBool(probe, "nosuchfield", true);
    // A field of another type is no field of the asked one: nothing is converted.
    EXPECT_EQ(ByName::GetInt(probe, "speed", -1), -1);
    // The field is a float, so writing an int must leave 2.5 in place and not store 9.
    ByName::SetInt(probe, "speed", 9);
    EXPECT_FLOAT_EQ(probe->speed, 2.5f);
    EXPECT_FALSE(ByName::GetBool(probe, "count", false));
    // This world holds neither an analytics nor an ads object, so these three calls have nothing
    // to reach and must simply return.
    ByName::PostEvent("car_customer_left", "Without_Served_Cars_Count", "1");
    ByName::CountAdOccasion();
    ByName::ShowAds();
    EXPECT_FALSE(probe->flag);
    EXPECT_EQ(ByName::Find(probeType.name), probe);
}

TEST(ByNameTest, PostedEventsKeepTheirParameter) {
    engine::World world;
    auto sdk = std::make_unique<kits::RecordingAnalytics>();
    // The raw pointer is taken before the move, because the unique_ptr is empty afterwards and the
    // test still has to read what was recorded.
    kits::RecordingAnalytics* recorded = sdk.get();
    kits::AnalyticsSdk::Install(std::move(sdk));
    engine::EventLog::Clear();

    ByName::PostEvent("PauseBtn");
    EXPECT_TRUE(recorded->events.empty()) << "no analytics handler, no event";

    world.CreateGameObject("Analytics")->AddComponent<roadside::FlurryEventsHandler>();
    ByName::PostEvent("car_customer_left", "Without_Served_Cars_Count", "4");
    ByName::PostEvent("PauseBtn");
    ASSERT_EQ(recorded->events.size(), 2u);
    EXPECT_EQ(recorded->events[0].name, "car_customer_left");
    // The posted parameter arrives together with the device's userId, which the caller did not
    // pass.
    EXPECT_EQ(recorded->events[0].parameters,
              (kits::AnalyticsSdk::Parameters{{"userId", world.platform().DeviceUniqueIdentifier()},
                                              {"Without_Served_Cars_Count", "4"}}));
    EXPECT_EQ(recorded->events[1].name, "PauseBtn");
    EXPECT_FALSE(recorded->events[1].withParameters);
    EXPECT_EQ(engine::EventLog::LastValue("car_customer_left", "Without_Served_Cars_Count"), "4");
    // The SDK is installed for the whole program, so it is taken out again to keep later tests
    // from recording into it.
    kits::AnalyticsSdk::Install(nullptr);
}

}  // namespace
