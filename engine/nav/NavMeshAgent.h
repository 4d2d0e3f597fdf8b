#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {

class NavCrowd;
class NavMeshSurface;

// Walks its object over the navigation mesh of the world's NavMeshSurface. When enabled it
// is placed on the mesh point nearest its object (a warning names it when there is none
// within the mesh's query extents, and it keeps trying each frame). SetDestination plans the
// route at once (so pathPending is always false and hasPath, remainingDistance and
// pathStatus answer straight away); the agent then accelerates along it, keeps clear of
// other agents, turns toward where it is going (updateRotation) and stops once the route
// left is within stoppingDistance. An unreachable target sends it to the nearest reachable
// point (pathStatus PathPartial). Its transform is written each frame in LateUpdate; moving
// the transform from outside is taken as a Warp. Disabled, it stands still and leaves the
// crowd; its route is kept for when it is enabled again.
class NavMeshAgent final : public Component {
  public:
    float speed = 3.5f;          // metres per second
    float angularSpeed = 120;    // degrees per second
    float acceleration = 8;      // metres per second squared
    float stoppingDistance = 0;  // metres of route left at which it stops
    float radius = 0.5f;
    float height = 2.0f;
    bool updateRotation = true;
    bool isStopped = false;  // holds the agent where it is, keeping its route

    static void Bind(TypeBuilder<NavMeshAgent>& t);
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // False when the agent is not on a mesh or the target has no mesh near it.
    bool SetDestination(const Vec3& target);
    void ResetPath();
    // Moves the agent to the mesh point nearest `position` at once, dropping its route.
    bool Warp(const Vec3& position);

    bool hasPath() const { return hasPath_; }
    bool pathPending() const { return false; }
    float remainingDistance() const;
    Vec3 destination() const { return destination_; }
    NavMeshPathStatus pathStatus() const { return path_.status; }
    // The route as planned by the last SetDestination.
    const NavMeshPath& path() const { return path_; }
    Vec3 velocity() const;
    bool isOnNavMesh() const { return index_ >= 0; }

  private:
    friend class NavCrowd;
    bool Attach();
    void Detach();
    bool Place(const Vec3& position);
    void RequestMove();
    void BeforeCrowdStep();
    void AfterCrowdStep(float dt);
    Vec3 CrowdPosition() const;

    Ref<NavMeshSurface> surface_;
    std::shared_ptr<NavCrowd> crowd_;
    int index_ = -1;
    Vec3 lastWritten_{0};
    bool warnedOffMesh_ = false;

    NavMeshPath path_;
    Vec3 destination_{0};
    bool hasPath_ = false;
    bool moving_ = false;  // heading for the destination (not arrived, not stopped)
    bool arrived_ = false;
    bool appliedStopped_ = false;
    float appliedParams_[4] = {-1, -1, -1, -1};  // top speed (braking included), acceleration, radius, height
};

}  // namespace engine
