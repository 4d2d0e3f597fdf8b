#pragma once

// How each kind of field is read from and written to scene JSON. Specialise FieldCodec for
// a new kind; plain records provide `static void Bind(RecordBuilder<R>&)`, enumerations
// register their names with EnumNames<E>.
#include <algorithm>
#include <limits>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/LoadContext.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
struct FieldCodec;  // primary: unsupported type

// Names of an enumeration's values, in declaration order starting at 0 unless values given.
template <class E>
struct EnumNames {
    static inline std::vector<std::pair<std::string, E>> values;
    static void Set(std::vector<std::pair<std::string, E>> v) { values = std::move(v); }
};

template <class T>
concept BindableRecord = requires(T t) {
    T::BindRecord;
};

std::string DemangledName(const std::type_info& t);

template <>
struct FieldCodec<int> {
    static void Read(int& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_number()) {
            // Converting a number outside int's range is undefined; say so instead.
            const double d = j.get<double>();
            if (!(d >= static_cast<double>(std::numeric_limits<int>::min()) &&
                  d <= static_cast<double>(std::numeric_limits<int>::max())))
                c.Error(n, "integer out of range: " + j.dump());
            else if (j.is_number_float())
                v = static_cast<int>(d);
            else
                v = j.get<int>();
        } else if (j.is_boolean()) {
            v = j.get<bool>() ? 1 : 0;
        } else {
            c.Error(n, "expected an integer");
        }
    }
    static json Write(const int& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<float> {
    static void Read(float& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_number())
            v = j.get<float>();
        else
            c.Error(n, "expected a number");
    }
    static json Write(const float& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int>() != 0;
        else
            c.Error(n, "expected true or false");
    }
    static json Write(const bool& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            c.Error(n, "expected a text");
    }
    static json Write(const std::string& v, SaveContext&) { return v; }
};

template <int N, class V>
struct VecCodec {
    static void Read(V& v, const json& j, LoadContext& c, const std::string& n) {
        if (!j.is_array() || j.size() != N) {
            c.Error(n, "expected an array of " + std::to_string(N) + " numbers");
            return;
        }
        // Nothing is written unless every element is good.
        V read = v;
        for (int i = 0; i < N; ++i) {
            if (!j[i].is_number()) {
                c.Error(n, "expected numbers");
                return;
            }
            read[i] = j[i].get<float>();
        }
        v = read;
    }
    static json Write(const V& v, SaveContext&) {
        json a = json::array();
        for (int i = 0; i < N; ++i) a.push_back(v[i]);
        return a;
    }
};
template <>
struct FieldCodec<Vec2> : VecCodec<2, Vec2> {};
template <>
struct FieldCodec<Vec3> : VecCodec<3, Vec3> {};
template <>
struct FieldCodec<Vec4> : VecCodec<4, Vec4> {};

// Rotations are written as Euler angles in degrees.
template <>
struct FieldCodec<Quat> {
    static void Read(Quat& q, const json& j, LoadContext& c, const std::string& n) {
        Vec3 e{};
        const size_t errors = c.Errors().size();
        FieldCodec<Vec3>::Read(e, j, c, n);
        if (c.Errors().size() == errors) q = math::Euler(e);
    }
    static json Write(const Quat& q, SaveContext& s) { return FieldCodec<Vec3>::Write(math::ToEuler(q), s); }
};

template <>
struct FieldCodec<Color> {
    static void Read(Color& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_string()) {
            if (!Color::Parse(j.get<std::string>(), v)) c.Error(n, "unknown colour " + j.dump());
            return;
        }
        if (j.is_array() && (j.size() == 3 || j.size() == 4) &&
            std::all_of(j.begin(), j.end(), [](const json& e) { return e.is_number(); })) {
            v.r = j[0].get<float>();
            v.g = j[1].get<float>();
            v.b = j[2].get<float>();
            v.a = j.size() == 4 ? j[3].get<float>() : 1.0f;
            return;
        }
        c.Error(n, "expected a colour (\"#RRGGBB\" or [r, g, b, a])");
    }
    static json Write(const Color& v, SaveContext&) { return json::array({v.r, v.g, v.b, v.a}); }
};

template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Read(E& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_number_integer()) {
            // A number stands for a value only when it is one the enumeration names (or the
            // enumeration names none), so no field holds a value the game has no case for.
            const auto& named = EnumNames<E>::values;
            const long long k = j.get<long long>();
            if (named.empty() || std::any_of(named.begin(), named.end(), [k](const auto& p) {
                    return static_cast<long long>(p.second) == k;
                })) {
                v = static_cast<E>(k);
                return;
            }
        }
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<E>::values)
                if (name == j.get<std::string>()) {
                    v = value;
                    return;
                }
        }
        c.Error(n, "unknown value " + j.dump() + " of " + DemangledName(typeid(E)));
    }
    static json Write(const E& v, SaveContext&) {
        for (auto& [name, value] : EnumNames<E>::values)
            if (value == v) return name;
        return static_cast<int>(v);
    }
};

template <class T>
RefTarget MakeRefTarget();

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_null()) {
            v.Reset();
            return;
        }
        c.DeferRef(
            j, MakeRefTarget<T>(), [&v](Object* o) { v = Ref<T>(o ? static_cast<T*>(o) : nullptr); }, n);
    }
    static json Write(const Ref<T>& v, SaveContext& s) { return s.RefSpec(v.Handle()); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& v, const json& j, LoadContext& c, const std::string& n) {
        if (!j.is_array()) {
            c.Error(n, "expected an array");
            return;
        }
        // Sized once before reading, so deferred references keep valid element addresses.
        v.clear();
        v.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i)
            FieldCodec<T>::Read(v[i], j[i], c, n + "[" + std::to_string(i) + "]");
    }
    static json Write(const std::vector<T>& v, SaveContext& s) {
        json a = json::array();
        for (auto& e : v) a.push_back(FieldCodec<T>::Write(e, s));
        return a;
    }
};

}  // namespace engine
