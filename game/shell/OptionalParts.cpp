/*
 * Reaches components by type name at run time, so the menus need no compile-time link to them.
 * Calls and field writes start with Find and then ask the component's type information whether the
 * member exists, giving up quietly if it does not.
 */
#include "game/shell/OptionalParts.h"

#include "engine/core/Component.h"
#include "engine/core/LoadContext.h"
#include "engine/core/TypeInfo.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace roadside {

engine::Component* OptionalParts::Find(const std::string& typeName) {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType(typeName);
}

bool OptionalParts::Call(const std::string& typeName, const std::string& op, const engine::OpArg& arg) {
    engine::Component* c = Find(typeName);
    // The operation is looked up first so that a missing one yields false instead of reaching
    // CallOp.
    if (!c || !c->type().FindOp(op)) return false;
    return c->CallOp(op, arg);
}

bool OptionalParts::SetBoolField(const std::string& typeName, const std::string& field, bool value) {
    engine::Component* c = Find(typeName);
    const auto* f = c ? c->type().FindField(field) : nullptr;
    if (!f) return false;
    // The value goes through the field's own reader as JSON. Reading errors are collected in the
    // context, logged, and turned into a false result.
    engine::LoadContext ctx;
    ctx.objectPath = c->gameObject().Path();
    ctx.component = c->TypeName();
    f->read(c, engine::json(value), ctx);
    for (const auto& e : ctx.Errors()) engine::Log::Error(e);
    return !ctx.HasErrors();
}

void OptionalParts::AskForAd(const std::string& op) {
    Call("AdsHandler", op);
}

void OptionalParts::PostEvent(const std::string& eventName, int index) {
    engine::Component* analytics = Find("FlurryEventsHandler");
    if (!analytics) return;
    const engine::OpInfo* post = analytics->type().FindOp("PostEvent");
    // For ("PlayBtn", 1), a handler whose argument kind is Int gets 1, and one of another kind
    // gets "PlayBtn".
    if (!post) return;
    // The handler may take the event by name or by its number; a name is never read as a number.
    if (post->arg == engine::ArgKind::Int)
        analytics->CallOp("PostEvent", index);
    else
        analytics->CallOp("PostEvent", eventName);
}

}  // namespace roadside
