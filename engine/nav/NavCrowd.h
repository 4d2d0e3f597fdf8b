#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Math.h"

class dtCrowd;
struct dtCrowdAgentParams;

namespace engine {

class NavMesh;
class NavMeshAgent;

// The agents walking on one navigation mesh, steered together (path following, local
// avoidance, separation) by Detour's crowd. Stepped once a frame by the first of its agents
// to reach LateUpdate, so every Update of the frame (new destinations, moved transforms) is
// seen by the step and every agent is placed from it.
class NavCrowd {
  public:
    static constexpr int kDefaultCapacity = 256;
    static constexpr float kMaxAgentRadius = 2.0f;

    explicit NavCrowd(std::shared_ptr<NavMesh> mesh, int capacity = kDefaultCapacity);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    bool valid() const { return crowd_ != nullptr; }
    NavMesh& mesh() const { return *mesh_; }
    dtCrowd* detour() const { return crowd_; }

    // The crowd slot of a new member at `position` (on the mesh); -1 when the crowd is full.
    int Add(NavMeshAgent* agent, const Vec3& position, const dtCrowdAgentParams& params);
    void Remove(int index);
    bool Contains(const NavMeshAgent* agent, int index) const;
    int memberCount() const;

    // Runs the frame's step unless frame `frame` was stepped already.
    void Step(int64_t frame, float dt);

  private:
    std::shared_ptr<NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavMeshAgent*> members_;  // by crowd slot
    int64_t lastFrame_ = -1;
};

}  // namespace engine
