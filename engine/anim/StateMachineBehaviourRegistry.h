#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/anim/StateMachineBehaviour.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

// State-machine behaviour types by name, so controller files can attach them to states.
// A type with `static void Bind(engine::RecordBuilder<T>&)` takes its field values from the
// file; one without accepts no fields.
class StateMachineBehaviourRegistry {
  public:
    static StateMachineBehaviourRegistry& Get();

    template <class T>
    bool Register(const std::string& name);
    bool Has(const std::string& name) const { return entries_.count(name) != 0; }

    // A new behaviour of type `name` with `fields` applied; null, with the problem recorded in
    // `ctx`, when the type is unknown. A bad field is recorded and the behaviour still made.
    std::unique_ptr<StateMachineBehaviour> Create(const std::string& name, const nlohmann::json& fields,
                                                  LoadContext& ctx) const;

  private:
    struct Entry {
        std::function<std::unique_ptr<StateMachineBehaviour>()> create;
        std::function<void(StateMachineBehaviour&, const nlohmann::json&, LoadContext&)> read;
    };
    bool Add(const std::string& name, Entry e);
    std::map<std::string, Entry> entries_;
};

template <class T>
bool StateMachineBehaviourRegistry::Register(const std::string& name) {
    static_assert(std::is_base_of_v<StateMachineBehaviour, T>);
    Entry e;
    e.create = [] { return std::unique_ptr<StateMachineBehaviour>(new T()); };
    e.read = [name](StateMachineBehaviour& b, const nlohmann::json& fields, LoadContext& ctx) {
        if constexpr (requires(RecordBuilder<T> & rb) { T::Bind(rb); }) {
            FieldCodec<T>::Read(static_cast<T&>(b), fields, ctx, name);
        } else {
            for (auto& [key, value] : fields.items()) ctx.Error(name + "." + key, "unknown field");
        }
    };
    return Add(name, std::move(e));
}

}  // namespace engine

// Registers a behaviour type under its own name, once, at start-up.
#define ENGINE_REGISTER_BEHAVIOUR(T)                                   \
    static const bool ENGINE_CONCAT(behaviour_registered_, __LINE__) = \
        ::engine::StateMachineBehaviourRegistry::Get().Register<T>(#T)
