/*
 * Checks how log lines reach subscribers: the order of delivery, the effect of leaving, and what
 * happens when a listener uses the log itself. Each test subscribes lambdas that append to local
 * vectors, logs a few lines and compares the vectors. The log is shared static state and the
 * lambdas refer to locals, so a test has to remove its listeners before it ends.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace {

using engine::Log;
using engine::LogLevel;
using Line = std::pair<LogLevel, std::string>;

// Keeps the test output clean; subscribers still get every line.
class QuietConsole : public ::testing::Test {
  protected:
    QuietConsole() { Log::SetConsole(false); }
    // The console switch outlives the test, so it is turned back on for whatever runs next in the
    // process.
    ~QuietConsole() override { Log::SetConsole(true); }
};

using LogBus = QuietConsole;

TEST_F(LogBus, SubscribersGetEveryLineInOrderWithItsLevel) {
    std::vector<std::string> trail;
    std::vector<Line> first;
    const int a = Log::Subscribe([&](LogLevel l, const std::string& s) {
        first.emplace_back(l, s);
        trail.push_back("a:" + s);
    });
    const int b = Log::Subscribe([&](LogLevel, const std::string& s) { trail.push_back("b:" + s); });

    Log::Info("TruckFinish");
    Log::Warning("Settings \"Game Settings\" not loaded");
    Log::Error("Store file damaged");
    Log::Write(LogLevel::Info, "Taking Screen Shot");

    EXPECT_EQ(first, (std::vector<Line>{{LogLevel::Info, "TruckFinish"},
                                        {LogLevel::Warning, "Settings \"Game Settings\" not loaded"},
                                        {LogLevel::Error, "Store file damaged"},
                                        {LogLevel::Info, "Taking Screen Shot"}}));
    // One shared trail shows the interleaving that separate lists would hide: a line goes to both
    // listeners before the next line goes to either.
    EXPECT_EQ(trail, (std::vector<std::string>{
                         "a:TruckFinish", "b:TruckFinish", "a:Settings \"Game Settings\" not loaded",
                         "b:Settings \"Game Settings\" not loaded", "a:Store file damaged",
                         "b:Store file damaged", "a:Taking Screen Shot", "b:Taking Screen Shot"}))
        << "each line reaches every subscriber, in the order they subscribed";
    Log::Unsubscribe(a);
    Log::Unsubscribe(b);
}

TEST_F(LogBus, UnsubscribedListenerHearsNothingMoreAndOthersGoOn) {
    std::vector<std::string> gone, stays;
    const int a = Log::Subscribe([&](LogLevel, const std::string& s) { gone.push_back(s); });
    const int b = Log::Subscribe([&](LogLevel, const std::string& s) { stays.push_back(s); });
    Log::Info("one");
    Log::Unsubscribe(a);
    Log::Error("two");
    // The other listener must still get "three", so a repeated id must not remove anyone else.
    Log::Unsubscribe(a);  // twice is harmless
    Log::Warning("three");
    EXPECT_EQ(gone, std::vector<std::string>{"one"});
    EXPECT_EQ(stays, (std::vector<std::string>{"one", "two", "three"}));
    Log::Unsubscribe(b);
}

TEST_F(LogBus, ListenerMayLogOrLeaveWhileBeingCalled) {
    std::vector<std::string> echoes, once;
    // Captured by reference, because the id is known only after Subscribe returns; the listener
    // reads it later, when it is first called.
    int self = 0;
    const int echo = Log::Subscribe([&](LogLevel, const std::string& s) {
        echoes.push_back(s);
        Log::Info("echo of " + s);  // would recurse forever if delivered back
    });
    self = Log::Subscribe([&](LogLevel, const std::string& s) {
        once.push_back(s);
        Log::Unsubscribe(self);
    });
    Log::Info("first");
    Log::Info("second");
    // Lines logged from inside a listener are not handed out to listeners: neither list holds
    // "echo of first", although the second listener was still subscribed when it was logged.
    EXPECT_EQ(echoes, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(once, std::vector<std::string>{"first"});
    // Only this listener is left to remove, as the other one took itself off during "first".
    Log::Unsubscribe(echo);
}

}  // namespace
