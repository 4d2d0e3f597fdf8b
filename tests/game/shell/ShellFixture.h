#pragma once

// Small pieces the shell's behaviour tests share: an assets folder with stand-in scenes, a
// log recorder, interface objects, and stand-ins for the optional components the shell calls
// (ads, chat) for as long as their real classes are not part of the build.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <variant>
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
    explicit SceneAssets(const std::vector<std::string>& scenes)
        : TempAssets("roadside-shell-", scenes, true) {}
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
// Registered only while the real classes are absent; tests reach them through TypeByName,
// which records the real class's calls the same way once it is in the build.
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

// The type the game reaches by `name`: the real class when the build has one, else `StandIn`
// registered under that name now. While this lives, calls by name of the listed operations of
// the real class are recorded in StandInCalls() like the stand-in's own ("PostEvent PlayBtn"),
// without running them: a test checks that the shell reaches the real class by its names, not
// what the real class then does (its own tests cover that, in scenes that give it its data).
// An operation the real class lacks is a test failure.
template <class StandIn>
class TypeByName {
  public:
    TypeByName(const std::string& name, const std::vector<std::string>& ops) {
        auto& registry = engine::TypeRegistry::Get();
        if (!registry.Find(name)) registry.Register<StandIn>(name);
        info_ = registry.All().at(name);
        if (info_->type == std::type_index(typeid(StandIn))) return;
        for (const std::string& op : ops) {
            auto it = std::find_if(info_->ops.begin(), info_->ops.end(),
                                   [&](const engine::OpInfo& o) { return o.name == op; });
            if (it == info_->ops.end()) {
                ADD_FAILURE() << name << " has no operation " << op;
                continue;
            }
            saved_.push_back({op, it->call});
            it->call = [op](engine::Component*, const engine::OpArg& arg) {
                std::string call = op;
                if (const auto* text = std::get_if<std::string>(&arg))
                    call += " " + *text;
                else if (const auto* number = std::get_if<int>(&arg))
                    call += " " + std::to_string(*number);
                StandInCalls().push_back(call);
            };
        }
    }
    ~TypeByName() {
        for (auto& [op, call] : saved_)
            for (engine::OpInfo& o : info_->ops)
                if (o.name == op) o.call = call;
    }
    TypeByName(const TypeByName&) = delete;
    TypeByName& operator=(const TypeByName&) = delete;

    const engine::TypeInfo& type() const { return *info_; }

  private:
    engine::TypeInfo* info_ = nullptr;
    std::vector<std::pair<std::string, std::function<void(engine::Component*, const engine::OpArg&)>>> saved_;
};

}  // namespace roadside::testing
