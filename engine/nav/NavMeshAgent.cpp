/*
 * Ties one slot in the surface's shared crowd to this object's transform. Attach finds the active
 * surface and takes a slot through Place; each LateUpdate repeats that check and then steps the
 * crowd. BeforeCrowdStep hands outside moves, speed limits and the stop flag to the simulation,
 * and AfterCrowdStep writes the result back and decides arrival. A slot in use means index_ >= 0
 * with crowd_ set, and the private methods test this before touching Detour. The route (path_,
 * destination_, moving_) lives outside the slot, so it survives a Detach and is requested again
 * after the next placement.
 */
#include "engine/nav/NavMeshAgent.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
constexpr float kArriveDistance = 0.05f;   // "there" for an agent with no stopping distance
constexpr float kWarpTolerance = 1e-3f;    // a transform moved further than this was moved from outside
constexpr float kRetargetDistance = 0.1f;  // a followed target must move this far to be re-planned

constexpr float kCreepSpeed = 0.2f;  // braking never goes slower than this before arriving

// The top speed is passed in rather than read from the agent, because braking lowers it below
// `speed`. The ranges scale with the clamped radius: 0.5 gives a neighbour query range of 6 and a
// path optimisation range of 15.
dtCrowdAgentParams MakeParams(const NavMeshAgent& a, float maxSpeed) {
    dtCrowdAgentParams p{};
    p.radius = std::clamp(a.radius, 0.05f, NavCrowd::kMaxAgentRadius);
    p.height = std::max(a.height, 0.1f);
    p.maxAcceleration = std::max(a.acceleration, 0.0f);
    p.maxSpeed = std::max(maxSpeed, 0.0f);
    p.collisionQueryRange = p.radius * 12.0f;
    p.pathOptimizationRange = p.radius * 30.0f;
    p.separationWeight = 2.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OBSTACLE_AVOIDANCE | DT_CROWD_SEPARATION |
                    DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    p.userData = nullptr;
    return p;
}

// Detour keeps points as packed floats, so corner i of an array starts at offset 3 * i.
Vec3 ToVec(const float* v) {
    return Vec3(v[0], v[1], v[2]);
}
}  // namespace

void NavMeshAgent::Bind(TypeBuilder<NavMeshAgent>& t) {
    t.field("speed", &NavMeshAgent::speed);
    t.field("angularSpeed", &NavMeshAgent::angularSpeed);
    t.field("acceleration", &NavMeshAgent::acceleration);
    t.field("stoppingDistance", &NavMeshAgent::stoppingDistance);
    t.field("radius", &NavMeshAgent::radius);
    t.field("height", &NavMeshAgent::height);
    t.field("updateRotation", &NavMeshAgent::updateRotation);
    t.field("isStopped", &NavMeshAgent::isStopped);
    t.op("ResetPath", &NavMeshAgent::ResetPath);
}
ENGINE_REGISTER(NavMeshAgent);

void NavMeshAgent::OnEnable() {
    if (Attach() && moving_ && !isStopped) RequestMove();
}

void NavMeshAgent::OnDisable() {
    Detach();
}

// Attach comes before the step because the agent's shared_ptr keeps a replaced crowd alive;
// without the check it would go on walking in the old one.
void NavMeshAgent::LateUpdate() {
    if (!Attach()) return;
    crowd_->Step(world().time().frames(), world().time().frameDelta());
}

// On true, crowd_ is set and index_ is a slot in the surface's current crowd; on false the agent
// holds neither. The first call for a surface may load or build its mesh, so it can be slow.
bool NavMeshAgent::Attach() {
    if (index_ >= 0) {
        NavMeshSurface* s = surface_.get();
        // SetNavMesh drops the surface's crowd, so a rebuild shows up here as a different pointer.
        // Holding the old crowd also keeps its address from being reused, which makes the
        // comparison reliable.
        if (s && s->isActiveAndEnabled() && s->crowd() == crowd_) return true;
        Detach();  // the surface went away or was rebuilt: move over to the current one
    }
    NavMeshSurface* s = NavMeshSurface::Active(world());
    if (!s) return false;
    std::shared_ptr<NavCrowd> c = s->crowd();
    if (!c) return false;
    surface_ = s;
    crowd_ = std::move(c);
    // Place works through crowd_, so that is set first and undone again if no slot is obtained.
    if (!Place(transform().position())) {
        crowd_.reset();
        surface_ = nullptr;
        return false;
    }
    // A fresh slot has no target yet, so a route still under way is requested again.
    if (moving_ && !isStopped) RequestMove();
    return true;
}

// Gives up the slot but leaves the route fields alone. The Contains test keeps it from removing a
// slot that is no longer this agent's.
void NavMeshAgent::Detach() {
    if (crowd_ && crowd_->Contains(this, index_)) crowd_->Remove(index_);
    index_ = -1;
    crowd_.reset();
    surface_ = nullptr;
}

// Needs crowd_ set and no slot held. Takes the nearest mesh point, adds the agent there and moves
// the transform onto it. On failure index_ stays negative and the transform is untouched.
bool NavMeshAgent::Place(const Vec3& position) {
    uint64_t ref = 0;
    Vec3 onMesh;
    if (!crowd_->mesh().FindNearest(position, ref, onMesh)) {
        // Placement is retried each frame, so the warning is given once and armed again only after
        // a successful placement.
        if (!warnedOffMesh_)
            Log::Warning("NavMeshAgent on " + gameObject().Path() +
                         " is not close enough to the navigation mesh");
        warnedOffMesh_ = true;
        return false;
    }
    dtCrowdAgentParams p = MakeParams(*this, speed);
    index_ = crowd_->Add(this, onMesh, p);
    if (index_ < 0) {
        Log::Warning("NavMeshAgent on " + gameObject().Path() + " not placed: the crowd is full");
        return false;
    }
    warnedOffMesh_ = false;
    // Remembers what the crowd was given, so BeforeCrowdStep sends parameters only when one has
    // changed.
    appliedParams_[0] = speed;
    appliedParams_[1] = acceleration;
    appliedParams_[2] = radius;
    appliedParams_[3] = height;
    appliedStopped_ = isStopped;
    transform().SetPosition(onMesh);
    // Read back instead of copying onMesh, so that rounding in SetPosition is not mistaken for a
    // move from outside.
    lastWritten_ = transform().position();
    return true;
}

// Sends destination_ to the crowd, so that must be set first. The polygon is looked up anew each
// time because a reference is only meaningful in its own mesh. Callers check isStopped themselves.
void NavMeshAgent::RequestMove() {
    if (!crowd_ || index_ < 0) return;
    uint64_t ref = 0;
    Vec3 onMesh;
    if (!crowd_->mesh().FindNearest(destination_, ref, onMesh)) return;
    crowd_->detour()->requestMoveTarget(index_, static_cast<dtPolyRef>(ref), &onMesh.x);
}

Vec3 NavMeshAgent::CrowdPosition() const {
    if (!crowd_ || index_ < 0) return transform().position();
    return ToVec(crowd_->detour()->getAgent(index_)->npos);
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        Log::Warning("SetDestination on " + gameObject().Path() + ": the agent is not active and enabled");
        return false;
    }
    if (!Attach()) return false;
    // Planned into a local, so a failed plan leaves the current route as it was.
    NavMeshPath planned;
    if (!crowd_->mesh().CalculatePath(CrowdPosition(), target, planned)) return false;
    // For a partial path this is the nearest reachable point, so destination_ can differ from the
    // target asked for.
    const Vec3 end = planned.corners.back();
    // Must be worked out before the fields below change. destination_ is not updated for a small
    // move, so small moves add up: a target creeping 0.04 per call is 0.04, 0.08, then 0.12 away,
    // and the third call requests a new move.
    const bool sameTarget = hasPath_ && moving_ && glm::distance(end, destination_) < kRetargetDistance;
    path_ = std::move(planned);
    hasPath_ = true;
    // Already close enough: with stoppingDistance 2 and a route of 1.5 the agent counts as arrived
    // without taking a step.
    if (path_.Length() <= std::max(stoppingDistance, kArriveDistance)) {
        destination_ = end;
        if (moving_) crowd_->detour()->resetMoveTarget(index_);
        moving_ = false;
        arrived_ = true;
        return true;
    }
    arrived_ = false;
    moving_ = true;
    if (!sameTarget) {
        destination_ = end;
        // While held, only the destination is stored; BeforeCrowdStep requests it when the hold
        // ends.
        if (!isStopped) RequestMove();
    }
    return true;
}

void NavMeshAgent::ResetPath() {
    if (moving_ && crowd_ && index_ >= 0) crowd_->detour()->resetMoveTarget(index_);
    hasPath_ = moving_ = arrived_ = false;
    path_.ClearCorners();
}

// The mesh is checked before anything is dropped, so a target off the mesh leaves both route and
// position alone. ResetPath has to come before Remove, as it still uses the slot. Adding the agent
// anew also starts it without its old velocity.
bool NavMeshAgent::Warp(const Vec3& position) {
    if (!Attach()) return false;
    uint64_t ref = 0;
    Vec3 onMesh;
    if (!crowd_->mesh().FindNearest(position, ref, onMesh)) return false;
    ResetPath();
    crowd_->Remove(index_);
    index_ = -1;
    if (!Place(position)) {
        Detach();
        return false;
    }
    return true;
}

// Uses the crowd's own corners once it has a valid target, else the planned corners, and a
// straight line when not moving. Without a path it is 0, so check hasPath before reading 0 as
// arrival.
float NavMeshAgent::remainingDistance() const {
    if (!hasPath_) return 0;
    const Vec3 pos = CrowdPosition();
    if (moving_ && crowd_ && index_ >= 0) {
        const dtCrowdAgent* ag = crowd_->detour()->getAgent(index_);
        if (ag->targetState == DT_CROWDAGENT_TARGET_VALID) {
            if (ag->ncorners == 0) return glm::distance(pos, destination_);
            float d = glm::distance(pos, ToVec(ag->cornerVerts));
            for (int i = 1; i < ag->ncorners; ++i)
                d += glm::distance(ToVec(ag->cornerVerts + 3 * (i - 1)), ToVec(ag->cornerVerts + 3 * i));
            // The crowd looks only a few corners ahead. If the last one is not the end of the
            // path, the rest is counted as a straight line, so the result can fall short of the
            // real route: legs of 3 and 4 plus 5 straight to the destination give 12.
            if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END))
                d += glm::distance(ToVec(ag->cornerVerts + 3 * (ag->ncorners - 1)), destination_);
            return d;
        }
    }
    if (!moving_ || path_.corners.size() < 2) return glm::distance(pos, destination_);
    // Still being planned by the crowd (or held): what is left of the planned route.
    float d = glm::distance(pos, path_.corners[1]);
    // corners[0] is the start and already left behind, so the sum runs from the agent to
    // corners[1] and on from there.
    for (size_t i = 2; i < path_.corners.size(); ++i)
        d += glm::distance(path_.corners[i - 1], path_.corners[i]);
    return d;
}

Vec3 NavMeshAgent::velocity() const {
    if (!crowd_ || index_ < 0) return Vec3(0);
    return ToVec(crowd_->detour()->getAgent(index_)->vel);
}

void NavMeshAgent::BeforeCrowdStep() {
    if (!crowd_ || index_ < 0) return;
    dtCrowd* crowd = crowd_->detour();
    const Vec3 pos = transform().position();
    // Unlike Warp, this keeps the route: the agent is added again where it was put and walks on to
    // the same destination.
    if (glm::distance(pos, lastWritten_) > kWarpTolerance) {
        crowd_->Remove(index_);
        index_ = -1;
        if (!Place(pos)) {
            Detach();
            return;
        }
        if (moving_ && !isStopped) RequestMove();
    }
    // Braking: never faster than lets it stop, at its acceleration, where the route leaves
    // stoppingDistance, so it halts there instead of coasting on toward the target.
    float maxSpeed = speed;
    if (moving_) {
        float left = remainingDistance() - std::max(stoppingDistance, kArriveDistance);
        // Speed from which it can still stop in the distance left, sqrt(2 * a * d). With
        // acceleration 8 and 0.25 left that is 2; at the default speed of 3.5 braking starts about
        // 0.77 before the stopping point. The inner max keeps the root from going negative.
        float brake = std::sqrt(2.0f * std::max(acceleration, 0.0f) * std::max(left, 0.0f));
        // Without the creep speed the limit would fade to zero just short of the goal. The outer
        // min still holds an agent whose own speed is lower.
        maxSpeed = std::min(speed, std::max(brake, kCreepSpeed));
    }
    if (appliedParams_[0] != maxSpeed || appliedParams_[1] != acceleration || appliedParams_[2] != radius ||
        appliedParams_[3] != height) {
        dtCrowdAgentParams p = MakeParams(*this, maxSpeed);
        crowd->updateAgentParameters(index_, &p);
        appliedParams_[0] = maxSpeed;
        appliedParams_[1] = acceleration;
        appliedParams_[2] = radius;
        appliedParams_[3] = height;
    }
    // Acts only when the flag changes. Stopping clears the crowd's target but leaves moving_ set,
    // which is how the release knows there is a route to resume.
    if (isStopped != appliedStopped_) {
        appliedStopped_ = isStopped;
        if (isStopped)
            crowd->resetMoveTarget(index_);
        else if (moving_)
            RequestMove();
    }
}

void NavMeshAgent::AfterCrowdStep(float dt) {
    if (!crowd_ || index_ < 0) return;
    const dtCrowdAgent* ag = crowd_->detour()->getAgent(index_);
    transform().SetPosition(ToVec(ag->npos));
    lastWritten_ = transform().position();
    if (updateRotation && dt > 0) {
        // Height is left out so the agent does not tilt on slopes. Below 0.1 the direction is too
        // unsteady to follow, so the old heading stays. At 120 degrees per second and a dt of 1/60
        // it turns at most 2 degrees.
        Vec3 flat(ag->vel[0], 0, ag->vel[2]);
        if (glm::length(flat) > 0.1f) {
            Quat want = math::LookRotation(flat);
            transform().SetRotation(math::RotateTowards(transform().rotation(), want, angularSpeed * dt));
        }
    }
    // Arrived: within reach, or close and no longer making headway (a partial route that
    // ends against a wall corner is approached ever more slowly and never quite reached).
    const float left = remainingDistance() - std::max(stoppingDistance, kArriveDistance);
    // The creep speed of 0.2 is well above 0.02, so an agent that is merely braking does not count
    // as stalled.
    const bool stalled = left < 0.25f && glm::length(ToVec(ag->vel)) < 0.02f;
    if (moving_ && !isStopped && (left <= 0.01f || stalled)) {
        crowd_->detour()->resetMoveTarget(index_);
        // hasPath_ stays set, so remainingDistance still answers after arrival, now as the
        // straight line to destination_.
        moving_ = false;
        arrived_ = true;
    }
}

}  // namespace engine
