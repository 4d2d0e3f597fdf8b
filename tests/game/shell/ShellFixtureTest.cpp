/*
 * Checks the fixture's own TypeByName helper against a class registered under the name beforehand,
 * which takes the place of the real class. While the helper lives, calls by name must land in the
 * shared StandInCalls() list, and after its destruction they must reach the class again.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/shell/ByName.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::testing::StandInCalls;
using roadside::testing::TypeByName;

// A class of the build under the name the shell calls, as the real analytics handler will be.
class RealCounter : public engine::Component {
  public:
    // Counts real runs, which tells an executed call from one that was merely recorded.
    int ran = 0;
    static void Bind(engine::TypeBuilder<RealCounter>& t) { t.op("Count", &RealCounter::Count); }
    void Count(std::string) { ++ran; }
};

class CounterStandIn : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<CounterStandIn>& t) { t.op("Count", &CounterStandIn::Count); }
    void Count(std::string what) { StandInCalls().push_back("Count " + what); }
};

TEST(ShellFixture, TheRealClassIsUsedAndItsCallsByNameAreRecorded) {
    engine::TypeRegistry::Get().Register<RealCounter>("ShellFixtureCounter");
    engine::World world;
    RealCounter* real = nullptr;
    {
        // The inner block sets how long the recorder lives; its destructor puts the saved
        // operation back at the closing brace.
        TypeByName<CounterStandIn> counter("ShellFixtureCounter", {"Count"});
        EXPECT_EQ(counter.type().type, std::type_index(typeid(RealCounter)));
        real = static_cast<RealCounter*>(world.CreateGameObject("Counter")->AddComponent(counter.type()));
        // The list is static and shared between tests, so earlier entries have to go first.
        StandInCalls().clear();
        roadside::ByName::Call("ShellFixtureCounter", "Count", std::string("cars"));
        EXPECT_EQ(StandInCalls(), (std::vector<std::string>{"Count cars"}));
        EXPECT_EQ(real->ran, 0) << "recorded, not run";
    }
    roadside::ByName::Call("ShellFixtureCounter", "Count", std::string("cars"));
    EXPECT_EQ(real->ran, 1) << "the operation is given back when the recorder goes";
}

TEST(ShellFixture, AnOperationTheRealClassLacksFailsTheTest) {
    engine::TypeRegistry::Get().Register<RealCounter>("ShellFixtureCounter");
    // The constructor reports the missing operation as a non-fatal failure and carries on. The
    // macro catches that failure and passes when it is the single one raised and contains this
    // text.
    EXPECT_NONFATAL_FAILURE(TypeByName<CounterStandIn>("ShellFixtureCounter", {"Reset"}),
                            "has no operation Reset");
}

}  // namespace
