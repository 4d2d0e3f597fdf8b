/*
 * Plays a controller's layered state machines on one object and writes the resulting pose to its
 * child transforms. Parameter, state and IK calls go through EnsureBound, which builds the Runtime
 * whenever the controller path has changed. Evaluate then takes the layers in order: a requested
 * or first state is entered, AdvanceLayer moves time and fires events, and TakeTransition may
 * change the state; ApplyPose and RunIK follow once for all layers. Behaviours and event receivers
 * run in the middle of this and may call back in, so Play only leaves a request and a new
 * controller waits until the pass is over.
 */
#include "engine/anim/Animator.h"

#include <array>
#include <cmath>
#include <set>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/IAnimatorIKListener.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"

namespace engine {

using PT = AnimatorController::ParameterType;
using CM = AnimatorController::ConditionMode;
using Prop = AnimationClip::Property;
using BehaviourList = std::vector<std::unique_ptr<StateMachineBehaviour>>;

namespace {
// Indexed by the numeric value of AvatarIKGoal, so the order must match that enum.
const char* const kGoalBones[kAvatarIKGoalCount] = {"LeftFoot", "RightFoot", "LeftHand", "RightHand"};

// Direct children are tried before anything deeper. After that each child's subtree is searched in
// full before the next one's, so the first match in child order wins, even over a shallower one
// further along.
Transform* FindDescendant(Transform& t, const std::string& name) {
    for (Transform* c : t.children())
        if (c->gameObject().name == name) return c;
    for (Transform* c : t.children())
        if (Transform* found = FindDescendant(*c, name)) return found;
    return nullptr;
}
}  // namespace

// Everything that belongs to one binding of a controller to this object. The controller itself is
// shared and const, so values that change while playing live here, and binding another controller
// replaces the whole of it.
struct Animator::Runtime {
    std::shared_ptr<const AnimatorController> ctl;

    // One slot for every parameter type; the controller's type for the same index says which
    // member counts. Bools and triggers share `b`.
    struct Param {
        float f = 0;
        int i = 0;
        bool b = false;
    };
    std::vector<Param> params;

    struct Layer {
        // -1 until Evaluate enters the default state or a requested one.
        int state = -1;
        double time = 0;                  // seconds into the current state
        // Kept in ascending order even when playing backwards; TakeTransition tests exit times
        // against this span.
        double stepFrom = 0, stepTo = 0;  // the last advance, seconds
        bool stepInclusive = false;       // the last advance was the state's first
        bool fresh = true;                // the next advance is the state's first
        float weight = 0;
        // State asked for by Play, or -1; Evaluate carries it out at the layer's next turn.
        int pendingPlay = -1;
        float pendingPlayTime = 0;                     // normalized
        std::vector<BehaviourList> stateBehaviours;    // per state
        std::vector<BehaviourList> machineBehaviours;  // per state machine
    };
    std::vector<Layer> layers;

    // One animated property of one child transform.
    struct Binding {
        // May become null, so users of a binding check it before touching the transform.
        Ref<Transform> target;
        Prop prop = Prop::LocalPosition;
        // Zero for rotation bindings, which use `restRot` instead.
        Vec3 restVec{0};
        Quat restRot{1, 0, 0, 0};
        Vec3 poseVec{0};
        Quat poseRot{1, 0, 0, 0};
        Vec3 fadeVec{0};  // the pose shown when the base layer last changed state
        Quat fadeRot{1, 0, 0, 0};
    };
    std::vector<Binding> bindings;
    // Has the same shape as the controller's clips and their tracks, so ApplyPose can use one
    // track index for both.
    std::vector<std::vector<int>> trackBinding;  // per clip, per track; -1 for root or unbound

    // A weight of 0 leaves the bone as the clips posed it. `bone` stays null when no layer has an
    // IK pass or no descendant has the expected name.
    struct Goal {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        float positionWeight = 0, rotationWeight = 0;
        Ref<Transform> bone;
    };
    std::array<Goal, kAvatarIKGoalCount> goals;
    bool hasIKPass = false;

    // Gathered by AdvanceLayer, then applied or thrown away by ApplyPose in the same pass.
    Vec3 rootMove{0};
    Vec3 rootTurn{0};  // Euler degrees

    // Cross-fade of the base layer, shown in a window only: state changes stay instant for
    // the game, the picture eases from the old pose to the new one.
    float fadeTotal = 0, fadeLeft = 0;
    // The last step with `speed` already applied, so a cross-fade slows down together with the
    // animation.
    float lastStep = 0;

    // Keys already warned about. Prefixes such as "path:" and "param:" keep a path and a parameter
    // of the same name apart. A new Runtime starts empty, so a new controller can warn again.
    std::set<std::string> warned;

    // Tracks from different clips that animate the same property share one binding, and with it
    // one rest pose. The rest pose is read here, so the transform must be at rest when a binding
    // is first made. Returns an index because push_back may move the elements.
    int BindingFor(Transform* t, Prop p) {
        for (size_t i = 0; i < bindings.size(); ++i)
            if (bindings[i].target.get() == t && bindings[i].prop == p) return static_cast<int>(i);
        Binding b;
        b.target = t;
        b.prop = p;
        if (p == Prop::LocalPosition)
            b.restVec = t->localPosition();
        else if (p == Prop::LocalScale)
            b.restVec = t->localScale();
        b.restRot = t->localRotation();
        bindings.push_back(b);
        return static_cast<int>(bindings.size()) - 1;
    }
};

Animator::Animator() = default;
Animator::~Animator() = default;

// Animation events look operations up by these names on the object's components, so renaming one
// breaks the clips that call it.
void Animator::Bind(TypeBuilder<Animator>& t) {
    t.field("controller", &Animator::controller);
    t.field("applyRootMotion", &Animator::applyRootMotion);
    t.field("speed", &Animator::speed);
    t.field("updateMode", &Animator::updateMode);
    t.op("SetTrigger", &Animator::SetTrigger);
    t.op("ResetTrigger", &Animator::ResetTrigger);
    t.op("Play", &Animator::PlayState);
    t.op("Rebind", &Animator::Rebind);
}
ENGINE_REGISTER(Animator);
ENGINE_ENUM_NAMES(AnimatorUpdateMode, {"Normal", AnimatorUpdateMode::Normal},
                  {"UnscaledTime", AnimatorUpdateMode::UnscaledTime});

// Binding this early reads the rest pose before the first evaluation has moved anything.
void Animator::Awake() {
    EnsureBound();
}

void Animator::OnEnable() {
    world().animation().Add(this);
    registered_ = true;
}

void Animator::OnDisable() {
    // `registered_` makes a disable without a matching enable do nothing.
    if (registered_) world().animation().Remove(this);
    registered_ = false;
}

// ---------------------------------------------------------------------------------------
// Binding

Animator::Runtime* Animator::EnsureBound() const {
    // Never mid-evaluation: behaviours being called would be freed under their feet.
    if (controller != boundPath_ && !evaluating_) {
        // Recorded before loading, so a controller that fails to load is not tried again on each
        // call, only once the path changes.
        boundPath_ = controller;
        BindController(controller.empty() ? nullptr
                                          : gameObject().world().animation().LoadController(controller));
    }
    return rt_.get();
}

// Builds a complete Runtime before replacing the old one: parameters go back to their defaults and
// no layer has a state yet. Null unbinds the Animator. It is const because getters bind lazily
// too.
void Animator::BindController(std::shared_ptr<const AnimatorController> c) const {
    if (!c) {
        rt_.reset();
        return;
    }
    auto rt = std::make_unique<Runtime>();
    rt->ctl = c;
    rt->params.resize(c->parameters.size());
    for (size_t i = 0; i < c->parameters.size(); ++i) {
        const auto& p = c->parameters[i];
        rt->params[i].f = p.defaultFloat;
        rt->params[i].i = p.defaultInt;
        rt->params[i].b = p.defaultBool;
    }

    // Collects the problems of all behaviours, so they are logged together after the layers are
    // built.
    LoadContext ctx;
    ctx.file = c->source;
    ctx.objectPath = gameObject().Path();
    ctx.component = "Animator";
    // A behaviour that cannot be created is left out and the rest still load.
    auto make = [&](const std::vector<AnimatorController::BehaviourConfig>& configs, BehaviourList& out) {
        for (const auto& config : configs)
            if (auto b = StateMachineBehaviourRegistry::Get().Create(config.type, config.fields, ctx))
                out.push_back(std::move(b));
    };
    rt->layers.resize(c->layers.size());
    for (size_t l = 0; l < c->layers.size(); ++l) {
        const auto& layer = c->layers[l];
        auto& L = rt->layers[l];
        L.weight = layer.weight;
        // Sized for all states and machines, even those without behaviours, because the lists are
        // indexed by state and machine number.
        L.stateBehaviours.resize(layer.states.size());
        L.machineBehaviours.resize(layer.machines.size());
        for (size_t s = 0; s < layer.states.size(); ++s)
            make(layer.states[s].behaviours, L.stateBehaviours[s]);
        for (size_t m = 0; m < layer.machines.size(); ++m)
            make(layer.machines[m].behaviours, L.machineBehaviours[m]);
        rt->hasIKPass = rt->hasIKPass || layer.ikPass;
    }
    for (const auto& e : ctx.Errors()) Log::Error(e);  // names the file, the object and the behaviour

    // Installed first because Rebind works on `rt_`.
    rt_ = std::move(rt);
    const_cast<Animator*>(this)->Rebind();
}

// Looks up the animated children again, for use after the hierarchy below this object has changed.
// Parameters, current states and their times are kept.
void Animator::Rebind() {
    Runtime* rt = rt_.get();
    if (!rt) return;
    // Put the old bindings back to rest before reading the rest pose again.
    for (auto& b : rt->bindings)
        if (Transform* t = b.target.get()) {
            if (b.prop == Prop::LocalPosition)
                t->SetLocalPosition(b.restVec);
            else if (b.prop == Prop::LocalScale)
                t->SetLocalScale(b.restVec);
            else
                t->SetLocalRotation(b.restRot);
        }
    // Indices in `trackBinding` point into this list, so both are rebuilt together.
    rt->bindings.clear();
    rt->trackBinding.assign(rt->ctl->clips.size(), {});
    for (size_t ci = 0; ci < rt->ctl->clips.size(); ++ci) {
        const AnimationClip& clip = rt->ctl->clips[ci];
        for (const auto& track : clip.tracks) {
            int index = -1;
            // Root tracks keep -1 because they move the object instead of posing a child. A
            // quaternion track is bound as localEulerAngles, so both kinds of rotation on one
            // child drive the same `poseRot`.
            if (!track.IsRoot()) {
                if (Transform* t = transform().Find(track.path))
                    index = rt->BindingFor(
                        t, track.property == Prop::LocalRotation ? Prop::LocalEulerAngles : track.property);
                else if (rt->warned.insert("path:" + track.path).second)
                    Log::Warning(rt->ctl->source + ": clip " + clip.name + " animates \"" + track.path +
                                 "\", which " + gameObject().Path() + " does not have");
            }
            // Pushed even when nothing was bound, or later tracks would use the wrong entry.
            rt->trackBinding[ci].push_back(index);
        }
    }
    for (int g = 0; g < kAvatarIKGoalCount; ++g) {
        Transform* bone = rt->hasIKPass ? FindDescendant(transform(), kGoalBones[g]) : nullptr;
        // Written in either case, which clears a bone found by an earlier Rebind.
        rt->goals[g].bone = bone;
        // The limb is posed afresh each frame, so goals never add up across frames.
        if (bone) {
            rt->BindingFor(bone, Prop::LocalPosition);
            rt->BindingFor(bone, Prop::LocalEulerAngles);
        }
    }
}

// Installs a controller object directly, without a path.
void Animator::SetController(std::shared_ptr<const AnimatorController> c) {
    // Marks the current path as handled; otherwise the next EnsureBound would load it and replace
    // `c`.
    boundPath_ = controller;
    if (evaluating_) {
        // A later call in the same pass replaces this one. The separate flag is needed because
        // null is a valid request, meaning unbind.
        pendingController_ = std::move(c);
        hasPendingController_ = true;
        return;
    }
    BindController(std::move(c));
}

// The pointer is good only until another controller is bound.
const AnimatorController* Animator::runtimeController() const {
    Runtime* rt = EnsureBound();
    return rt ? rt->ctl.get() : nullptr;
}

// ---------------------------------------------------------------------------------------
// Parameters

int Animator::ParameterIndex(const std::string& name, int type, const char* verb) const {
    // Gives the index only when the parameter exists with exactly the type asked for, so SetBool
    // on a trigger is refused. Having no controller gives -1 silently; the other failures warn
    // once each. After a result of 0 or more, `rt_` is not null.
    Runtime* rt = EnsureBound();
    if (!rt) return -1;
    int i = rt->ctl->FindParameter(name);
    if (i < 0) {
        if (rt->warned.insert("param:" + name).second)
            Log::Warning("Animator on " + gameObject().Path() + ": parameter \"" + name +
                         "\" does not exist in " + rt->ctl->source);
        return -1;
    }
    PT actual = rt->ctl->parameters[i].type;
    if (static_cast<int>(actual) != type) {
        if (rt->warned.insert("type:" + name + verb).second)
            Log::Warning("Animator on " + gameObject().Path() + ": " + verb + " on parameter \"" + name +
                         "\", which is a " + AnimatorController::ParameterTypeName(actual));
        return -1;
    }
    return i;
}

// Stays set until a transition with a condition on it is taken, or until ResetTrigger. Layers
// share the parameters, so a transition in layer 0 uses the trigger up before layer 1 is looked at
// in that pass.
void Animator::SetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, static_cast<int>(PT::Trigger), "SetTrigger"); i >= 0)
        rt_->params[i].b = true;
}
void Animator::ResetTrigger(const std::string& name) {
    if (int i = ParameterIndex(name, static_cast<int>(PT::Trigger), "ResetTrigger"); i >= 0)
        rt_->params[i].b = false;
}
// Reads the trigger without using it up.
bool Animator::GetTrigger(const std::string& name) const {
    int i = ParameterIndex(name, static_cast<int>(PT::Trigger), "GetTrigger");
    return i >= 0 && rt_->params[i].b;
}
void Animator::SetBool(const std::string& name, bool value) {
    if (int i = ParameterIndex(name, static_cast<int>(PT::Bool), "SetBool"); i >= 0) rt_->params[i].b = value;
}
bool Animator::GetBool(const std::string& name) const {
    int i = ParameterIndex(name, static_cast<int>(PT::Bool), "GetBool");
    return i >= 0 && rt_->params[i].b;
}
void Animator::SetInteger(const std::string& name, int value) {
    if (int i = ParameterIndex(name, static_cast<int>(PT::Int), "SetInteger"); i >= 0)
        rt_->params[i].i = value;
}
// Like the other getters, falls back to a zero value when the parameter is missing or has another
// type.
int Animator::GetInteger(const std::string& name) const {
    int i = ParameterIndex(name, static_cast<int>(PT::Int), "GetInteger");
    return i >= 0 ? rt_->params[i].i : 0;
}
void Animator::SetFloat(const std::string& name, float value) {
    if (int i = ParameterIndex(name, static_cast<int>(PT::Float), "SetFloat"); i >= 0)
        rt_->params[i].f = value;
}
float Animator::GetFloat(const std::string& name) const {
    int i = ParameterIndex(name, static_cast<int>(PT::Float), "GetFloat");
    return i >= 0 ? rt_->params[i].f : 0.0f;
}
// Does not warn, so it suits asking about an optional parameter before setting it.
bool Animator::HasParameter(const std::string& name) const {
    Runtime* rt = EnsureBound();
    return rt && rt->ctl->FindParameter(name) >= 0;
}

// ---------------------------------------------------------------------------------------
// Layers and states

int Animator::layerCount() const {
    Runtime* rt = EnsureBound();
    return rt ? static_cast<int>(rt->layers.size()) : 0;
}

int Animator::GetLayerIndex(const std::string& name) const {
    Runtime* rt = EnsureBound();
    return rt ? rt->ctl->FindLayer(name) : -1;
}

std::string Animator::GetLayerName(int layer) const {
    Runtime* rt = EnsureBound();
    if (!rt || layer < 0 || layer >= layerCount()) return "";
    return rt->ctl->layers[layer].name;
}

void Animator::SetLayerWeight(int layer, float weight) {
    Runtime* rt = EnsureBound();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) {
        if (rt && rt->warned.insert("layer:" + std::to_string(layer)).second)
            Log::Warning("Animator on " + gameObject().Path() + ": no layer " + std::to_string(layer) +
                         " in " + rt->ctl->source);
        return;
    }
    // Layer 0 stores a weight too, but ApplyPose plays the base layer at full weight regardless.
    rt->layers[layer].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layer) const {
    Runtime* rt = EnsureBound();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return 0;
    return rt->layers[layer].weight;
}

std::string Animator::GetCurrentStateName(int layer) const {
    Runtime* rt = EnsureBound();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return "";
    int s = rt->layers[layer].state;
    return s >= 0 ? rt->ctl->layers[layer].states[s].name : "";
}

// The empty name is ruled out because GetCurrentStateName also gives "" for a layer without a
// state, and the two would match.
bool Animator::IsInState(int layer, const std::string& stateName) const {
    return !stateName.empty() && GetCurrentStateName(layer) == stateName;
}

// Without a controller, a valid layer or a current state, only `layer` is filled in.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    info.layer = layer;
    Runtime* rt = EnsureBound();
    if (!rt || layer < 0 || layer >= static_cast<int>(rt->layers.size())) return info;
    const auto& L = rt->layers[layer];
    if (L.state < 0) return info;
    const auto& st = rt->ctl->layers[layer].states[L.state];
    info.name = st.name;
    info.length = rt->ctl->LengthOf(st);
    info.loop = rt->ctl->Loops(st);
    info.speed = st.speed * (st.speedParameter >= 0 ? rt->params[st.speedParameter].f : 1.0f);
    // Counts whole loops: 2.5 s into a state of 1 s gives 2.5, not 0.5.
    info.normalizedTime = static_cast<float>(L.time / info.length);
    return info;
}

// Only notes the request, so behaviours and event receivers can call it during a pass. A second
// call for the same layer before it is carried out replaces the first. Asking for the current
// state restarts it, with its exit and enter callbacks.
void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    Runtime* rt = EnsureBound();
    if (!rt) return;
    const auto& layers = rt->ctl->layers;
    // A negative layer means the first layer that has a state of this name.
    if (layer < 0) {
        for (size_t l = 0; l < layers.size() && layer < 0; ++l)
            if (layers[l].FindState(stateName) >= 0) layer = static_cast<int>(l);
    }
    int state =
        layer >= 0 && layer < static_cast<int>(layers.size()) ? layers[layer].FindState(stateName) : -1;
    if (state < 0) {
        if (rt->warned.insert("state:" + stateName).second)
            Log::Warning("Animator on " + gameObject().Path() + ": no state \"" + stateName +
                         "\" to play in " + rt->ctl->source);
        return;
    }
    rt->layers[layer].pendingPlay = state;
    // There is no upper limit: 1.5 starts a looping state in the middle of its second loop.
    rt->layers[layer].pendingPlayTime = std::max(0.0f, normalizedTime);
}

// ---------------------------------------------------------------------------------------
// IK goals

void Animator::SetIKPosition(AvatarIKGoal goal, const Vec3& p) {
    // Goals and their weights last from frame to frame until they are set again.
    if (Runtime* rt = EnsureBound()) rt->goals[static_cast<int>(goal)].position = p;
}
void Animator::SetIKRotation(AvatarIKGoal goal, const Quat& q) {
    // RunIK slerps towards this rotation, which needs unit quaternions.
    if (Runtime* rt = EnsureBound()) rt->goals[static_cast<int>(goal)].rotation = glm::normalize(q);
}
void Animator::SetIKPositionWeight(AvatarIKGoal goal, float w) {
    if (Runtime* rt = EnsureBound())
        rt->goals[static_cast<int>(goal)].positionWeight = std::clamp(w, 0.0f, 1.0f);
}
void Animator::SetIKRotationWeight(AvatarIKGoal goal, float w) {
    if (Runtime* rt = EnsureBound())
        rt->goals[static_cast<int>(goal)].rotationWeight = std::clamp(w, 0.0f, 1.0f);
}
Vec3 Animator::GetIKPosition(AvatarIKGoal goal) const {
    Runtime* rt = EnsureBound();
    return rt ? rt->goals[static_cast<int>(goal)].position : Vec3(0);
}
Quat Animator::GetIKRotation(AvatarIKGoal goal) const {
    Runtime* rt = EnsureBound();
    return rt ? rt->goals[static_cast<int>(goal)].rotation : Quat(1, 0, 0, 0);
}
float Animator::GetIKPositionWeight(AvatarIKGoal goal) const {
    Runtime* rt = EnsureBound();
    return rt ? rt->goals[static_cast<int>(goal)].positionWeight : 0.0f;
}
float Animator::GetIKRotationWeight(AvatarIKGoal goal) const {
    Runtime* rt = EnsureBound();
    return rt ? rt->goals[static_cast<int>(goal)].rotationWeight : 0.0f;
}

// ---------------------------------------------------------------------------------------
// Evaluation

bool Animator::StillRunning() const {
    // Asked again after callbacks, since any of them may disable the component, deactivate the
    // object or hand in another controller.
    return enabled() && gameObject().activeInHierarchy() && !hasPendingController_;
}

// Runs the exit callbacks, the state's own before its machine's. `L.state` is still the old state
// here, so a behaviour that asks for the current state sees the one being left. A layer that has
// not entered a state yet has nothing to leave.
void Animator::LeaveState(int l, int next) {
    Runtime& rt = *rt_;
    auto& L = rt.layers[l];
    if (L.state < 0) return;
    const auto& layer = rt.ctl->layers[l];
    const int machine = layer.states[L.state].machine;
    const int nextMachine = next >= 0 ? layer.states[next].machine : -1;
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo(l);
    for (auto& b : L.stateBehaviours[L.state]) b->OnStateExit(*this, info, l);
    if (machine >= 0) {
        for (auto& b : L.machineBehaviours[machine]) b->OnStateExit(*this, info, l);
        // Moving between two states of one machine is not an exit from the machine.
        if (machine != nextMachine)
            for (auto& b : L.machineBehaviours[machine]) b->OnStateMachineExit(*this, l);
    }
}

// The counterpart of LeaveState, with the machine's callbacks before the state's own. Callers run
// LeaveState first, as this calls no exit callbacks.
void Animator::EnterState(int l, int s, double time) {
    Runtime& rt = *rt_;
    auto& L = rt.layers[l];
    const auto& layer = rt.ctl->layers[l];
    // Must be read before `L.state` is overwritten below.
    const int prevMachine = L.state >= 0 ? layer.states[L.state].machine : -1;
    L.state = s;
    L.time = time;
    // Lets the next advance include its starting point, so an event at time 0 fires.
    L.fresh = true;
    const int machine = layer.states[s].machine;
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo(l);
    if (machine >= 0) {
        if (machine != prevMachine)
            for (auto& b : L.machineBehaviours[machine]) b->OnStateMachineEnter(*this, l);
        for (auto& b : L.machineBehaviours[machine]) b->OnStateEnter(*this, info, l);
    }
    for (auto& b : L.stateBehaviours[s]) b->OnStateEnter(*this, info, l);
}

// Moves the current state by `dt` seconds, then handles root motion, events and update callbacks
// in that order. `dt` already includes the Animator's `speed`.
void Animator::AdvanceLayer(int l, double dt) {
    Runtime& rt = *rt_;
    auto& L = rt.layers[l];
    const int s = L.state;
    const auto& st = rt.ctl->layers[l].states[s];
    const AnimationClip* clip = rt.ctl->ClipOf(st);
    const bool loop = rt.ctl->Loops(st);
    double rate = st.speed * (st.speedParameter >= 0 ? rt.params[st.speedParameter].f : 1.0f);

    const double from = L.time;
    double to = from + dt * rate;
    if (to < 0) to = 0;  // played backwards to its start
    // Sorted so that the exit-time test also works for a state played backwards.
    L.stepFrom = std::min(from, to);
    L.stepTo = std::max(from, to);
    L.stepInclusive = L.fresh;
    L.time = to;
    const bool inclusive = L.fresh;
    L.fresh = false;

    // Playing backwards fires no events and gathers no root motion.
    if (clip && to >= from) {
        if (l == 0)
            for (const auto& track : clip->tracks) {
                // Only the base layer moves the object, or layers with root tracks would add up.
                // Only position and Euler root tracks count; a root scale track has no effect.
                if (!track.IsRoot()) continue;
                Vec3 d = clip->RootDelta(track, from, to, loop);
                if (track.property == Prop::LocalPosition)
                    rt.rootMove += d;
                else if (track.property == Prop::LocalEulerAngles)
                    rt.rootTurn += d;
            }
        // Points into the clip, which the controller held by `rt.ctl` keeps alive.
        std::vector<const AnimationClip::Event*> due;
        clip->EventsBetween(from, to, inclusive, loop, due);
        for (const AnimationClip::Event* e : due) {
            bool received = false;
            // Index walk over a snapshot: a receiver may add components.
            std::vector<Component*> receivers;
            for (auto& c : gameObject().components()) receivers.push_back(c.get());
            for (Component* c : receivers) {
                if (c->IsDestroyPending()) continue;
                // Every component that has the operation gets the event, not just the first.
                if (const OpInfo* op = c->type().FindOp(e->function)) {
                    op->call(c, e->arg);
                    received = true;
                }
            }
            if (!received && rt.warned.insert("event:" + e->function).second)
                Log::Warning(rt.ctl->source + ": animation event " + e->function + " of clip " + clip->name +
                             " has no receiver on " + gameObject().Path());
            // An event that changed the state or stopped the Animator ends this step.
            if (!StillRunning() || L.state != s || L.pendingPlay >= 0) return;
        }
    }

    // Taken after the advance, so update callbacks see the new time.
    AnimatorStateInfo info = GetCurrentAnimatorStateInfo(l);
    if (st.machine >= 0)
        for (auto& b : L.machineBehaviours[st.machine]) b->OnStateUpdate(*this, info, l);
    for (auto& b : L.stateBehaviours[s]) b->OnStateUpdate(*this, info, l);
}

// Takes at most one transition, so a layer changes state this way once per pass. Transitions from
// any state go before the state's own, and in each list the first that holds wins.
bool Animator::TakeTransition(int l) {
    Runtime& rt = *rt_;
    auto& L = rt.layers[l];
    const auto& layer = rt.ctl->layers[l];
    const auto& st = layer.states[L.state];
    const double length = rt.ctl->LengthOf(st);
    const bool loop = rt.ctl->Loops(st);

    // Works in normalized time. For a looping state of 2 s stepping from 1.4 to 1.6 s, the span is
    // 0.7 to 0.8; an exit time of 0.75 gives k = 0 and a crossing at 0.75, inside the span.
    auto exitReached = [&](float exitTime) {
        const double nFrom = L.stepFrom / length, nTo = L.stepTo / length;
        // Once passed, this stays true, so a transition whose conditions come true later can still
        // be taken.
        if (!loop || exitTime >= 1) return nTo >= exitTime;
        // A looping state offers an exit time below 1 once per loop.
        double k = std::floor(nTo - exitTime);
        double crossing = k + exitTime;
        // In the first loop, before the exit time: 0.5 against 0.75 gives k = -1 and a crossing at
        // -0.25.
        if (crossing < 0) return false;
        return crossing > nFrom || (L.stepInclusive && crossing >= nFrom);
    };
    // All conditions must be true. A transition with neither conditions nor an exit time holds at
    // once.
    auto holds = [&](const AnimatorController::Transition& t) {
        if (t.hasExitTime && !exitReached(t.exitTime)) return false;
        for (const auto& c : t.conditions) {
            const auto& p = rt.params[c.parameter];
            PT type = rt.ctl->parameters[c.parameter].type;
            bool ok = false;
            switch (c.mode) {
                case CM::If:
                    ok = p.b;
                    break;
                case CM::IfNot:
                    ok = !p.b;
                    break;
                case CM::Greater:
                    ok = type == PT::Int ? p.i > c.threshold : p.f > c.threshold;
                    break;
                case CM::Less:
                    ok = type == PT::Int ? p.i < c.threshold : p.f < c.threshold;
                    break;
                case CM::Equals:
                    // For an integer parameter the threshold is rounded first, so 2.6 compares as
                    // 3; floats must match exactly.
                    ok = type == PT::Int ? p.i == static_cast<int>(std::lround(c.threshold))
                                         : p.f == c.threshold;
                    break;
                case CM::NotEqual:
                    ok = type == PT::Int ? p.i != static_cast<int>(std::lround(c.threshold))
                                         : p.f != c.threshold;
                    break;
            }
            if (!ok) return false;
        }
        return true;
    };

    const AnimatorController::Transition* chosen = nullptr;
    for (const auto& t : layer.anyTransitions) {
        // Without this, an any-state transition whose condition stays true would restart its own
        // target on each pass.
        if (t.to == L.state && !t.canTransitionToSelf) continue;
        if (holds(t)) {
            chosen = &t;
            break;
        }
    }
    if (!chosen)
        for (const auto& t : st.transitions)
            if (holds(t)) {
                chosen = &t;
                break;
            }
    if (!chosen) return false;
    // Uses up only the triggers of the chosen transition, and does it before the callbacks, so a
    // trigger that a behaviour sets again in them is kept.
    for (const auto& c : chosen->conditions)
        if (rt.ctl->parameters[c.parameter].type == PT::Trigger) rt.params[c.parameter].b = false;
    const int next = chosen->to;
    // The positive duration is what ApplyPose later divides by.
    if (l == 0 && chosen->duration > 0 && !world().options().headless) {
        // ApplyPose has not run yet in this pass, so the transforms still hold the last pose
        // shown. A fade that interrupts another therefore starts from the half-way pose without a
        // jump.
        for (auto& b : rt.bindings)
            if (Transform* t = b.target.get()) {
                b.fadeVec = b.prop == Prop::LocalScale ? t->localScale() : t->localPosition();
                b.fadeRot = t->localRotation();
            }
        rt.fadeTotal = rt.fadeLeft = chosen->duration;
    }
    LeaveState(l, next);
    // The new state starts at 0; time past the exit point is not carried over.
    EnterState(l, next, 0);
    return true;
}

// Builds the pose in the bindings first and writes the transforms once at the end.
void Animator::ApplyPose() {
    Runtime& rt = *rt_;
    for (auto& b : rt.bindings) {
        // Starting from rest returns a property to its rest value when no current clip animates
        // it, and keeps blends from piling up over frames.
        b.poseVec = b.restVec;
        b.poseRot = b.restRot;
    }
    for (size_t l = 0; l < rt.layers.size(); ++l) {
        const auto& L = rt.layers[l];
        if (L.state < 0) continue;
        // Later layers blend over the result of earlier ones: 10 from the base and 20 from a layer
        // of weight 0.25 give 12.5.
        const float w = l == 0 ? 1.0f : L.weight;
        if (w <= 0) continue;
        const auto& st = rt.ctl->layers[l].states[L.state];
        if (st.clip < 0) continue;
        const AnimationClip& clip = rt.ctl->clips[st.clip];
        const float t = clip.ClipTime(L.time, rt.ctl->Loops(st));
        const auto& map = rt.trackBinding[st.clip];
        for (size_t ti = 0; ti < clip.tracks.size(); ++ti) {
            if (map[ti] < 0) continue;
            auto& b = rt.bindings[map[ti]];
            const auto& track = clip.tracks[ti];
            if (track.property == Prop::LocalRotation) {
                const Quat q = track.SampleRotation(t);
                b.poseRot = w >= 1 ? q : glm::slerp(b.poseRot, q, w);
                continue;
            }
            Vec3 v = track.Sample(t);
            if (b.prop == Prop::LocalEulerAngles) {
                // Angles are interpolated one by one within the track, as authored, and only the
                // blend between layers uses quaternions.
                Quat q = math::Euler(v);
                b.poseRot = w >= 1 ? q : glm::slerp(b.poseRot, q, w);
            } else {
                b.poseVec = w >= 1 ? v : glm::mix(b.poseVec, v, w);
            }
        }
    }
    // The first pass of a fade has f = 0 and shows the old pose unchanged. With a duration of 0.2
    // and steps of 0.1 the next has f = 0.5, and the one after shows the new pose in full.
    if (rt.fadeLeft > 0) {
        const float f = 1.0f - rt.fadeLeft / rt.fadeTotal;
        for (auto& b : rt.bindings) {
            b.poseVec = glm::mix(b.fadeVec, b.poseVec, f);
            b.poseRot = glm::slerp(b.fadeRot, b.poseRot, f);
        }
        rt.fadeLeft -= rt.lastStep;
    }
    for (auto& b : rt.bindings) {
        Transform* t = b.target.get();
        if (!t) continue;
        if (b.prop == Prop::LocalPosition)
            t->SetLocalPosition(b.poseVec);
        else if (b.prop == Prop::LocalScale)
            t->SetLocalScale(b.poseVec);
        else
            t->SetLocalRotation(b.poseRot);
    }

    if (applyRootMotion) {
        Transform& self = transform();
        // Root tracks are authored in the object's own frame: "forward" is its facing.
        if (rt.rootMove != Vec3(0)) self.SetPosition(self.position() + self.rotation() * rt.rootMove);
        // Turned after the move, so the step above follows the facing from before this turn.
        // Multiplying on the right turns about the object's own axes.
        if (rt.rootTurn != Vec3(0)) self.SetRotation(self.rotation() * math::Euler(rt.rootTurn));
    }
    // Cleared even when root motion is off; otherwise it would build up and make the object leap
    // once it is turned on.
    rt.rootMove = Vec3(0);
    rt.rootTurn = Vec3(0);
}

// Must follow ApplyPose: listeners see the finished pose, and the goals blend from it.
void Animator::RunIK() {
    Runtime& rt = *rt_;
    if (!rt.hasIKPass) return;
    for (size_t l = 0; l < rt.layers.size(); ++l) {
        if (!rt.ctl->layers[l].ikPass) continue;
        std::vector<Component*> listeners;
        // A copy, because a listener may add components while the list is walked.
        for (auto& c : gameObject().components()) listeners.push_back(c.get());
        for (Component* c : listeners) {
            if (c->IsDestroyPending() || !c->enabled()) continue;
            if (auto* ik = dynamic_cast<IAnimatorIKListener*>(c)) ik->OnAnimatorIK(static_cast<int>(l));
        }
        // `rt` refers to the object `rt_` owns, so the goals may be read only if that is still the
        // same one.
        if (!rt_ || rt_.get() != &rt) return;
    }
    // Each goal places its named bone itself; no parent joint is bent to reach it. Position comes
    // before rotation, and a weight of 0.5 ends half-way between the posed and the wanted place.
    for (auto& g : rt.goals) {
        Transform* bone = g.bone.get();
        if (!bone) continue;
        if (g.positionWeight > 0) bone->SetPosition(glm::mix(bone->position(), g.position, g.positionWeight));
        if (g.rotationWeight > 0)
            bone->SetRotation(glm::slerp(bone->rotation(), g.rotation, g.rotationWeight));
    }
}

// One frame of this Animator, with `dt` before `speed` is applied.
void Animator::Evaluate(float dt) {
    Runtime* rt = EnsureBound();
    if (!rt) return;
    // From here to the end of the pass EnsureBound and SetController leave `rt_` alone, so the
    // references held below stay valid through callbacks.
    evaluating_ = true;
    const double step = static_cast<double>(dt) * speed;
    rt->lastStep = static_cast<float>(step);
    for (size_t i = 0; i < rt->layers.size() && StillRunning(); ++i) {
        const int l = static_cast<int>(i);
        auto& L = rt->layers[l];
        const auto& layer = rt->ctl->layers[l];
        if (L.pendingPlay >= 0) {
            const int s = L.pendingPlay;
            // Cleared before the callbacks, so a Play made by a behaviour counts as a new request.
            L.pendingPlay = -1;
            LeaveState(l, s);
            // Normalized time becomes seconds: 0.5 of a 2 s state starts at 1 s.
            EnterState(l, s, L.pendingPlayTime * rt->ctl->LengthOf(layer.states[s]));
        } else if (L.state < 0) {
            EnterState(l, layer.defaultState, 0);
        }
        if (!StillRunning()) break;
        // A state entered just above advances by the whole step in the same pass.
        AdvanceLayer(l, step);
        // A Play requested during the advance takes precedence over transitions; this layer enters
        // that state on the next pass.
        if (!StillRunning() || L.pendingPlay >= 0) continue;
        TakeTransition(l);
    }
    // Skipped when another controller waits, as these bindings are about to be dropped.
    if (!hasPendingController_) {
        ApplyPose();
        RunIK();
    }
    // Must be cleared before the waiting controller is bound, so that a later SetController is no
    // longer put off.
    evaluating_ = false;
    if (hasPendingController_) {
        hasPendingController_ = false;
        BindController(std::move(pendingController_));
        pendingController_.reset();
    }
}

}  // namespace engine
