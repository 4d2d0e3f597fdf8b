#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/LoadContext.h"
#include "engine/core/OpArg.h"

namespace engine {

class Component;
class Object;

enum TickBits : unsigned {
    TickUpdate = 1,
    TickFixedUpdate = 2,
    TickLateUpdate = 4,
    // Not ticked, but told of each physics step a trigger stays touched.
    TickTriggerStay = 8,
};

// A field of `Self` that scene files can set and the script runner can read.
template <class Self>
struct FieldOf {
    std::string name;
    bool required = false;  // a reference that a scene must set
    std::function<void(Self*, const json&, LoadContext&)> read;
    std::function<json(const Self*, SaveContext&)> write;
    std::function<bool(const Self*)> isNull;  // references only: is it unset?
    // Typed access without going through JSON: the member's C++ type and its address.
    std::type_index valueType = typeid(void);
    std::function<void*(Self*)> address;
    std::function<Object*(const Self*)> target;  // references only: what it points at, or null
};

enum class ArgKind { None, Int, Float, Bool, String, Object };
const char* ArgKindName(ArgKind k);

struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    // Overloaded on having an argument: callable with none (delayed calls by name) or with one.
    bool argOptional = false;
    std::function<void(Component*, const OpArg&)> call;
};

// Everything the engine knows about one component type by name.
class TypeInfo {
  public:
    std::string name;
    std::type_index type = typeid(void);
    unsigned tickMask = 0;
    // Dense, in order of registration: lets a lookup by C++ type remember its answer per type.
    size_t index = 0;
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldOf<Component>> fields;
    std::vector<OpInfo> ops;
    std::vector<std::string> baseNames;  // registered bases, nearest first

    const FieldOf<Component>* FindField(const std::string& n) const;
    // The field `n` of `c` when it exists and is exactly of type V, else null. Code that only
    // knows a component by name reads and writes its fields through this, as typed values.
    template <class V>
    V* FieldValue(Component* c, const std::string& n) const {
        const FieldOf<Component>* f = FindField(n);
        if (!c || !f || f->valueType != std::type_index(typeid(V)) || !f->address) return nullptr;
        return static_cast<V*>(f->address(c));
    }
    // What the reference field `n` of `c` points at (a game object or a component), or null
    // when the field is unset, its target is gone or it is not a reference.
    Object* FieldTarget(const Component* c, const std::string& n) const;
    const OpInfo* FindOp(const std::string& n) const;
    bool IsA(const std::string& typeName) const;

    // Reads every key of `obj` except "type" into `c`; an unknown key is an error.
    void ReadFields(Component* c, const json& obj, LoadContext& ctx) const;
    json WriteFields(const Component* c, SaveContext& ctx) const;
};

}  // namespace engine
