#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"

namespace engine {

class Resources;

// An animation controller file (assets/animators/NAME.json): parameters, clips and layers of
// states joined by transitions. Immutable once loaded; every Animator that uses the file
// shares one copy and keeps its own parameter values and state.
//
//   {"parameters": [{"name": "GetOut", "type": "Trigger"},
//                   {"name": "Forward", "type": "Float", "default": 0}],
//    "clips": [ ...see AnimationClip... ],
//    "layers": [{"name": "Base", "weight": 1, "defaultState": "Seated", "ikPass": true,
//                "stateMachines": [{"name": "Steps", "behaviours": [{"type": "RandomBehaviour", "range":
//                3}]}], "states": [{"name": "Seated", "clip": "Sit", "speed": 1, "loop": true,
//                            "machine": "Steps", "speedParameter": "Forward",
//                            "behaviours": [{"type": "RootMotionOff"}]}],
//                "transitions": [{"from": "Seated", "to": "GettingOut",
//                                 "conditions": [{"parameter": "GetOut"}],
//                                 "hasExitTime": false, "exitTime": 1, "duration": 0.25}]}]}
//
// Conditions: a trigger needs no mode (or "If"); bools take "If" / "IfNot"; ints and floats
// take "Greater" / "Less" / "Equals" / "NotEqual" with a "threshold". "from": "Any" is a
// transition from every state, checked before the current state's own; it does not re-enter
// the state it leads to unless "canTransitionToSelf" is true. A transition needs a condition
// or an exit time. Durations are read but transitions are instant. Layer weights default to
// 1 for the base layer and 0 for the others; the IK pass is on for the base layer unless the
// file says otherwise. Names are case-sensitive.
class AnimatorController {
  public:
    enum class ParameterType { Float, Int, Bool, Trigger };
    enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultFloat = 0;
        int defaultInt = 0;
        bool defaultBool = false;
    };
    struct Condition {
        int parameter = -1;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    struct Transition {
        int to = -1;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1;  // normalized time of the source state
        float duration = 0;
        bool canTransitionToSelf = false;
    };
    // A state-machine behaviour as written: its type name and its field values.
    struct BehaviourConfig {
        std::string type;
        nlohmann::json fields = nlohmann::json::object();
    };
    struct State {
        std::string name;
        int clip = -1;  // none: an empty state of one second
        float speed = 1;
        std::optional<bool> loop;  // unset: the clip's own setting
        int speedParameter = -1;   // a float parameter multiplying the speed
        int machine = -1;
        std::vector<BehaviourConfig> behaviours;
        std::vector<Transition> transitions;  // in the order they are checked
    };
    // A named group of states; its behaviours see every state of the group and are told when
    // the group is entered and left.
    struct StateMachine {
        std::string name;
        std::vector<BehaviourConfig> behaviours;
    };
    struct Layer {
        std::string name;
        float weight = 0;
        bool ikPass = false;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<StateMachine> machines;
        std::vector<Transition> anyTransitions;
        int FindState(const std::string& n) const;
    };

    std::string source;  // file name, for messages
    std::vector<Parameter> parameters;
    std::vector<AnimationClip> clips;
    std::vector<Layer> layers;

    int FindParameter(const std::string& n) const;
    int FindClip(const std::string& n) const;
    int FindLayer(const std::string& n) const;
    // The clip a state plays, or null.
    const AnimationClip* ClipOf(const State& s) const { return s.clip >= 0 ? &clips[s.clip] : nullptr; }
    bool Loops(const State& s) const;
    float LengthOf(const State& s) const;

    // Null when the document is malformed; every problem goes to `errors`, naming `source`.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& source,
                                                        std::vector<std::string>& errors);
    // `path` relative to the assets folder ("animators/Driver.json").
    static std::shared_ptr<AnimatorController> Load(const Resources& resources, const std::string& path,
                                                    std::vector<std::string>& errors);

    static const char* ParameterTypeName(ParameterType t);
};

}  // namespace engine
