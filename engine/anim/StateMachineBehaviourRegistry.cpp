/*
 * Keeps a name-to-factory table for state-machine behaviours: registration stores a pair of
 * closures under a type's name, and Create runs one to build the object and the other to fill its
 * fields from JSON.
 */
#include "engine/anim/StateMachineBehaviourRegistry.h"

#include "engine/platform/Log.h"

namespace engine {

StateMachineBehaviourRegistry& StateMachineBehaviourRegistry::Get() {
    // Built on the first call, so registrations that run during static initialisation in other
    // source files find a constructed map whatever their order.
    static StateMachineBehaviourRegistry registry;
    return registry;
}

bool StateMachineBehaviourRegistry::Add(const std::string& name, Entry e) {
    if (!entries_.emplace(name, std::move(e)).second) {
        Log::Error("State-machine behaviour type " + name + " registered twice; the first one stays");
        return false;
    }
    return true;
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviourRegistry::Create(const std::string& name,
                                                                             const nlohmann::json& fields,
                                                                             LoadContext& ctx) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        ctx.Error(name, "unknown state-machine behaviour type");
        return nullptr;
    }
    auto b = it->second.create();
    it->second.read(*b, fields, ctx);
    return b;
}

}  // namespace engine
