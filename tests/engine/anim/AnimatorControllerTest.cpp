/*
 * Checks that AnimatorController::FromJson builds a usable controller from a good document and
 * refuses a bad one with a message that helps to find the mistake. Two tests share Base(): one
 * reads it unchanged and inspects the result, the other spoils a fresh copy per case and examines
 * the first error. The last test goes through Resources and Load instead, so it needs the assets
 * directory to be found at run time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/store/Resources.h"

namespace {

using engine::AnimatorController;
using nlohmann::json;

// A small valid controller; each case breaks one thing in it.
json Base() {
    // The cases below reach into this document by position: states[1] is Walk, transitions[0] is
    // Idle to Walk on Go, parameters[1] is Sit. Reordering the entries would change what a case
    // breaks. Walk has no clip, which the length check relies on.
    return json::parse(R"({
      "parameters": [{"name": "Go", "type": "Trigger"}, {"name": "Sit", "type": "Bool"},
                     {"name": "Forward", "type": "Float"}, {"name": "AnimInt", "type": "Int", "default": 2}],
      "clips": [{"name": "Idle", "length": 1, "loop": true}],
      "layers": [{"name": "Base", "defaultState": "Idle",
                  "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk"}],
                  "transitions": [{"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Go"}]},
                                  {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Sit", "mode": "If"}]}]}]})");
}

TEST(AnimatorControllerTest, ReadsParametersStatesAndTransitions) {
    std::vector<std::string> errors;
    auto c = AnimatorController::FromJson(Base(), "test.json", errors);
    ASSERT_TRUE(c) << (errors.empty() ? "" : errors.front());
    ASSERT_EQ(c->layers.size(), 1u);
    const auto& layer = c->layers[0];
    EXPECT_EQ(layer.weight, 1.0f);  // the base layer counts fully unless told otherwise
    EXPECT_TRUE(layer.ikPass);
    EXPECT_EQ(layer.states[layer.defaultState].name, "Idle");
    // Both transitions stand in one JSON array, but the one from "Any" is filed under the layer,
    // so Idle keeps just one.
    EXPECT_EQ(layer.states[0].transitions.size(), 1u);
    EXPECT_EQ(layer.anyTransitions.size(), 1u);
    // FindParameter gives an index into parameters, or -1 when no name matches, so its result
    // needs a check before indexing with a name that may be absent.
    EXPECT_EQ(c->parameters[c->FindParameter("AnimInt")].defaultInt, 2);
    EXPECT_EQ(c->FindParameter("animint"), -1);  // names are case-sensitive
    EXPECT_TRUE(c->Loops(layer.states[0]));
    EXPECT_FLOAT_EQ(c->LengthOf(layer.states[1]), 1.0f);  // an empty state lasts a second
}

TEST(AnimatorControllerTest, MalformedFilesAreRefusedNamingTheFileAndPlace) {
    struct Case {
        const char* what;
        std::function<void(json&)> breakIt;
        const char* reason;
    } cases[] = {
        {"unknown clip", [](json& j) { j["layers"][0]["states"][1]["clip"] = "Run"; },
         "clip \"Run\" is not defined"},
        {"unknown parameter",
         [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0]["parameter"] = "go"; },
         "parameter \"go\" is not defined"},
        {"bool mode on a number",
         [](json& j) {
             // Replaces the whole condition, so nothing of the Go entry remains; a braced list of
             // pairs that start with a string becomes a JSON object.
             j["layers"][0]["transitions"][0]["conditions"][0] = {{"parameter", "Forward"}, {"mode", "If"}};
         },
         "does not apply"},
        {"number mode on a bool",
         [](json& j) {
             j["layers"][0]["transitions"][0]["conditions"][0] = {{"parameter", "Sit"}, {"mode", "Greater"}};
         },
         "does not apply"},
        {"IfNot on a trigger",
         [](json& j) { j["layers"][0]["transitions"][0]["conditions"][0]["mode"] = "IfNot"; },
         "does not apply"},
        {"number condition without mode",
         [](json& j) {
             // Base's Go condition has no mode either and loads, so a trigger may leave it out
             // while a number must say how to compare.
             j["layers"][0]["transitions"][0]["conditions"][0] = {{"parameter", "AnimInt"}};
         },
         "needs a mode"},
        {"transition that always fires",
         [](json& j) { j["layers"][0]["transitions"][0]["conditions"] = json::array(); },
         "needs a condition or an exit time"},
        {"state named twice", [](json& j) { j["layers"][0]["states"][1]["name"] = "Idle"; },
         "state defined twice"},
        {"unknown default state", [](json& j) { j["layers"][0]["defaultState"] = "Sleep"; },
         "default state \"Sleep\""},
        {"transition to nowhere", [](json& j) { j["layers"][0]["transitions"][0]["to"] = "Run"; },
         "no state \"Run\""},
        {"default of the wrong type", [](json& j) { j["parameters"][1]["default"] = 3; },
         "does not fit a Bool"},
        {"misspelt key", [](json& j) { j["layers"][0]["weigth"] = 1; }, "unknown key \"weigth\""},
        {"no layers", [](json& j) { j.erase("layers"); }, "at least one layer"},
    };
    for (const auto& c : cases) {
        json j = Base();
        c.breakIt(j);
        std::vector<std::string> errors;
        EXPECT_FALSE(AnimatorController::FromJson(j, "animators/Broken.json", errors)) << c.what;
        // front() on an empty vector is undefined, so this stops the test before the lines below
        // use it.
        ASSERT_FALSE(errors.empty()) << c.what;
        EXPECT_NE(errors.front().find("animators/Broken.json"), std::string::npos) << errors.front();
        EXPECT_NE(errors.front().find(c.reason), std::string::npos) << c.what << ": " << errors.front();
    }
}

// The controllers shipped with the game are read the same way every Animator reads them.
TEST(AnimatorControllerTest, ShippedControllersLoad) {
    engine::Resources resources(engine::Resources::FindAssetsDir(""));
    const std::filesystem::path dir = resources.Path("animators");
    // directory_iterator throws on a missing directory; the assertion gives a readable failure
    // first.
    ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".json") continue;
        std::vector<std::string> errors;
        auto c = AnimatorController::Load(resources, "animators/" + entry.path().filename().string(), errors);
        EXPECT_TRUE(c) << entry.path() << ": " << (errors.empty() ? "" : errors.front());
        ++count;
    }
    // Without this an empty directory would pass, since the loop would have checked nothing.
    EXPECT_GT(count, 0);
}

}  // namespace
