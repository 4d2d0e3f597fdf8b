/*
 * Finds components by type name and reads, writes or calls their registered members by text, so
 * callers need no header of the class they reach. Reads and writes pass through the same json
 * conversion that the engine's fields use for saving and loading. A missing component, field or
 * operation travels through as null, an empty json value or false, so calls can be nested without
 * tests in between, as in ShowAds.
 */
#include "game/fuel/ByName.h"

#include "engine/core/GameObject.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace roadside {

namespace {

const engine::FieldOf<engine::Component>* FieldOf(engine::Component* c, const std::string& field) {
    return c ? c->type().FindField(field) : nullptr;
}

engine::json ReadField(engine::Component* c, const std::string& field, engine::SaveContext& save) {
    const auto* f = FieldOf(c, field);
    // An absent field comes back as an empty json value, which fails the type tests in the getters
    // and so yields their default.
    return f ? f->write(c, save) : engine::json();
}

void WriteField(engine::Component* c, const std::string& field, const engine::json& value) {
    const auto* f = FieldOf(c, field);
    if (!f) return;
    // The context only labels messages here: whatever errors the field's reader collects are
    // logged with the object's path and component name.
    engine::LoadContext ctx;
    ctx.file = "fuel service";
    ctx.objectPath = c->gameObject().Path();
    ctx.component = c->TypeName();
    f->read(c, value, ctx);
    for (auto& e : ctx.Errors()) engine::Log::Error(e);
}

}  // namespace

engine::Component* ByName::Find(const std::string& typeName) {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType(typeName);
}

engine::Component* ByName::On(engine::GameObject* obj, const std::string& typeName, bool children) {
    if (!obj) return nullptr;
    if (engine::Component* c = obj->GetComponent(typeName)) return c;
    if (!children) return nullptr;
    // The search goes depth first: the whole subtree of one child is tried before the next child,
    // so a deep match under the first child wins over a direct match on the second.
    for (engine::GameObject* child : obj->ChildObjects())
        if (engine::Component* c = On(child, typeName, true)) return c;
    return nullptr;
}

bool ByName::Call(engine::Component* c, const std::string& op, const engine::OpArg& arg) {
    if (!c || !c->type().FindOp(op)) return false;
    return c->CallOp(op, arg);
}

bool ByName::GetBool(engine::Component* c, const std::string& field, bool def) {
    engine::SaveContext save;
    engine::json j = ReadField(c, field, save);
    if (j.is_boolean()) return j.get<bool>();
    // Whole numbers count as flags too: 0 is false, and 1 or -1 is true. Other kinds of value give
    // the default.
    if (j.is_number_integer()) return j.get<int>() != 0;
    return def;
}

void ByName::SetBool(engine::Component* c, const std::string& field, bool v) {
    WriteField(c, field, v);
}

int ByName::GetInt(engine::Component* c, const std::string& field, int def) {
    engine::SaveContext save;
    engine::json j = ReadField(c, field, save);
    return j.is_number() ? j.get<int>() : def;
}

void ByName::SetInt(engine::Component* c, const std::string& field, int v) {
    WriteField(c, field, v);
}

engine::GameObject* ByName::GetObject(engine::Component* c, const std::string& field) {
    // A reference field writes itself as the handle id of its target and records the handle.
    engine::SaveContext save;
    engine::json j = ReadField(c, field, save);
    if (!j.is_object() || !j.contains("$id")) return nullptr;
    // The lookup must use the same save context that ReadField wrote with, since only its table
    // links the id to a handle. A handle whose object is gone has a null pointer and gives null.
    auto it = save.seen.find(j["$id"].get<uint64_t>());
    if (it == save.seen.end() || !it->second || !it->second->ptr) return nullptr;
    engine::Object* o = it->second->ptr;
    if (auto* g = dynamic_cast<engine::GameObject*>(o)) return g;
    if (auto* comp = dynamic_cast<engine::Component*>(o)) return &comp->gameObject();
    return nullptr;
}

void ByName::PostEvent(const std::string& name, const std::string& parameter, const std::string& value) {
    // Analytics are optional: no handler in the scene, no event. The handler's string form of
    // PostEvent takes the event name; the parameter travels once the handler offers a typed
    // call for it.
    engine::Component* analytics = Find("FlurryEventsHandler");
    if (!analytics) return;
    Call(analytics, "PostEvent", name);
}

void ByName::CountAdOccasion() {
    engine::Component* ads = Find("LoadedAdsManager");
    if (!ads) return;
    int count = GetInt(ads, "Ad_Count") + 1;
    SetInt(ads, "Ad_Count", count);
    // Starting from 0, the stored count goes 1, 2, 3; the third occasion shows the ad and sets the
    // count back to 0, so the next cycle again takes three.
    if (count == 3) {
        Call(ads, "ShowAds");
        SetInt(ads, "Ad_Count", 0);
    }
}

void ByName::ShowAds() {
    Call(Find("LoadedAdsManager"), "ShowAds");
}

}  // namespace roadside
