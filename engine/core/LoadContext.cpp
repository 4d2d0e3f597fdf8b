/*
 * Turns JSON reference specs into live objects and collects errors on the way. While fields are
 * read, DeferRef queues a spec with its target rules, scope and error location; ResolveDeferred
 * later drains the queue through ResolveNow and hands the result, possibly null, to the assign
 * callback. Running ResolveDeferred too early makes path lookups miss objects that are not built
 * yet. SaveContext writes the id form that ResolveNow looks up in remap.
 */
#include "engine/core/LoadContext.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

// engine::Transform becomes Transform. Template names stay whole, because the last :: may sit
// inside the arguments and cutting there would leave a fragment.
std::string DemangledName(const std::type_info& t) {
    int status = 0;
    char* d = abi::__cxa_demangle(t.name(), nullptr, nullptr, &status);
    std::string name = (status == 0 && d) ? d : t.name();
    // The demangler's buffer comes from malloc and name already holds a copy; free also accepts
    // the null of a failed call.
    std::free(d);
    // Scene files use bare class names.
    if (auto pos = name.rfind("::"); pos != std::string::npos && name.find('<') == std::string::npos)
        name = name.substr(pos + 2);
    return name;
}

void LoadContext::Error(const std::string& item, const std::string& message) {
    std::string where = file.empty() ? "" : file + ": ";
    if (!objectPath.empty()) where += objectPath + ": ";
    if (!component.empty()) where += component + ".";
    errors_.push_back(where + item + ": " + message);
}

void LoadContext::DeferRef(const json& refSpec, const RefTarget& target, std::function<void(Object*)> assign,
                           const std::string& item) {
    // Built now because objectPath and component may have moved on to another object by the time
    // the reference resolves.
    std::string where =
        objectPath + (component.empty() ? "" : ": " + component + (item.empty() ? "" : "." + item));
    pending_.push_back({refSpec, target, std::move(assign), where, scope});
}

Object* LoadContext::ResolveNow(const json& refSpec, const RefTarget& target, const GameObject* sc,
                                const std::string& where) {
    auto fail = [&](const std::string& msg) -> Object* {
        errors_.push_back((file.empty() ? "" : file + ": ") + where + ": " + msg);
        return nullptr;
    };
    if (refSpec.is_null()) return nullptr;
    if (refSpec.is_object() && refSpec.contains("$id")) {
        if (!refSpec["$id"].is_number_unsigned())
            return fail("$id: expected an object number, got " + JsonShort(refSpec["$id"]));
        uint64_t id = refSpec["$id"].get<uint64_t>();
        auto it = remap.find(id);
        // An id without a live target yields null without an error, unlike a bad path or prefab.
        if (it == remap.end() || !it->second || !it->second->ptr) return nullptr;  // target gone
        Object* o = it->second->ptr;
        return target.accepts(o) ? o : fail("reference is not a " + target.typeName);
    }
    if (refSpec.is_object() && refSpec.contains("prefab") && refSpec["prefab"].is_string()) {
        GameObject* tpl = loadPrefab ? loadPrefab(refSpec["prefab"].get<std::string>()) : nullptr;
        if (!tpl) return fail("prefab " + refSpec["prefab"].dump() + " could not be loaded");
        Object* o = target.pick(*tpl);
        return o ? o : fail("prefab " + refSpec["prefab"].dump() + " has no " + target.typeName);
    }
    if (!refSpec.is_object() || !refSpec.contains("ref") || !refSpec["ref"].is_string())
        return fail("expected a reference {\"ref\": \"Path/To/Object\"}, got " + refSpec.dump());
    std::string path = refSpec["ref"].get<std::string>();
    GameObject* go = findPath ? findPath(path, sc) : nullptr;
    if (!go) return fail("no object \"" + path + "\"");
    if (refSpec.contains("component")) {
        if (!refSpec["component"].is_string())
            return fail("component: expected a type name, got " + JsonShort(refSpec["component"]));
        std::string type = refSpec["component"].get<std::string>();
        Component* c = go->GetComponent(type);
        if (!c) return fail("\"" + path + "\" has no " + type);
        return target.accepts(c) ? c : fail(type + " is not a " + target.typeName);
    }
    Object* o = target.pick(*go);
    if (!o) return fail("\"" + path + "\" has no " + target.typeName);
    return o;
}

void LoadContext::ResolveDeferred() {
    // Resolving may load prefabs, whose own references queue up in turn.
    while (!pending_.empty()) {
        // Taking the batch out first lets assign or a prefab load call DeferRef without
        // invalidating the inner loop; the outer loop then picks up the additions.
        auto pending = std::move(pending_);
        pending_.clear();
        for (auto& p : pending) p.assign(ResolveNow(p.refSpec, p.target, p.scope, p.where));
    }
}

json SaveContext::RefSpec(const std::shared_ptr<ObjectHandle>& h) {
    // A dead handle is written as JSON null, which ResolveNow reads back as no reference.
    if (!h || !h->ptr) return nullptr;
    seen[h->id] = h;
    return json{{"$id", h->id}};
}

}  // namespace engine
