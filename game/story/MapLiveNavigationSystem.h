#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"
#include "engine/nav/NavMeshPath.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine

namespace roadside {

// The guidance line: while its object is active, an animated line along the navigation
// route from the player to the current destination (the active object tagged
// `destinationPointTag`), recomputed every second. When the last destination has gone it
// stores that help is off and has the game manager switch it off.
class MapLiveNavigationSystem : public engine::Component {
  public:
    std::string destinationPointTag;
    float YPos = -16.3f;
    // The line's texture is a sheet of `columns` x `rows` frames played at `framesPerSecond`.
    int columns = 8;
    int rows = 4;
    float framesPerSecond = 5;
    engine::Ref<engine::Transform> target;
    engine::NavMeshPath path;
    float elapsed = 1;
    int index = 0;
    std::vector<engine::Vec3> corners;
    engine::Ref<engine::LineRenderer> lr;
    engine::Ref<engine::Transform> player;

    static void Bind(engine::TypeBuilder<MapLiveNavigationSystem>& t);

    void OnEnable() override;
    void Start() override;
    void Update() override;

    void setTarget(engine::GameObject* targetTransform);

    // The route's corners as the line draws them: every corner but the last lifted to just
    // above the player's feet, the first also drawn half a unit toward -z.
    static std::vector<engine::Vec3> LineCorners(std::vector<engine::Vec3> routeCorners, float playerHeight);

  private:
    engine::Routine AnimateTexture();
    engine::GameObject* FindDestination() const;
    void Recompute();
    void SwitchOff();

    engine::RoutineHandle animation_;
};

}  // namespace roadside
