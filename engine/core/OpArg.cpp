/*
 * Converts the single argument of a named operation to whichever type the receiver wants. Each
 * converter tests the variant's alternatives in turn and falls back to zero, false, empty text or
 * null when the held kind has no sensible conversion, so none of them throws over a mismatched
 * type.
 */
#include "engine/core/OpArg.h"

#include <cstdlib>

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"

namespace engine {

std::string DescribeOpArg(const OpArg& a) {
    struct V {
        std::string operator()(std::monostate) const { return "(none)"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return std::to_string(f); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(GameObject* g) const { return g ? g->Path() : "null"; }
    };
    // Visiting makes the compiler demand an overload for each alternative, so a type added to
    // OpArg must be handled here too.
    return std::visit(V{}, a);
}

int OpArgToInt(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i;
    // The fraction is cut off, not rounded: 2.9 gives 2 and -2.9 gives -2.
    if (auto* f = std::get_if<float>(&a)) return static_cast<int>(*f);
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1 : 0;
    // Text that doesn't start with a number gives 0.
    if (auto* s = std::get_if<std::string>(&a)) return std::atoi(s->c_str());
    return 0;
}

float OpArgToFloat(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
    if (auto* f = std::get_if<float>(&a)) return *f;
    if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
    if (auto* s = std::get_if<std::string>(&a)) return static_cast<float>(std::atof(s->c_str()));
    return 0;
}

bool OpArgToBool(const OpArg& a) {
    if (auto* i = std::get_if<int>(&a)) return *i != 0;
    if (auto* f = std::get_if<float>(&a)) return *f != 0;
    if (auto* b = std::get_if<bool>(&a)) return *b;
    // Just these two exact spellings count as true; "True" and "2" are false.
    if (auto* s = std::get_if<std::string>(&a)) return *s == "true" || *s == "1";
    return false;
}

std::string OpArgToString(const OpArg& a) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    if (std::holds_alternative<std::monostate>(a)) return "";
    // Gives the bare name, where DescribeOpArg gives the full path; null becomes empty text here,
    // not "null".
    if (auto* g = std::get_if<GameObject*>(&a)) return *g ? (*g)->name : "";
    return DescribeOpArg(a);
}

GameObject* OpArgToObject(const OpArg& a) {
    if (auto* g = std::get_if<GameObject*>(&a)) return *g;
    return nullptr;
}

}  // namespace engine
