/*
 * Posts game events through FlurryEventsHandler and checks what reaches a recording analytics SDK,
 * the engine's event log and the text log. Analytics installs the recorder before it creates the
 * handler, so everything the handler sends can be read back from sdk. Events are handed over at
 * once, but the agent starts on a later frame, so tests about the agent step the world while those
 * about event content need not. The handler also survives scene changes, and the last test checks
 * that it keeps its state.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Platform.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "kits/analytics/RecordingAnalytics.h"
#include "tests/support/LogLines.h"

namespace {

using roadside::EventParameter;
using roadside::FlurryEventsHandler;
using roadside::GameEvent;

// The installed SDK owns the recorder; sdk is a plain pointer taken before the move and is valid
// until the destructor installs null. That happens before the world member is destroyed, so the
// handler goes after the recorder.
struct Analytics {
    kits::RecordingAnalytics* sdk;
    engine::World world;
    FlurryEventsHandler* handler;
    Analytics() {
        auto s = std::make_unique<kits::RecordingAnalytics>();
        sdk = s.get();
        kits::AnalyticsSdk::Install(std::move(s));
        engine::EventLog::Clear();
        handler = world.CreateGameObject("Analytics")->AddComponent<FlurryEventsHandler>();
        handler->_androidApiKey = "android-key";
    }
    ~Analytics() { kits::AnalyticsSdk::Install(nullptr); }
};

TEST(FlurryEventsHandler, EventNamesAreTheEnumeratorsAsDeclared) {
    struct {
        GameEvent e;
        const char* name;
    } cases[] = {{GameEvent::GameStart, "GameStart"},
                 {GameEvent::HomeBtn, "HomeBtn"},
                 {GameEvent::Patrol_Filling_Complete, "Patrol_Filling_Complete"},
                 {GameEvent::car_customer_left, "car_customer_left"},
                 {GameEvent::Shop_Customer_Orde_Done, "Shop_Customer_Orde_Done"},
                 {GameEvent::Petrol_Ended, "Petrol_Ended"}};
    // The enumerator's spelling is the name that gets reported, odd spellings included, so
    // renaming an enumerator changes the reported event.
    for (auto& c : cases) EXPECT_EQ(roadside::GameEventName(c.e), c.name);
    // Events can also be posted by number, so the values matter: an enumerator inserted before
    // HomeBtn would shift it from 20 and everything numbered after it.
    EXPECT_EQ(static_cast<int>(GameEvent::HomeBtn), 20);
    EXPECT_EQ(static_cast<int>(GameEvent::Patrol_Filling_Complete), 26);
    EXPECT_EQ(static_cast<int>(GameEvent::Petrol_Ended), 46);
    EXPECT_EQ(roadside::EventParameterName(EventParameter::Without_Served_Customers_Count),
              "Without_Served_Customers_Count");
    EXPECT_EQ(roadside::GameEventFromName("Trash_Pick"), GameEvent::Trash_Pick);
    // The lookup is case-sensitive, and an unknown name gives an empty optional rather than some
    // default event.
    EXPECT_EQ(roadside::GameEventFromName("trash_pick"), std::nullopt);
}

TEST(FlurryEventsHandler, AnEventWithParametersCarriesTheUserIdFirst) {
    Analytics a;
    a.handler->PostEvent(GameEvent::car_customer_left, {{EventParameter::Without_Served_Cars_Count, "3"}});
    a.handler->PostEvent(16);  // by number: PauseBtn
    ASSERT_EQ(a.sdk->events.size(), 2u);
    EXPECT_EQ(a.sdk->events[0].name, "car_customer_left");
    const std::string id = a.world.platform().DeviceUniqueIdentifier();
    // The comparison covers order as well as content: userId, then the caller's parameter.
    EXPECT_EQ(a.sdk->events[0].parameters,
              (kits::AnalyticsSdk::Parameters{{"userId", id}, {"Without_Served_Cars_Count", "3"}}));
    EXPECT_EQ(a.sdk->events[1].name, "PauseBtn");
    // A post without parameters stays bare: the id is not added to the event, and the SDK gets it
    // through its own user id.
    EXPECT_FALSE(a.sdk->events[1].withParameters);
    EXPECT_EQ(a.sdk->userId, id);
    EXPECT_EQ(engine::EventLog::Count("PauseBtn"), 1);
}

TEST(FlurryEventsHandler, AKeyGivenTwiceKeepsTheFirstValueAndSaysSo) {
    Analytics a;
    roadside::testing::LogLines log;
    a.handler->PostEvent("Gas_Order", {{EventParameter::Gas_Cash, "100"}, {EventParameter::Gas_Cash, "200"}});
    ASSERT_EQ(a.sdk->events.size(), 1u);
    // Two entries: userId at index 0 and a single Gas_Cash at index 1, holding the first value,
    // "100".
    EXPECT_EQ(a.sdk->events[0].parameters.size(), 2u);
    EXPECT_EQ(a.sdk->events[0].parameters[1].second, "100");
    EXPECT_EQ(log.CountContaining("Gas_Cash twice"), 1);
}

TEST(FlurryEventsHandler, EventsOfOneFrameStartTheAgentOnce) {
    Analytics a;
    a.handler->PostEvent(GameEvent::GameStart);
    a.handler->PostEvent(GameEvent::PlayBtn);
    EXPECT_EQ(a.sdk->agentStarts, 0) << "the agent starts on the next frame";
    EXPECT_EQ(a.sdk->events.size(), 2u) << "events before it are handed over at once";
    a.world.StepFrames(2);
    EXPECT_EQ(a.sdk->agentStarts, 1);
    EXPECT_EQ(a.sdk->agentApiKey, "android-key");
    EXPECT_TRUE(a.sdk->agentSettings.crashReporting && a.sdk->agentSettings.messaging);
    // A post after the agent has started must not schedule another start, so the count is still
    // one after two more frames.
    a.handler->PostEvent(GameEvent::PauseBtn);
    a.world.StepFrames(2);
    EXPECT_EQ(a.sdk->agentStarts, 1);
}

TEST(FlurryEventsHandler, TheLogEchoFollowsItsSwitch) {
    struct {
        bool on;
        int parameters;
        size_t lines;
    } cases[] = {{false, 0, 0}, {false, 2, 0}, {true, 0, 3}, {true, 2, 5}};
    for (auto& c : cases) {
        Analytics a;
        a.handler->isToShowLogs = c.on;
        // Starts collecting after the handler is set up, so the count holds just what posting
        // writes.
        roadside::testing::LogLines log;
        if (c.parameters == 0)
            a.handler->PostEvent(GameEvent::ComputerBtn);
        else
            a.handler->PostEvent(GameEvent::LevelSelect,
                                 {{EventParameter::Level, "1"}, {EventParameter::Click, "2"}});
        EXPECT_EQ(log.lines.size(), c.lines) << c.on << " " << c.parameters;
        if (c.lines == 5) {
            EXPECT_EQ(log.lines[2], "Level: <color=yellow>1</color>");
        }
        if (c.lines == 3) {
            EXPECT_EQ(log.lines[1], "Event:  <color=blue>ComputerBtn</color>");
        }
    }
}

TEST(FlurryEventsHandler, ACopyFromALaterSceneRemovesItselfAndTheFirstKeepsItsState) {
    Analytics a;
    a.handler->PostEvent(GameEvent::GameStart);
    a.world.StepFrames(2);
    a.world.UnloadAllScenes();
    a.world.CreateGameObject("Analytics")->AddComponent<FlurryEventsHandler>();
    // The copy's removal shows after a frame. The first handler outlives the unloading, which is
    // why a.handler can still be used below.
    a.world.StepFrames(1);
    EXPECT_EQ(FlurryEventsHandler::Instance.get(), a.handler);
    EXPECT_TRUE(a.handler->agentStarted());
    EXPECT_EQ(a.world.FindObjectsOfType<FlurryEventsHandler>(true).size(), 1u);
}

}  // namespace
