/*
 * Turns C++ member pointers into tables of type-erased functions, so that scene files and calls by
 * name can reach a component's fields and operations. Registering a type first stores its TypeInfo
 * in the registry, then passes a TypeBuilder over it to the type's Bind, which appends the
 * entries. Plain records get a similar field table from RecordInfo, filled on first use and read
 * or written as nested JSON objects. The stored functions cast the pointer they receive down
 * without a check, so they must be called with an instance of the type that registered them.
 */
#pragma once

// Registration of a type's fields and operations:
//
//   void ChangeDot::Bind(engine::TypeBuilder<ChangeDot>& t) {
//       t.field("rayLength", &ChangeDot::rayLength);
//       t.op("OnGasOrderBtnClick", &ChangeDot::OnGasOrderBtnClick);
//   }
//   ENGINE_REGISTER(ChangeDot);
#include <cstdlib>
#include <string>
#include <type_traits>

#include "engine/core/FieldCodec.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Component;
class GameObject;
class Transform;

// The kind of argument a call carries (None for a call without one).
inline ArgKind HeldArgKind(const OpArg& a) {
    // The case numbers are positions in the OpArg variant, so a change to the order of its
    // alternatives must be repeated here.
    switch (a.index()) {
        case 1:
            return ArgKind::Int;
        case 2:
            return ArgKind::Float;
        case 3:
            return ArgKind::Bool;
        case 4:
            return ArgKind::String;
        case 5:
            return ArgKind::Object;
        default:
            return ArgKind::None;
    }
}

// Argument conversion for operations called by name.
int OpArgToInt(const OpArg& a);
float OpArgToFloat(const OpArg& a);
bool OpArgToBool(const OpArg& a);
std::string OpArgToString(const OpArg& a);
GameObject* OpArgToObject(const OpArg& a);

// Const and references are stripped first, so const std::string& counts as String. The assertion
// depends on A and so fires only when an unsupported type is actually used.
template <class A>
constexpr ArgKind ArgKindOf() {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return ArgKind::Int;
    else if constexpr (std::is_same_v<D, float>)
        return ArgKind::Float;
    else if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_same_v<D, std::string>)
        return ArgKind::String;
    else if constexpr (std::is_same_v<D, GameObject*>)
        return ArgKind::Object;
    else
        static_assert(sizeof(A) == 0, "operations take int, float, bool, string or GameObject*");
}

// The last branch needs no type test, because op() also puts the parameter type through ArgKindOf,
// which rejects everything but the five kinds.
template <class A>
std::remove_cvref_t<A> ConvertOpArg(const OpArg& a) {
    using D = std::remove_cvref_t<A>;
    if constexpr (std::is_same_v<D, int>)
        return OpArgToInt(a);
    else if constexpr (std::is_same_v<D, float>)
        return OpArgToFloat(a);
    else if constexpr (std::is_same_v<D, bool>)
        return OpArgToBool(a);
    else if constexpr (std::is_same_v<D, std::string>)
        return OpArgToString(a);
    else
        return OpArgToObject(a);
}

// Fields shared by component and record builders.
template <class T, class Self>
class FieldTableBuilder {
  public:
    explicit FieldTableBuilder(std::vector<FieldOf<Self>>& fields) : fields_(fields) {}

    template <class M>
    FieldTableBuilder& field(const std::string& name, M T::*member) {
        FieldOf<Self> f;
        f.name = name;
        f.read = [member, name](Self* s, const json& j, LoadContext& c) {
            FieldCodec<M>::Read(static_cast<T*>(s)->*member, j, c, name);
        };
        f.write = [member](const Self* s, SaveContext& c) {
            return FieldCodec<M>::Write(static_cast<const T*>(s)->*member, c);
        };
        // FieldValue compares this exactly: a float field asked for as int gives null, not a
        // converted number.
        f.valueType = typeid(M);
        f.address = [member](Self* s) -> void* { return &(static_cast<T*>(s)->*member); };
        // Member types with a Handle() are treated as references. For others isNull and target
        // stay empty, so callers must test them before calling, as FieldTarget does.
        if constexpr (requires(M m) { m.Handle(); }) {
            f.isNull = [member](const Self* s) { return !(static_cast<const T*>(s)->*member); };
            f.target = [member](const Self* s) -> Object* {
                const auto& h = (static_cast<const T*>(s)->*member).Handle();
                return h ? h->ptr : nullptr;
            };
        }
        fields_.push_back(std::move(f));
        return *this;
    }

    // Marks the last field as a reference the scene must set.
    FieldTableBuilder& required() {
        // Needs a field() call before it, since back() on an empty table is undefined. Straight
        // after base() it would mark the last copied field.
        fields_.back().required = true;
        return *this;
    }

  protected:
    std::vector<FieldOf<Self>>& fields_;
};

template <class T>
class TypeBuilder : public FieldTableBuilder<T, Component> {
  public:
    explicit TypeBuilder(TypeInfo& info) : FieldTableBuilder<T, Component>(info.fields), info_(info) {}

    template <class M>
    TypeBuilder& field(const std::string& name, M T::*member) {
        FieldTableBuilder<T, Component>::field(name, member);
        return *this;
    }
    TypeBuilder& required() {
        FieldTableBuilder<T, Component>::required();
        return *this;
    }

    // Registering one name twice, once without and once with an argument, makes one
    // overloaded operation: a call without an argument (a delayed call by name, an event call
    // without "arg") runs the form without, a call with one runs the other. Two forms with
    // arguments of different kinds (an index and an object) are told apart by the argument.
    template <class R, class C, class... A>
    requires std::is_base_of_v<C, T> TypeBuilder& op(const std::string& name, R (C::*m)(A...)) {
        static_assert(sizeof...(A) <= 1, "operations take at most one argument");
        OpInfo o;
        o.name = name;
        if constexpr (sizeof...(A) == 1) o.arg = (ArgKindOf<A>(), ...);
        // C may be a base of T, because the address of an inherited method names the class that
        // declares it. The method's return value is dropped.
        o.call = [m](Component* c, const OpArg& a) {
            T* self = static_cast<T*>(c);
            if constexpr (sizeof...(A) == 0)
                (self->*m)();
            else
                (self->*m)(ConvertOpArg<A...>(a));
        };
        for (OpInfo& existing : info_.ops) {
            if (existing.name != name) continue;
            if (existing.arg != ArgKind::None && o.arg != ArgKind::None && existing.arg != o.arg) {
                // Two forms taking different kinds of argument: the argument's own kind picks
                // the form; an argument of neither kind goes to the form registered first.
                auto earlier = existing.call;
                // Both callables are copied, since existing.call is replaced next and a wrapper
                // that reached back through the entry would call itself.
                auto later = o.call;
                ArgKind laterKind = o.arg;
                existing.call = [earlier, later, laterKind](Component* c, const OpArg& a) {
                    // With an int form first and an object form second, an object runs the second,
                    // while an int or a float runs the first. If the entry already had a form
                    // without argument, the earlier callable still picks it for an empty argument.
                    if (HeldArgKind(a) == laterKind)
                        later(c, a);
                    else
                        earlier(c, a);
                };
                return *this;
            }
            if (existing.argOptional) continue;
            if ((existing.arg == ArgKind::None) == (o.arg == ArgKind::None)) break;
            // Works in either order of registration. A form without argument and an int form end
            // as one entry with arg Int and argOptional true.
            auto without = o.arg == ArgKind::None ? o.call : existing.call;
            auto with = o.arg == ArgKind::None ? existing.call : o.call;
            if (o.arg != ArgKind::None) existing.arg = o.arg;
            existing.argOptional = true;
            existing.call = [without, with](Component* c, const OpArg& a) {
                if (std::holds_alternative<std::monostate>(a))
                    without(c, a);
                else
                    with(c, a);
            };
            return *this;
        }
        info_.ops.push_back(std::move(o));
        return *this;
    }

    // Takes the fields and operations of a registered base type.
    template <class B>
    TypeBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        // Ensure may add B to the registry while T is still being bound. info_ stays valid because
        // the registry holds each TypeInfo through a unique_ptr, so growing the map does not move
        // it.
        const TypeInfo& b = TypeRegistry::Get().Ensure<B>();
        for (auto& f : b.fields) info_.fields.push_back(f);
        for (auto& o : b.ops) info_.ops.push_back(o);
        // B's own name goes in before the bases B recorded, which keeps the list nearest first:
        // for C from B from A it is B, A.
        info_.baseNames.push_back(b.name);
        for (auto& n : b.baseNames) info_.baseNames.push_back(n);
        return *this;
    }

  private:
    TypeInfo& info_;
};

// Nested plain records: `static void Bind(engine::RecordBuilder<R>&)`.
template <class R>
struct RecordInfo {
    static inline std::vector<FieldOf<R>> fields;
    static inline bool bound = false;
    static void EnsureBound();
};

template <class R>
class RecordBuilder : public FieldTableBuilder<R, R> {
  public:
    RecordBuilder() : FieldTableBuilder<R, R>(RecordInfo<R>::fields) {}
};

template <class R>
void RecordInfo<R>::EnsureBound() {
    if (bound) return;
    // Set before Bind runs, so that a nested call returns at once instead of filling the table
    // twice.
    bound = true;
    RecordBuilder<R> b;
    R::Bind(b);
}

template <class R>
requires requires(RecordBuilder<R>& b) {
    R::Bind(b);
}
struct FieldCodec<R> {
    static void Read(R& v, const json& j, LoadContext& c, const std::string& n) {
        RecordInfo<R>::EnsureBound();
        if (!j.is_object()) {
            c.Error(n, "expected an object");
            return;
        }
        // Members whose key is absent keep the value they had. An unknown key x in a record field
        // spawn is reported as spawn.x, and the other keys are still read.
        for (auto& [key, value] : j.items()) {
            bool found = false;
            for (auto& f : RecordInfo<R>::fields)
                if (f.name == key) {
                    f.read(&v, value, c);
                    found = true;
                }
            if (!found) c.Error(n + "." + key, "unknown field");
        }
    }
    static json Write(const R& v, SaveContext& s) {
        RecordInfo<R>::EnsureBound();
        json out = json::object();
        for (auto& f : RecordInfo<R>::fields) out[f.name] = f.write(&v, s);
        return out;
    }
};

// The type of &T::Update names the class that declares the method, so it differs from Component's
// once T or a class between them overrides it. Overriding Update and LateUpdate gives 1 | 4 = 5.
// An override that is overloaded or not accessible here does not compile.
template <class T>
unsigned ComputeTickMask() {
    unsigned m = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) m |= TickUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) m |= TickFixedUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) m |= TickLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::OnTriggerStay), void (Component::*)(Collider&)>)
        m |= TickTriggerStay;
    return m;
}

template <class T>
const TypeInfo& TypeRegistry::Register(const std::string& name) {
    // A second registration of the same C++ type keeps the first entry, and the new name is
    // ignored.
    if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) return *existing;
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->type = typeid(T);
    info->tickMask = ComputeTickMask<T>();
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    info->isInstance = [](const Component* c) { return dynamic_cast<const T*>(c) != nullptr; };
    // Added before Bind runs, so that a lookup of T during binding finds this entry instead of
    // registering T again.
    TypeInfo& added = Add(std::move(info));
    // Bind is optional. One inherited from a base and taking that base's TypeBuilder does not
    // match here, so such a type is registered without fields or operations.
    if constexpr (requires(TypeBuilder<T> & b) { T::Bind(b); }) {
        TypeBuilder<T> b(added);
        T::Bind(b);
    }
    return added;
}

template <class T>
const TypeInfo& TypeRegistry::Ensure() {
    if (const TypeInfo* existing = Find(std::type_index(typeid(T)))) return *existing;
    return Register<T>(DemangledName(typeid(T)));
}

template <class T>
RefTarget MakeRefTarget() {
    RefTarget t;
    // A GameObject is the target itself, while a component is looked up on the object. The
    // dynamic_cast in accepts lets instances of derived classes pass too.
    if constexpr (std::is_same_v<T, GameObject>) {
        t.typeName = "GameObject";
        t.pick = [](GameObject& g) -> Object* { return &g; };
        t.accepts = [](Object* o) { return dynamic_cast<GameObject*>(o) != nullptr; };
    } else {
        t.typeName = DemangledName(typeid(T));
        t.pick = [](GameObject& g) -> Object* { return g.GetComponent<T>(); };
        t.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    }
    return t;
}

}  // namespace engine

// The extra level makes the preprocessor expand __LINE__ to its number before pasting. Pasted
// directly, the name would be the same at each use, and a second registration in one file would
// clash.
#define ENGINE_CONCAT_INNER(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_INNER(a, b)
// Registers a component type under its own name, once, at start-up.
#define ENGINE_REGISTER(T)                                                  \
    static const ::engine::TypeInfo& ENGINE_CONCAT(registered_, __LINE__) = \
        ::engine::TypeRegistry::Get().Register<T>(#T)
// Registers enumeration value names for scene files.
#define ENGINE_ENUM_NAMES(E, ...)                            \
    static const bool ENGINE_CONCAT(enum_names_, __LINE__) = \
        (::engine::EnumNames<E>::Set({__VA_ARGS__}), true)
