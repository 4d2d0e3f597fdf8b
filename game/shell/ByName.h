#pragma once

#include <string>

#include "engine/core/OpArg.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace roadside {

// Reach into components by their registered names, for the few steps that touch classes of
// another subsystem that a scene, or the whole build, may lack (the chat, the restaurant, the
// car wash, parking, drivers). Every call is a no-op when the component, field or operation is
// absent, so a missing optional part never breaks a flow. Fields are read and written as typed
// values through the type registry: a field of another type counts as absent.
class ByName {
  public:
    ByName() = delete;

    // The first live component of that type in the world, or null.
    static engine::Component* Find(const std::string& typeName);
    // The first component of that type on `obj` or, with `children`, anywhere under it
    // (inactive objects included).
    static engine::Component* On(engine::GameObject* obj, const std::string& typeName, bool children = false);

    // Calls `op` on `c`; false when there is no component or it lacks the operation.
    static bool Call(engine::Component* c, const std::string& op, const engine::OpArg& arg = {});
    // The same on the first live component of that type.
    static bool Call(const std::string& typeName, const std::string& op, const engine::OpArg& arg = {});

    static bool GetBool(engine::Component* c, const std::string& field, bool def = false);
    static void SetBool(engine::Component* c, const std::string& field, bool v);
    static int GetInt(engine::Component* c, const std::string& field, int def = 0);
    static void SetInt(engine::Component* c, const std::string& field, int v);
    // The object a reference field points at (a component reference gives its object).
    static engine::GameObject* GetObject(engine::Component* c, const std::string& field);

    // Shorthands for code that has not moved to the direct calls (FlurryEventsHandler,
    // AdsHandler, LoadedAdsManager), each skipped when its component is absent.
    // Posts an analytics event, with one parameter when `parameter` is given, when the
    // analytics handler exists. `name` and `parameter` are the vocabulary's enumerator names;
    // a name outside the vocabulary is posted as it is written.
    static void PostEvent(const std::string& name, const std::string& parameter = "",
                          const std::string& value = "");
    // Asks the ad scheduler for one of its moments ("showBackToHomeAd", "showLoadingAd", ...).
    static void AskForAd(const std::string& op);
    // Counts one ad occasion on the in-play ads manager; every third shows the interstitial.
    static void CountAdOccasion();
    // Shows the in-play interstitial at once, whatever the count.
    static void ShowAds();
};

}  // namespace roadside
