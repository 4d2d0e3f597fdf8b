#pragma once

// How each kind of field is read from and written to scene JSON. Specialise FieldCodec for
// a new kind; plain records provide `static void Bind(RecordBuilder<R>&)`, enumerations
// register their names with EnumNames<E>.
#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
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

// Left undefined on purpose of the lookup: using a field type with no codec fails to compile.
template <class T>
struct FieldCodec;  // primary: unsupported type

// Names of an enumeration's values, in declaration order starting at 0 unless values given.
template <class E>
struct EnumNames {
    // One table per enumeration type, shared by the whole program. It starts empty, so Set must
    // run before names can be read or written.
    static inline std::vector<std::pair<std::string, E>> values;
    static void Set(std::vector<std::pair<std::string, E>> v) { values = std::move(v); }
};

template <class T>
concept BindableRecord = requires(T t) {
    T::BindRecord;
};

std::string DemangledName(const std::type_info& t);

// A JSON number into a narrower type only when it fits: converting 1e300 to an int or a
// float is undefined behaviour, not a large value. A fraction read as an integer is cut off.
inline bool JsonToInt(const json& j, int& out) {
    if (j.is_number_unsigned()) {
        const uint64_t u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(INT_MAX)) return false;
        out = static_cast<int>(u);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t i = j.get<int64_t>();
        if (i < INT_MIN || i > INT_MAX) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d <= -2147483649.0 || d >= 2147483648.0) return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

inline bool JsonToFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > FLT_MAX) return false;
    out = static_cast<float>(d);
    return true;
}

// A short picture of a value for messages (a wrong value may be a whole subtree).
inline std::string JsonShort(const json& j) {
    std::string s = j.dump();
    return s.size() > 60 ? s.substr(0, 57) + "..." : s;
}

template <>
struct FieldCodec<int> {
    static void Read(int& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_boolean())
            v = j.get<bool>() ? 1 : 0;
        else if (j.is_number() && !JsonToInt(j, v))
            c.Error(n, "number " + JsonShort(j) + " is out of range for an integer");
        else if (!j.is_number())
            c.Error(n, "expected an integer, got " + JsonShort(j));
    }
    static json Write(const int& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<float> {
    static void Read(float& v, const json& j, LoadContext& c, const std::string& n) {
        if (!JsonToFloat(j, v))
            c.Error(n, j.is_number() ? "number " + JsonShort(j) + " is out of range"
                                     : "expected a number, got " + JsonShort(j));
    }
    static json Write(const float& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<bool> {
    static void Read(bool& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_boolean())
            v = j.get<bool>();
        else if (j.is_number_integer())
            v = j.get<int64_t>() != 0;
        else
            c.Error(n, "expected true or false, got " + JsonShort(j));
    }
    static json Write(const bool& v, SaveContext&) { return v; }
};

template <>
struct FieldCodec<std::string> {
    static void Read(std::string& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_string())
            v = j.get<std::string>();
        else
            c.Error(n, "expected a text, got " + JsonShort(j));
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
        // Read whole or not at all, so a bad element leaves the old value.
        V read = v;
        for (int i = 0; i < N; ++i) {
            float f = 0;
            if (!JsonToFloat(j[i], f)) {
                c.Error(n, j[i].is_number() ? "number " + JsonShort(j[i]) + " is out of range"
                                            : "expected numbers");
                return;
            }
            read[i] = f;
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
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            Color read = v;
            read.a = 1.0f;
            float* parts[] = {&read.r, &read.g, &read.b, &read.a};
            for (size_t i = 0; i < j.size(); ++i)
                if (!JsonToFloat(j[i], *parts[i])) {
                    c.Error(n, "expected a colour of numbers, got " + JsonShort(j));
                    return;
                }
            v = read;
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
        // After the clear, each element starts from its default and nothing from the old contents
        // shows through. Errors in an element carry its index, so the second entry of "points" is
        // reported as points[1].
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
