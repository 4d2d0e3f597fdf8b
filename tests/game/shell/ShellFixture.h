#pragma once

// Small pieces the shell's behaviour tests share: an assets folder with stand-in scenes, a
// log recorder, interface objects, and stand-ins for the optional components the shell calls
// (ads, analytics, chat) for as long as their real classes are not part of the build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/LogLines.h"
#include "support/TempAssets.h"

namespace roadside::testing {

// The packaged settings and sounds, and an empty scene for every name asked for.
class SceneAssets : public TempAssets {
  public:
    explicit SceneAssets(const std::vector<std::string>& scenes) : TempAssets("roadside-shell-", scenes, true) {}
};

// An object created inactive, so a test can set fields before Awake, as a scene load does.
inline engine::GameObject* Hidden(engine::World& w, const std::string& name,
                                  engine::Transform* parent = nullptr) {
    engine::GameObject* go = w.CreateGameObject(name, parent);
    go->SetActive(false);
    return go;
}

// A full-screen canvas at the reference resolution.
inline engine::GameObject* MakeCanvas(engine::World& w, const std::string& name = "Canvas") {
    engine::GameObject* go = w.CreateGameObject(name);
    go->AddComponent<engine::Canvas>();
    go->AddComponent<engine::RectTransform>()->Stretch();
    return go;
}

inline engine::GameObject* MakeLabel(engine::World& w, engine::GameObject* parent, const std::string& name) {
    engine::GameObject* go = w.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->AddComponent<engine::RectTransform>()->sizeDelta = {200, 40};
    go->AddComponent<engine::Text>();
    return go;
}

// A 200 x 80 button centred at `at` (canvas units from the middle).
inline engine::Button* MakeButton(engine::World& w, engine::GameObject* parent, const std::string& name,
                                  engine::Vec2 at = {0, 0}) {
    engine::GameObject* go = w.CreateGameObject(name, &parent->transform());
    auto* rect = go->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 80};
    rect->anchoredPosition = at;
    go->AddComponent<engine::Image>();
    return go->AddComponent<engine::Button>();
}

// Calls made by name on a stand-in, in order.
inline std::vector<std::string>& StandInCalls() {
    static std::vector<std::string> calls;
    return calls;
}

// The chat pair, by the names the shell calls.
// Registered only while the real classes are absent; a test that needs the stand-in's record
// skips once the real one is in the build (its own tests cover it then).
class ChatingSystemStandIn : public engine::Component {
  public:
    bool isTalkComplete = false;
    static void Bind(engine::TypeBuilder<ChatingSystemStandIn>& t) {
        t.field("isTalkComplete", &ChatingSystemStandIn::isTalkComplete);
    }
};

class ChatHandlerStandIn : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<ChatHandlerStandIn>& t) {
        t.op("disableChat", &ChatHandlerStandIn::disableChat);
    }
    void disableChat() { StandInCalls().push_back("disableChat"); }
};

// The stand-in's type under `name`, or null when the real class of that name is registered.
template <class StandIn>
const engine::TypeInfo* StandInType(const std::string& name) {
    auto& registry = engine::TypeRegistry::Get();
    if (const engine::TypeInfo* existing = registry.Find(name))
        return existing->type == std::type_index(typeid(StandIn)) ? existing : nullptr;
    return &registry.Register<StandIn>(name);
}

}  // namespace roadside::testing
