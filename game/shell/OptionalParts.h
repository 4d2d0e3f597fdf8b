#pragma once

#include <string>

#include "engine/core/OpArg.h"

namespace engine {
class Component;
}  // namespace engine

namespace roadside {

// The menus reach a few components that a scene, or the whole build, may lack: the ad
// scheduler, the analytics handler and the chat components. They are found by their registered
// names, and every call is skipped when the component, its operation or its field is absent,
// so a screen behaves the same with or without them.
class OptionalParts {
  public:
    OptionalParts() = delete;

    // The first live, active component of that type, or null.
    static engine::Component* Find(const std::string& typeName);
    // Calls `op` on the first such component; false when there is none or it lacks the op.
    static bool Call(const std::string& typeName, const std::string& op, const engine::OpArg& arg = {});
    static bool SetBoolField(const std::string& typeName, const std::string& field, bool value);

    // Asks the ad scheduler for one of its moments ("showBackToHomeAd", "showLoadingAd", ...).
    static void AskForAd(const std::string& op);
    // Posts an analytics event by its name; `index` is its number in the event vocabulary, for
    // a handler that takes events by number.
    static void PostEvent(const std::string& eventName, int index);
};

}  // namespace roadside
