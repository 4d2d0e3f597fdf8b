/*
 * Reaches components, fields and operations through strings at run time, so callers need no header
 * of the class they touch. Find and On turn a type name into a component pointer, and Call and the
 * field accessors take that pointer. Null counts as "absent" throughout, so a lookup can be passed
 * straight on without a check in between. The analytics and ad shorthands at the end skip the name
 * lookup and use those classes directly.
 */
#include "game/shell/ByName.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "game/monetisation/AdsHandler.h"
#include "game/monetisation/FlurryEventsHandler.h"
#include "game/monetisation/LoadedAdsManager.h"

namespace roadside {

engine::Component* ByName::Find(const std::string& typeName) {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType(typeName);
}

// Searches depth first: the object itself, then each child's whole subtree before the next
// sibling. A match deep under the first child therefore wins over one directly on the second.
engine::Component* ByName::On(engine::GameObject* obj, const std::string& typeName, bool children) {
    if (!obj) return nullptr;
    if (engine::Component* c = obj->GetComponent(typeName)) return c;
    if (!children) return nullptr;
    for (engine::GameObject* child : obj->ChildObjects())
        if (engine::Component* c = On(child, typeName, true)) return c;
    return nullptr;
}

bool ByName::Call(engine::Component* c, const std::string& op, const engine::OpArg& arg) {
    // The operation is looked up first so that CallOp is reached only for one the type has. False
    // can also be CallOp's own result, so it does not prove the operation is absent.
    if (!c || !c->type().FindOp(op)) return false;
    return c->CallOp(op, arg);
}

bool ByName::Call(const std::string& typeName, const std::string& op, const engine::OpArg& arg) {
    return Call(Find(typeName), op, arg);
}

bool ByName::GetBool(engine::Component* c, const std::string& field, bool def) {
    // A null pointer from the registry means no usable field, and then `def` is returned; a stored
    // false is returned as false even when `def` is true.
    const bool* v = c ? c->type().FieldValue<bool>(c, field) : nullptr;
    return v ? *v : def;
}

void ByName::SetBool(engine::Component* c, const std::string& field, bool v) {
    if (bool* f = c ? c->type().FieldValue<bool>(c, field) : nullptr) *f = v;
}

int ByName::GetInt(engine::Component* c, const std::string& field, int def) {
    const int* v = c ? c->type().FieldValue<int>(c, field) : nullptr;
    return v ? *v : def;
}

void ByName::SetInt(engine::Component* c, const std::string& field, int v) {
    if (int* f = c ? c->type().FieldValue<int>(c, field) : nullptr) *f = v;
}

engine::GameObject* ByName::GetObject(engine::Component* c, const std::string& field) {
    engine::Object* o = c ? c->type().FieldTarget(c, field) : nullptr;
    // A reference may point at an object or at a component, so both casts are tried. dynamic_cast
    // of null gives null, which lets an absent field fall through to the final return.
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g;
    if (auto* comp = dynamic_cast<engine::Component*>(o)) return &comp->gameObject();
    return nullptr;
}

void ByName::PostEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    FlurryEventsHandler* analytics = FlurryEventsHandler::Instance.get();
    if (!analytics) return;
    // Without a parameter name `value` is ignored.
    if (parameter.empty()) {
        analytics->PostEvent(name);
        return;
    }
    std::optional<EventParameter> key = EventParameterFromName(parameter);
    if (!key) {
        // An unknown parameter name costs only the parameter: its value is dropped, and the event
        // itself still goes out.
        engine::Log::Error("Event " + name + ": " + parameter +
                           " is not an event parameter; posted without it");
        analytics->PostEvent(name);
        return;
    }
    analytics->PostEvent(name, std::vector<FlurryEventsHandler::Parameter>{{*key, value}});
}

void ByName::AskForAd(const std::string& op) {
    if (AdsHandler* ads = AdsHandler::Instance.get()) ads->CallOp(op);
}

void ByName::CountAdOccasion() {
    LoadedAdsManager::CountAction();
}

void ByName::ShowAds() {
    if (LoadedAdsManager* ads = LoadedAdsManager::Instance.get()) ads->ShowAds();
}

}  // namespace roadside
