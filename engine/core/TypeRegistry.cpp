/*
 * Stores the component types and finds them by name or by C++ type. The map keyed by C++ type owns
 * each TypeInfo, while the map keyed by name holds plain pointers to the same objects. TypeInfo's
 * own methods scan its field and operation lists in order, and use the fields to turn a component
 * into JSON and back.
 */
#include "engine/core/TypeRegistry.h"

#include <cassert>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Component.h"

namespace engine {

TypeRegistry& TypeRegistry::Get() {
    // Built on the first call, so registrations that run as static initialisers in different files
    // find it ready in whatever order they run.
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const TypeInfo* TypeRegistry::Find(std::type_index t) const {
    auto it = byType_.find(t);
    return it == byType_.end() ? nullptr : it->second.get();
}

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    if (byName_.count(info->name)) {
        std::fprintf(stderr, "type %s registered twice\n", info->name.c_str());
        std::abort();
    }
    TypeInfo* raw = info.get();
    // Taken before the insertion below, so the first type gets 0 and the third gets 2.
    raw->index = byType_.size();
    byName_[raw->name] = raw;
    byType_[raw->type] = std::move(info);
    return *raw;
}

const char* ArgKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None:
            return "none";
        case ArgKind::Int:
            return "int";
        case ArgKind::Float:
            return "float";
        case ArgKind::Bool:
            return "bool";
        case ArgKind::String:
            return "string";
        case ArgKind::Object:
            return "object";
    }
    return "?";
}

const FieldOf<Component>* TypeInfo::FindField(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return nullptr;
}

Object* TypeInfo::FieldTarget(const Component* c, const std::string& n) const {
    const FieldOf<Component>* f = FindField(n);
    if (!c || !f || !f->target) return nullptr;
    return f->target(c);
}

const OpInfo* TypeInfo::FindOp(const std::string& n) const {
    for (auto& o : ops)
        if (o.name == n) return &o;
    return nullptr;
}

// Compares names only: a C++ base that was not recorded through base() is not found, though that
// base's isInstance would accept the component.
bool TypeInfo::IsA(const std::string& typeName) const {
    if (typeName == name) return true;
    for (auto& b : baseNames)
        if (b == typeName) return true;
    return false;
}

void TypeInfo::ReadFields(Component* c, const json& obj, LoadContext& ctx) const {
    for (auto& [key, value] : obj.items()) {
        // Skipped before the lookup, so neither key is reported as unknown, and a field registered
        // under either name is not read here.
        if (key == "type" || key == "enabled") continue;
        const FieldOf<Component>* f = FindField(key);
        if (!f) {
            ctx.Error(key, "unknown field of " + name);
            continue;
        }
        // A wrong-typed value is that field's error, not the whole component's.
        try {
            f->read(c, value, ctx);
        } catch (const json::exception& e) {
            ctx.Error(key, e.what());
        }
    }
}

json TypeInfo::WriteFields(const Component* c, SaveContext& ctx) const {
    json out = json::object();
    for (auto& f : fields) out[f.name] = f.write(c, ctx);
    return out;
}

}  // namespace engine
