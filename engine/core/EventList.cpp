/*
 * Runs the calls a scene configures and the listeners code adds, and converts the configured calls
 * from and to scene JSON. Reading checks component and operation names at load time and leaves
 * object references to be resolved later through the load context. Invoke then finds the component
 * on the target by type name and hands the operation to Component::CallOp. Listeners are not part
 * of the JSON.
 */
#include "engine/core/EventList.h"

#include "engine/core/GameObject.h"
#include "engine/core/TypeBuilder.h"
#include "engine/platform/Log.h"

namespace engine {

void EventList::Invoke() const {
    // Copies of both lists first: a call may change this list (a button that rewires itself)
    // or even remove its owner (a scene change), and nothing of `this` is read after that.
    auto calls_copy = calls;
    // As a result, a listener added during the run waits for the next Invoke, and one removed
    // during it is still called this time.
    auto listeners_copy = listeners_;
    for (auto& call : calls_copy) {
        // The target is looked up at its own turn, so an earlier call in the same run may already
        // have removed it. The rest of the list still runs.
        GameObject* go = call.target.get();
        if (!go) {
            Log::Warning("Event call " + call.op + " skipped: its target is gone");
            continue;
        }
        if (call.component == "GameObject") {
            // The one operation scenes call on objects themselves: show or hide them.
            go->SetActive(OpArgToBool(call.arg));
            continue;
        }
        // The lookup accepts derived types, so a call naming a base type reaches the first
        // matching component on the object.
        Component* comp = go->GetComponent(call.component);
        if (!comp) {
            Log::Warning("Event call " + call.op + " skipped: " + go->Path() + " has no " + call.component);
            continue;
        }
        // An object argument is resolved only now and may be null; the operation then receives a
        // null object.
        OpArg arg = call.hasObjectArg ? OpArg(call.objectArg.get()) : call.arg;
        comp->CallOp(call.op, arg);
    }
    for (auto& [id, fn] : listeners_copy) fn();
}

// Ids count up from 1 and are not reused after a removal, so an old id can't remove a newer
// listener. An unknown id removes nothing.
int EventList::AddListener(std::function<void()> fn) {
    listeners_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
}

void EventList::RemoveListener(int id) {
    std::erase_if(listeners_, [id](auto& p) { return p.first == id; });
}

bool EventList::Calls(const std::string& op, const OpArg* arg) const {
    for (auto& c : calls) {
        if (c.op != op) continue;
        if (!arg) return true;
        // Comparing text forms lets values of different kinds match when they print the same.
        if (OpArgToString(c.arg) == OpArgToString(*arg)) return true;
    }
    return false;
}

void FieldCodec<EventList>::Read(EventList& v, const json& j, LoadContext& c, const std::string& n) {
    // Cleared before the check, so a value that isn't an array leaves an empty list, not the old
    // calls.
    v.calls.clear();
    if (!j.is_array()) {
        c.Error(n, "expected an event list [{\"target\", \"component\", \"op\", \"arg\"}]");
        return;
    }
    // Sized once up front because the deferred lambdas below hold references to elements. Growing
    // or shrinking the list before they run would leave those references dangling.
    v.calls.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
        const json& e = j[i];
        std::string item = n + "[" + std::to_string(i) + "]";
        EventCall& call = v.calls[i];
        if (!e.is_object() || !e.contains("target") || !e.contains("component") || !e.contains("op")) {
            c.Error(item, "an event call needs target, component and op");
            // A rejected entry keeps its place with no target set, so later entries keep their
            // indexes and Invoke skips this one with a warning.
            continue;
        }
        if (!e["component"].is_string() || !e["op"].is_string()) {
            c.Error(item, "an event call's component and op are texts");
            continue;
        }
        call.component = e["component"].get<std::string>();
        call.op = e["op"].get<std::string>();
        // Handled before the type lookup, since the object itself is not a component. The target
        // is still deferred after a bad op or arg, so both kinds of mistake can be reported in one
        // load.
        if (call.component == "GameObject") {
            if (call.op != "SetActive" || !e.contains("arg") || !e["arg"].is_boolean())
                c.Error(item, "a GameObject call is {\"op\": \"SetActive\", \"arg\": true|false}");
            else
                call.arg = e["arg"].get<bool>();
            // A plain text target is shorthand: "Door" becomes {"ref": "Door"}, the form passed to
            // DeferRef.
            json target = e["target"].is_string() ? json{{"ref", e["target"]}} : e["target"];
            c.DeferRef(
                target, MakeRefTarget<GameObject>(),
                [&call](Object* o) { call.target = Ref<GameObject>(static_cast<GameObject*>(o)); },
                item + ".target");
            continue;
        }
        const TypeInfo* type = TypeRegistry::Get().Find(call.component);
        if (!type) {
            c.Error(item, "unknown component type " + call.component);
            continue;
        }
        const OpInfo* op = type->FindOp(call.op);
        if (!op) {
            c.Error(item, "unknown operation " + call.op + " of " + call.component);
            continue;
        }
        json target = e["target"].is_string() ? json{{"ref", e["target"]}} : e["target"];
        c.DeferRef(
            target, MakeRefTarget<GameObject>(),
            [&call](Object* o) { call.target = Ref<GameObject>(static_cast<GameObject*>(o)); },
            item + ".target");
        if (e.contains("arg")) {
            // The order of the tests decides the stored kind: 3 becomes an int and 3.5 a float.
            // 3000000000 does not fit an int, so it falls through to a float, while 1e300 fits
            // neither and is an error.
            const json& a = e["arg"];
            if (a.is_object()) {
                call.hasObjectArg = true;
                c.DeferRef(
                    a, MakeRefTarget<GameObject>(),
                    [&call](Object* o) { call.objectArg = Ref<GameObject>(static_cast<GameObject*>(o)); },
                    item + ".arg");
            } else if (a.is_boolean())
                call.arg = a.get<bool>();
            else if (int whole = 0; a.is_number_integer() && JsonToInt(a, whole))
                call.arg = whole;
            else if (float f = 0; a.is_number() && JsonToFloat(a, f))
                call.arg = f;
            else if (a.is_number())
                c.Error(item + ".arg", "number " + JsonShort(a) + " is out of range");
            else if (a.is_string())
                call.arg = a.get<std::string>();
        } else if (op->arg != ArgKind::None && !op->argOptional) {
            // Reached only when the "arg" key is absent. An optional argument may be left out
            // without an error, and the call then keeps its default arg.
            c.Error(item, call.op + " takes an argument (" + ArgKindName(op->arg) + ")");
        }
    }
}

json FieldCodec<EventList>::Write(const EventList& v, SaveContext& s) {
    json a = json::array();
    for (auto& call : v.calls) {
        json e{{"target", s.RefSpec(call.target.Handle())}, {"component", call.component}, {"op", call.op}};
        // The flag is tested first because an object argument lives in objectArg, not in arg. When
        // arg holds none of the four plain kinds, no "arg" key is written.
        if (call.hasObjectArg)
            e["arg"] = s.RefSpec(call.objectArg.Handle());
        else if (auto* i = std::get_if<int>(&call.arg))
            e["arg"] = *i;
        else if (auto* f = std::get_if<float>(&call.arg))
            e["arg"] = *f;
        else if (auto* b = std::get_if<bool>(&call.arg))
            e["arg"] = *b;
        else if (auto* str = std::get_if<std::string>(&call.arg))
            e["arg"] = *str;
        a.push_back(e);
    }
    return a;
}

}  // namespace engine
