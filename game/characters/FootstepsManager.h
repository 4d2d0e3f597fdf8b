#pragma once

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/RoutineHandle.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace roadside {

// A trail of footprints on the ground that steps toward where to walk: the prints go in
// groups (left and right foot), and each interval one print of every group is lit.
class FootstepsManager : public engine::Component {
  public:
    engine::Color selectionColor{1, 0, 0, 1};
    engine::Color defaultColor{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
    // All sprites under the root (its own included) unless set in the scene.
    std::vector<engine::Ref<engine::SpriteRenderer>> footSteps;
    float changeMaterialColorTime = 1;  // seconds of game time
    int numberOfStepsInAChunk = 2;
    int currentStepIndex = 0;

    static void Bind(engine::TypeBuilder<FootstepsManager>& t);

    void OnEnable() override;
    void OnDisable() override;

  private:
    engine::Routine Stepping();
    void Colour();

    engine::RoutineHandle stepping_;
};

}  // namespace roadside
