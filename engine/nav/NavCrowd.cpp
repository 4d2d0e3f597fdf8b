/*
 * Keeps a table of agents by crowd slot beside a Detour crowd and advances both together. When
 * Detour cannot be set up, crowd_ stays null and Add, Remove and Step do nothing. Step accepts a
 * frame number once: it calls BeforeCrowdStep on the members, updates the crowd, then calls
 * AfterCrowdStep on those still attached to this crowd.
 */
#include "engine/nav/NavCrowd.h"

#include <DetourCrowd.h>

#include <algorithm>
#include <cstring>

#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

NavCrowd::NavCrowd(std::shared_ptr<NavMesh> mesh, int capacity) : mesh_(std::move(mesh)) {
    crowd_ = dtAllocCrowd();
    if (!crowd_ || !crowd_->init(capacity, kMaxAgentRadius, mesh_->detourMesh())) {
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        return;
    }
    // Cheap avoidance sampling: dozens of walkers on a forecourt, not a stadium crowd.
    dtObstacleAvoidanceParams p;
    std::memcpy(&p, crowd_->getObstacleAvoidanceParams(0), sizeof(p));
    p.velBias = 0.5f;
    p.adaptiveDivs = 5;
    p.adaptiveRings = 2;
    p.adaptiveDepth = 1;
    crowd_->setObstacleAvoidanceParams(0, &p);
    members_.assign(capacity, nullptr);
}

NavCrowd::~NavCrowd() {
    dtFreeCrowd(crowd_);
}

int NavCrowd::Add(NavMeshAgent* agent, const Vec3& position, const dtCrowdAgentParams& params) {
    if (!crowd_) return -1;
    int idx = crowd_->addAgent(&position.x, &params);
    if (idx < 0 || idx >= static_cast<int>(members_.size())) return -1;
    members_[idx] = agent;
    return idx;
}

void NavCrowd::Remove(int index) {
    if (!crowd_ || index < 0 || index >= static_cast<int>(members_.size())) return;
    crowd_->removeAgent(index);
    members_[index] = nullptr;
}

bool NavCrowd::Contains(const NavMeshAgent* agent, int index) const {
    return index >= 0 && index < static_cast<int>(members_.size()) && members_[index] == agent;
}

int NavCrowd::memberCount() const {
    return static_cast<int>(
        std::count_if(members_.begin(), members_.end(), [](NavMeshAgent* a) { return a; }));
}

void NavCrowd::Step(int64_t frame, float dt) {
    if (!crowd_ || frame == lastFrame_) return;
    lastFrame_ = frame;
    // The loops run over a copy, so a callback that adds or removes members cannot invalidate the
    // iteration.
    std::vector<NavMeshAgent*> agents;
    for (NavMeshAgent* a : members_)
        if (a) agents.push_back(a);
    for (NavMeshAgent* a : agents) a->BeforeCrowdStep();
    // With dt at zero the crowd does not advance, yet the callbacks on both sides still run.
    if (dt > 0) crowd_->update(dt, nullptr);
    // An agent that left this crowd since the copy was taken is skipped here.
    for (NavMeshAgent* a : agents)
        if (a->crowd_.get() == this) a->AfterCrowdStep(dt);
}

}  // namespace engine
