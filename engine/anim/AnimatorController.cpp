/*
 * Turns an animation controller document in JSON into an AnimatorController, or into a list of
 * readable errors. Load fetches the document and passes it to FromJson, which reads parameters,
 * then clips, then layers, because later parts name earlier ones and each name is resolved to an
 * index on the spot. A local Reader does the checks on single fields, adds messages to the
 * caller's list and remembers that something failed. Parsing mostly carries on after an error, so
 * one run can report several mistakes, but a controller with an error is never returned. The Find
 * methods serve both the parser and later lookups by name.
 */
#include "engine/anim/AnimatorController.h"

#include <cmath>
#include <initializer_list>

#include "engine/store/Resources.h"

namespace engine {

using nlohmann::json;

namespace {

// Collects errors with the file name and where in it they were found.
struct Reader {
    std::string source;
    // A reference to the caller's list, which may already hold messages from elsewhere; that is
    // why success is judged by failed and not by whether this list is empty.
    std::vector<std::string>& errors;
    bool failed = false;

    void Error(const std::string& where, const std::string& message) {
        errors.push_back(source + ": " + where + ": " + message);
        failed = true;
    }
    // Reports each key outside the allowed list, so a misspelled optional key is an error and not
    // silently ignored. Expects an object: callers test is_object first, since the items of an
    // array would come with their positions as keys.
    void CheckKeys(const json& j, const std::string& where, std::initializer_list<const char*> allowed) {
        for (auto& [key, value] : j.items()) {
            bool known = false;
            for (const char* a : allowed) known = known || key == a;
            if (!known) Error(where, "unknown key \"" + key + "\"");
        }
    }
    // Returns true only when out was written. An absent key is an error only if required, but a
    // key that is present with an empty or non-text value is an error even when optional, so
    // callers can use the result as "a usable name was given".
    bool Text(const json& j, const char* key, const std::string& where, std::string& out, bool required) {
        if (!j.contains(key)) {
            if (required) Error(where, std::string("needs \"") + key + "\"");
            return false;
        }
        if (!j[key].is_string() || j[key].get<std::string>().empty()) {
            Error(where, std::string("\"") + key + "\" must be a non-empty text");
            return false;
        }
        out = j[key].get<std::string>();
        return true;
    }
    // Leaves out at its current value when the key is absent or the value is bad, so the caller
    // sets the default beforehand. The minimum itself is accepted, and there is no upper limit
    // here. The finite test runs on the float, so a number too large for one, such as 1e39, is
    // refused although JSON allows it.
    void Number(const json& j, const char* key, const std::string& where, float& out, float min) {
        if (!j.contains(key)) return;
        if (!j[key].is_number() || !std::isfinite(j[key].get<float>()) || j[key].get<float>() < min) {
            Error(where, std::string("\"") + key + "\" must be a number of at least " + std::to_string(min));
            return;
        }
        out = j[key].get<float>();
    }
    void Bool(const json& j, const char* key, const std::string& where, bool& out) {
        if (!j.contains(key)) return;
        if (!j[key].is_boolean()) {
            Error(where, std::string("\"") + key + "\" must be true or false");
            return;
        }
        out = j[key].get<bool>();
    }
    // Reads a list of behaviours for a state or a state machine. "type" is the only key known
    // here; every other key is copied as raw JSON, without a check, because which fields make
    // sense depends on the type.
    void Behaviours(const json& j, const std::string& where,
                    std::vector<AnimatorController::BehaviourConfig>& out) {
        if (!j.contains("behaviours")) return;
        if (!j["behaviours"].is_array()) {
            Error(where, "\"behaviours\" must be an array");
            return;
        }
        for (size_t i = 0; i < j["behaviours"].size(); ++i) {
            const json& b = j["behaviours"][i];
            std::string item = where + " behaviours[" + std::to_string(i) + "]";
            AnimatorController::BehaviourConfig config;
            if (!b.is_object()) {
                Error(item, "a behaviour must be {\"type\": name, fields...}");
                continue;
            }
            // An entry without a type is dropped with an error while the rest of the list is still
            // read.
            if (!Text(b, "type", item, config.type, true)) continue;
            for (auto& [key, value] : b.items())
                if (key != "type") config.fields[key] = value;
            out.push_back(std::move(config));
        }
    }
};

// Exact, case-sensitive match: "float" is refused. On false, t keeps its old value.
bool ParseParameterType(const std::string& s, AnimatorController::ParameterType& t) {
    using PT = AnimatorController::ParameterType;
    if (s == "Float")
        t = PT::Float;
    else if (s == "Int")
        t = PT::Int;
    else if (s == "Bool")
        t = PT::Bool;
    else if (s == "Trigger")
        t = PT::Trigger;
    else
        return false;
    return true;
}

// Same contract as ParseParameterType: m changes only when the text is a known mode.
bool ParseMode(const std::string& s, AnimatorController::ConditionMode& m) {
    using CM = AnimatorController::ConditionMode;
    if (s == "If")
        m = CM::If;
    else if (s == "IfNot")
        m = CM::IfNot;
    else if (s == "Greater")
        m = CM::Greater;
    else if (s == "Less")
        m = CM::Less;
    else if (s == "Equals")
        m = CM::Equals;
    else if (s == "NotEqual")
        m = CM::NotEqual;
    else
        return false;
    return true;
}

}  // namespace

const char* AnimatorController::ParameterTypeName(ParameterType t) {
    switch (t) {
        case ParameterType::Float:
            return "Float";
        case ParameterType::Int:
            return "Int";
        case ParameterType::Bool:
            return "Bool";
        case ParameterType::Trigger:
            return "Trigger";
    }
    // Reached only by a value outside the four enumerators; keeps the function returning a
    // printable text.
    return "?";
}

// Linear search that gives the first match, or -1. The result is a position in states, so it stays
// valid only while that vector keeps its order. During parsing it sees just the states read so
// far, which is what makes it usable as a duplicate check.
int AnimatorController::Layer::FindState(const std::string& n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(const std::string& n) const {
    for (size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindClip(const std::string& n) const {
    for (size_t i = 0; i < clips.size(); ++i)
        if (clips[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindLayer(const std::string& n) const {
    for (size_t i = 0; i < layers.size(); ++i)
        if (layers[i].name == n) return static_cast<int>(i);
    return -1;
}

// A loop setting on the state wins over the clip's own, in both directions: a state with loop
// false plays a looping clip once. Without a setting the clip decides, and a state without a clip
// does not loop.
bool AnimatorController::Loops(const State& s) const {
    if (s.loop) return *s.loop;
    const AnimationClip* c = ClipOf(s);
    return c && c->loop;
}

// A state without a clip counts as 1 long, so callers get a usable length for it too.
float AnimatorController::LengthOf(const State& s) const {
    const AnimationClip* c = ClipOf(s);
    return c ? c->length : 1.0f;
}

// Appends to errors and returns null if this call found a problem; the result is complete or
// absent, never partial. The source text is kept in the controller and put in front of each
// message.
std::shared_ptr<AnimatorController> AnimatorController::FromJson(const json& j, const std::string& source,
                                                                 std::vector<std::string>& errors) {
    Reader r{source, errors};
    auto ctl = std::make_shared<AnimatorController>();
    ctl->source = source;
    if (!j.is_object()) {
        r.Error("document", "a controller must be an object");
        return nullptr;
    }
    r.CheckKeys(j, "document", {"parameters", "clips", "layers"});

    // Parameters.
    if (j.contains("parameters")) {
        if (!j["parameters"].is_array())
            r.Error("parameters", "must be an array");
        else
            for (size_t i = 0; i < j["parameters"].size(); ++i) {
                const json& p = j["parameters"][i];
                std::string where = "parameters[" + std::to_string(i) + "]";
                if (!p.is_object()) {
                    r.Error(where, "a parameter must be {\"name\", \"type\", \"default\"}");
                    continue;
                }
                r.CheckKeys(p, where, {"name", "type", "default"});
                Parameter par;
                std::string type;
                // The || stops at the first failure, so a parameter lacking both keys reports only
                // the name.
                if (!r.Text(p, "name", where, par.name, true) || !r.Text(p, "type", where, type, true))
                    continue;
                where += " (" + par.name + ")";
                if (!ParseParameterType(type, par.type)) {
                    r.Error(where, "type must be Float, Int, Bool or Trigger, not \"" + type + "\"");
                    continue;
                }
                // Skipping the second definition keeps names unique, so an index found by name is
                // unambiguous for the speed parameters and conditions read later.
                if (ctl->FindParameter(par.name) >= 0) {
                    r.Error(where, "parameter defined twice");
                    continue;
                }
                // A default must match the type strictly: an Int takes 2 but not 2.0, which JSON
                // parsing yields as a floating-point number, while a Float takes both. A Trigger
                // shares defaultBool with Bool. After a bad default the parameter is still added,
                // so that conditions naming it do not raise a misleading "not defined" as well.
                if (p.contains("default")) {
                    const json& d = p["default"];
                    bool ok = true;
                    switch (par.type) {
                        case ParameterType::Float:
                            ok = d.is_number();
                            if (ok) par.defaultFloat = d.get<float>();
                            break;
                        case ParameterType::Int:
                            ok = d.is_number_integer();
                            if (ok) par.defaultInt = d.get<int>();
                            break;
                        case ParameterType::Bool:
                            ok = d.is_boolean();
                            if (ok) par.defaultBool = d.get<bool>();
                            break;
                        case ParameterType::Trigger:
                            ok = d.is_boolean();
                            if (ok) par.defaultBool = d.get<bool>();
                            break;
                    }
                    if (!ok)
                        r.Error(where, std::string("default does not fit a ") + ParameterTypeName(par.type));
                }
                ctl->parameters.push_back(std::move(par));
            }
    }

    // Clips.
    if (j.contains("clips")) {
        if (!j["clips"].is_array())
            r.Error("clips", "must be an array");
        else
            for (size_t i = 0; i < j["clips"].size(); ++i) {
                AnimationClip clip;
                // Holds the source name already, unlike the other where texts, because
                // AnimationClip::FromJson gets the error list itself and not the Reader that would
                // add the name.
                std::string where = source + ": clips[" + std::to_string(i) + "]";
                if (j["clips"][i].is_object() && j["clips"][i].contains("name") &&
                    j["clips"][i]["name"].is_string())
                    where += " (" + j["clips"][i]["name"].get<std::string>() + ")";
                if (!AnimationClip::FromJson(j["clips"][i], clip, where, errors)) {
                    // The clip parser works outside the Reader, so its failure has to be recorded
                    // by hand; without this the final check would let the controller through.
                    r.failed = true;
                    continue;
                }
                if (ctl->FindClip(clip.name) >= 0) {
                    // Cuts off the leading source name and ": ", since Error adds them again. With
                    // source "a.json", "a.json: clips[0] (Run)" loses 6 + 2 characters and becomes
                    // "clips[0] (Run)".
                    r.Error(where.substr(source.size() + 2), "clip defined twice");
                    continue;
                }
                ctl->clips.push_back(std::move(clip));
            }
    }

    // Layers.
    if (!j.contains("layers") || !j["layers"].is_array() || j["layers"].empty()) {
        r.Error("layers", "a controller needs at least one layer");
        // Nothing is left to check without layers, so parsing ends here; errors from parameters
        // and clips are already in the list.
        return nullptr;
    }
    for (size_t li = 0; li < j["layers"].size(); ++li) {
        const json& lj = j["layers"][li];
        std::string lwhere = "layers[" + std::to_string(li) + "]";
        if (!lj.is_object()) {
            r.Error(lwhere, "a layer must be an object");
            continue;
        }
        r.CheckKeys(lj, lwhere,
                    {"name", "weight", "ikPass", "defaultState", "states", "stateMachines", "transitions"});
        Layer layer;
        // Defaults depend on position: the first layer starts at full weight with an IK pass,
        // later ones at weight 0 without one. They must be set before the reads below, which
        // change them only if the file has the key.
        layer.weight = li == 0 ? 1.0f : 0.0f;
        layer.ikPass = li == 0;
        if (!r.Text(lj, "name", lwhere, layer.name, true)) continue;
        lwhere += " (" + layer.name + ")";
        // Reported without skipping the layer, so mistakes inside it show up in the same run; the
        // failed flag still prevents the controller from being returned.
        if (ctl->FindLayer(layer.name) >= 0) r.Error(lwhere, "layer defined twice");
        r.Number(lj, "weight", lwhere, layer.weight, 0);
        // Number checks only the lower bound, so the upper one is tested here.
        if (layer.weight > 1) r.Error(lwhere, "weight must lie between 0 and 1");
        r.Bool(lj, "ikPass", lwhere, layer.ikPass);

        // Machines are read before states because a state stores its machine as an index into
        // layer.machines.
        if (lj.contains("stateMachines")) {
            if (!lj["stateMachines"].is_array())
                r.Error(lwhere, "\"stateMachines\" must be an array");
            else
                for (size_t mi = 0; mi < lj["stateMachines"].size(); ++mi) {
                    const json& mj = lj["stateMachines"][mi];
                    std::string mwhere = lwhere + " stateMachines[" + std::to_string(mi) + "]";
                    if (!mj.is_object()) {
                        r.Error(mwhere, "a state machine must be {\"name\", \"behaviours\"}");
                        continue;
                    }
                    r.CheckKeys(mj, mwhere, {"name", "behaviours"});
                    StateMachine m;
                    if (!r.Text(mj, "name", mwhere, m.name, true)) continue;
                    for (auto& other : layer.machines)
                        if (other.name == m.name)
                            r.Error(mwhere, "state machine \"" + m.name + "\" defined twice");
                    r.Behaviours(mj, mwhere, m.behaviours);
                    layer.machines.push_back(std::move(m));
                }
        }

        if (!lj.contains("states") || !lj["states"].is_array() || lj["states"].empty()) {
            r.Error(lwhere, "a layer needs at least one state");
            continue;
        }
        for (size_t si = 0; si < lj["states"].size(); ++si) {
            const json& sj = lj["states"][si];
            std::string swhere = lwhere + " states[" + std::to_string(si) + "]";
            if (!sj.is_object()) {
                r.Error(swhere, "a state must be an object");
                continue;
            }
            r.CheckKeys(sj, swhere,
                        {"name", "clip", "speed", "loop", "speedParameter", "machine", "behaviours"});
            State s;
            if (!r.Text(sj, "name", swhere, s.name, true)) continue;
            // From here on messages name the state instead of giving its position.
            swhere = lwhere + " state \"" + s.name + "\"";
            if (layer.FindState(s.name) >= 0) r.Error(swhere, "state defined twice");
            std::string clip, machine, speedParameter;
            // The clip is optional. FindClip covers only clips that parsed without error, so a
            // broken clip also gives a "not defined" message for each state that uses it.
            if (r.Text(sj, "clip", swhere, clip, false)) {
                s.clip = ctl->FindClip(clip);
                if (s.clip < 0) r.Error(swhere, "clip \"" + clip + "\" is not defined");
            }
            // Read by hand and not through Number, which demands a minimum: any finite speed is
            // accepted here, including zero and negative ones.
            if (sj.contains("speed")) {
                if (!sj["speed"].is_number() || !std::isfinite(sj["speed"].get<float>()))
                    r.Error(swhere, "\"speed\" must be a number");
                else
                    s.speed = sj["speed"].get<float>();
            }
            // s.loop is set only when the key is present, because Loops must tell "not given" from
            // false. Writing the local value unconditionally would override the looping of every
            // clip.
            if (sj.contains("loop")) {
                bool loop = false;
                r.Bool(sj, "loop", swhere, loop);
                s.loop = loop;
            }
            if (r.Text(sj, "speedParameter", swhere, speedParameter, false)) {
                s.speedParameter = ctl->FindParameter(speedParameter);
                // The order matters: the test for a negative index has to come first, or a missing
                // parameter would index the vector with -1.
                if (s.speedParameter < 0 || ctl->parameters[s.speedParameter].type != ParameterType::Float)
                    r.Error(swhere, "speedParameter \"" + speedParameter + "\" is not a Float parameter");
            }
            if (r.Text(sj, "machine", swhere, machine, false)) {
                for (size_t mi = 0; mi < layer.machines.size(); ++mi)
                    if (layer.machines[mi].name == machine) s.machine = static_cast<int>(mi);
                // Works only because a new State starts with a negative machine index, which the
                // search above replaces on a match.
                if (s.machine < 0)
                    r.Error(swhere, "state machine \"" + machine + "\" is not defined in this layer");
            }
            r.Behaviours(sj, swhere, s.behaviours);
            layer.states.push_back(std::move(s));
        }

        std::string def;
        if (r.Text(lj, "defaultState", lwhere, def, false)) {
            layer.defaultState = layer.FindState(def);
            if (layer.defaultState < 0) {
                r.Error(lwhere, "default state \"" + def + "\" is not a state of this layer");
                // Puts a valid index back in place of -1. The layer has a reported error by now,
                // so the value only serves the rest of the parse.
                layer.defaultState = 0;
            }
        }

        // Comes after all states of the layer, so a transition may name any of them regardless of
        // their order in the file, and the indexes stored in it no longer shift.
        if (lj.contains("transitions")) {
            if (!lj["transitions"].is_array())
                r.Error(lwhere, "\"transitions\" must be an array");
            else
                for (size_t ti = 0; ti < lj["transitions"].size(); ++ti) {
                    const json& tj = lj["transitions"][ti];
                    std::string twhere = lwhere + " transitions[" + std::to_string(ti) + "]";
                    if (!tj.is_object()) {
                        r.Error(twhere, "a transition must be an object");
                        continue;
                    }
                    r.CheckKeys(tj, twhere,
                                {"from", "to", "conditions", "hasExitTime", "exitTime", "duration",
                                 "canTransitionToSelf"});
                    Transition t;
                    std::string from, to;
                    if (!r.Text(tj, "from", twhere, from, true) || !r.Text(tj, "to", twhere, to, true))
                        continue;
                    twhere += " (" + from + " -> " + to + ")";
                    // "Any" is a reserved source, meaning no particular state, and is checked
                    // before the state names. It shares -1 with a failed lookup, so the next test
                    // must compare the text again to tell the two apart; past that test a negative
                    // index can only mean "Any".
                    int fromIndex = from == "Any" ? -1 : layer.FindState(from);
                    if (from != "Any" && fromIndex < 0) {
                        r.Error(twhere, "no state \"" + from + "\" in this layer");
                        continue;
                    }
                    t.to = layer.FindState(to);
                    if (t.to < 0) {
                        r.Error(twhere, "no state \"" + to + "\" in this layer");
                        continue;
                    }
                    r.Bool(tj, "hasExitTime", twhere, t.hasExitTime);
                    // Only the lower bound 0 applies, so an exit time above 1, such as 2.5, is
                    // accepted.
                    r.Number(tj, "exitTime", twhere, t.exitTime, 0);
                    r.Number(tj, "duration", twhere, t.duration, 0);
                    r.Bool(tj, "canTransitionToSelf", twhere, t.canTransitionToSelf);
                    if (tj.contains("conditions")) {
                        if (!tj["conditions"].is_array())
                            r.Error(twhere, "\"conditions\" must be an array");
                        else
                            for (size_t ci = 0; ci < tj["conditions"].size(); ++ci) {
                                const json& cj = tj["conditions"][ci];
                                std::string cwhere = twhere + " conditions[" + std::to_string(ci) + "]";
                                if (!cj.is_object()) {
                                    r.Error(cwhere,
                                            "a condition must be {\"parameter\", \"mode\", \"threshold\"}");
                                    continue;
                                }
                                r.CheckKeys(cj, cwhere, {"parameter", "mode", "threshold"});
                                Condition c;
                                std::string param, mode;
                                if (!r.Text(cj, "parameter", cwhere, param, true)) continue;
                                c.parameter = ctl->FindParameter(param);
                                if (c.parameter < 0) {
                                    r.Error(cwhere, "parameter \"" + param + "\" is not defined");
                                    continue;
                                }
                                ParameterType type = ctl->parameters[c.parameter].type;
                                // The mode may be left out for Bool and Trigger parameters; c.mode
                                // then keeps the initial value of Condition, which has to be If
                                // for a Trigger condition to pass the check below.
                                bool hasMode = r.Text(cj, "mode", cwhere, mode, false);
                                if (hasMode && !ParseMode(mode, c.mode)) {
                                    r.Error(cwhere, "unknown mode \"" + mode + "\"");
                                    continue;
                                }
                                bool numeric = type == ParameterType::Int || type == ParameterType::Float;
                                // A comparison has no sensible default, so numbers must state
                                // their mode.
                                if (numeric && !hasMode) {
                                    r.Error(
                                        cwhere,
                                        "a number condition needs a mode: Greater, Less, Equals or NotEqual");
                                    continue;
                                }
                                bool modeIsNumeric =
                                    c.mode != ConditionMode::If && c.mode != ConditionMode::IfNot;
                                // Number modes go with number parameters and If or IfNot with the
                                // others. An Int with If fails (true against false), as does a
                                // Bool with Greater (false against true); a Bool with IfNot
                                // passes. A Trigger with IfNot passes the first comparison and is
                                // refused by the second, so a Trigger can be tested only for being
                                // set.
                                if (numeric != modeIsNumeric ||
                                    (type == ParameterType::Trigger && c.mode != ConditionMode::If)) {
                                    r.Error(cwhere, "mode " + mode + " does not apply to the " +
                                                        ParameterTypeName(type) + " parameter \"" + param +
                                                        "\"");
                                    continue;
                                }
                                if (cj.contains("threshold")) {
                                    if (!cj["threshold"].is_number())
                                        r.Error(cwhere, "threshold must be a number");
                                    else
                                        c.threshold = cj["threshold"].get<float>();
                                }
                                t.conditions.push_back(c);
                            }
                    }
                    // Refuses a transition that would have nothing to wait for. An exit time alone
                    // is enough. Conditions dropped above do not count, so a transition that lost
                    // its only one also gets this message.
                    if (t.conditions.empty() && !t.hasExitTime) {
                        r.Error(twhere, "a transition needs a condition or an exit time");
                        continue;
                    }
                    // Transitions from "Any" belong to the layer, the others to their source
                    // state. Each list keeps the order of the file, which matters because the
                    // first transition that holds is the one taken.
                    if (fromIndex < 0)
                        layer.anyTransitions.push_back(std::move(t));
                    else
                        layer.states[fromIndex].transitions.push_back(std::move(t));
                }
        }
        ctl->layers.push_back(std::move(layer));
    }
    // Covers errors from all levels, including those after which parsing went on with placeholder
    // values or duplicates, so none of these reach a caller.
    if (r.failed) return nullptr;
    return ctl;
}

// A document that cannot be loaded gives one message with the reason from Resources and a null
// result. Otherwise the path doubles as the source name, so content errors point to the same file.
std::shared_ptr<AnimatorController> AnimatorController::Load(const Resources& resources,
                                                             const std::string& path,
                                                             std::vector<std::string>& errors) {
    std::string error;
    auto doc = resources.LoadJson(path, &error);
    if (!doc) {
        errors.push_back("Animation controller " + path + " not loaded: " + error);
        return nullptr;
    }
    return FromJson(*doc, path, errors);
}

}  // namespace engine
