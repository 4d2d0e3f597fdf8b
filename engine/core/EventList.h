#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/FieldCodec.h"
#include "engine/core/OpArg.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;

// One configured call of a scene event list.
struct EventCall {
    Ref<GameObject> target;
    std::string component;
    std::string op;
    OpArg arg;
    Ref<GameObject> objectArg;  // when the argument is an object
    bool hasObjectArg = false;
};

// Calls configured in the scene, then listeners added in code, in that order. A call names a
// component type and one of its registered operations, or the component "GameObject" with the
// operation "SetActive" and a true/false argument.
class EventList {
  public:
    std::vector<EventCall> calls;

    void Invoke() const;
    int AddListener(std::function<void()> fn);
    void RemoveListener(int id);
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return calls.empty() && listeners_.empty(); }
    // Whether a configured call names `op` (with `arg`, when given).
    bool Calls(const std::string& op, const OpArg* arg = nullptr) const;

  private:
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextId_ = 1;
};

template <>
struct FieldCodec<EventList> {
    static void Read(EventList& v, const json& j, LoadContext& c, const std::string& n);
    static json Write(const EventList& v, SaveContext& s);
};

}  // namespace engine
