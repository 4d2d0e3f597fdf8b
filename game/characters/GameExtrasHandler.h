#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// The scene's shared tuning for characters that walk to a target (ThirdPersonPathFollow).
class GameExtrasHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<GameExtrasHandler> Instance;

    static constexpr float DefaultRotatingSpeed = 1.0f;
    static constexpr float DefaultCatchingDistance = 2.0f;
    static constexpr float DefaultWalkAnimationSpeed = 0.5f;
    static constexpr float DefaultNavmeshSpeed = 1.0f;

    // Turning rate toward the target, radians per second.
    float rotatingSpeed = DefaultRotatingSpeed;
    // A follower this close to its target has arrived.
    float catchingDistance = DefaultCatchingDistance;
    // Half the "Forward" value while walking.
    float walkAnimationSpeed = DefaultWalkAnimationSpeed;
    // Half the walking speed over the navigation mesh, units per second.
    float navmeshSpeed = DefaultNavmeshSpeed;

    static void Bind(engine::TypeBuilder<GameExtrasHandler>& t);

    void Awake() override;
};

}  // namespace roadside
