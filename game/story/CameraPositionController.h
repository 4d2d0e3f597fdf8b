#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/story/CameraTransformsWithType.h"

namespace roadside {

class CameraLookAtTarget;

// The cut-scene camera: story steps put it at one of its poses, which switches the main
// camera off, until `turnOffCamera` gives the view back.
class CameraPositionController : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<CameraPositionController> Instance;

    // Carries a CameraLookAtTarget.
    engine::Ref<engine::GameObject> objectiveCam;
    std::vector<CameraTransformsWithType> transformsWithTypes;
    engine::Ref<CameraLookAtTarget> lookAtTarget;

    static void Bind(engine::TypeBuilder<CameraPositionController>& t);

    void Awake() override;
    void OnEnable() override;

    void setCameraPosition(int index);
    void setTarget(engine::GameObject* target);
    void setLookAtTargetCam(engine::GameObject* watchTransform);
    void turnOffCamera();

  private:
    void FetchLookAt();
};

}  // namespace roadside
