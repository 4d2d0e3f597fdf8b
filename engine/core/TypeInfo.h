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

enum TickBits : unsigned { TickUpdate = 1, TickFixedUpdate = 2, TickLateUpdate = 4 };

// A field of `Self` that scene files can set and the script runner can read.
template <class Self>
struct FieldOf {
    std::string name;
    bool required = false;  // a reference that a scene must set
    std::function<void(Self*, const json&, LoadContext&)> read;
    std::function<json(const Self*, SaveContext&)> write;
    std::function<bool(const Self*)> isNull;  // references only: is it unset?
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
    std::function<std::unique_ptr<Component>()> create;
    std::function<bool(const Component*)> isInstance;
    std::vector<FieldOf<Component>> fields;
    std::vector<OpInfo> ops;
    std::vector<std::string> baseNames;  // registered bases, nearest first

    const FieldOf<Component>* FindField(const std::string& n) const;
    const OpInfo* FindOp(const std::string& n) const;
    bool IsA(const std::string& typeName) const;

    // Reads every key of `obj` except "type" into `c`; an unknown key is an error.
    void ReadFields(Component* c, const json& obj, LoadContext& ctx) const;
    json WriteFields(const Component* c, SaveContext& ctx) const;
};

}  // namespace engine
