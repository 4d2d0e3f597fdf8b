/*
 * Moves a separate objective camera between listed poses and swaps it with the game manager's main
 * camera. Each pose may also aim the camera through its CameraLookAtTarget component, which the
 * public calls look up when it is not set yet. setCameraPosition takes over the view and
 * turnOffCamera returns it.
 */
#include "game/story/CameraPositionController.h"

#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/gameplay/GameManager.h"
#include "game/story/CameraLookAtTarget.h"

namespace roadside {

ENGINE_REGISTER(CameraPositionController);

namespace {
// Does nothing when there is no game manager or it has no main camera.
void ShowMainCamera(bool on) {
    if (GameManager::Instance && GameManager::Instance->mainCamera)
        GameManager::Instance->mainCamera->SetActive(on);
}
}  // namespace

void CameraPositionController::Bind(engine::TypeBuilder<CameraPositionController>& t) {
    t.field("objectiveCam", &CameraPositionController::objectiveCam);
    t.field("transformsWithTypes", &CameraPositionController::transformsWithTypes);
    t.field("lookAtTarget", &CameraPositionController::lookAtTarget);
    t.op("setCameraPosition", &CameraPositionController::setCameraPosition);
    t.op("setTarget", &CameraPositionController::setTarget);
    t.op("setLookAtTargetCam", &CameraPositionController::setLookAtTargetCam);
    t.op("turnOffCamera", &CameraPositionController::turnOffCamera);
}

void CameraPositionController::Awake() {
    Instance = this;
}

void CameraPositionController::OnEnable() {
    FetchLookAt();
}

void CameraPositionController::FetchLookAt() {
    // A reference that is already set is kept; the lookup only fills an empty one.
    if (!lookAtTarget && objectiveCam) lookAtTarget = objectiveCam->GetComponent<CameraLookAtTarget>();
}

void CameraPositionController::setCameraPosition(int index) {
    if (index < 0 || index >= static_cast<int>(transformsWithTypes.size())) {
        engine::Log::Error(gameObject().Path() + ": CameraPositionController has no pose " +
                           std::to_string(index));
        return;
    }
    FetchLookAt();
    const CameraTransformsWithType& pose = transformsWithTypes[static_cast<size_t>(index)];
    ShowMainCamera(false);
    if (!objectiveCam) return;
    // A pose without a transform leaves the camera where it stands, while its look-at setting
    // still applies.
    if (pose.camTransform)
        objectiveCam->transform().SetPositionAndRotation(pose.camTransform->position(),
                                                         pose.camTransform->rotation());
    if (CameraLookAtTarget* look = lookAtTarget.get()) {
        // A pose that does not look at anything only disables the component, so the earlier target
        // stays stored.
        if (pose.isLookAtTarget) look->target = pose.target;
        look->SetEnabled(pose.isLookAtTarget);
    }
    // Switched on last, once the camera has been placed and its look-at set.
    objectiveCam->SetActive(true);
}

// Changes only what is looked at: it neither enables the look-at component nor shows the camera,
// and null clears the target.
void CameraPositionController::setTarget(engine::GameObject* target) {
    FetchLookAt();
    if (CameraLookAtTarget* look = lookAtTarget.get()) look->target = target ? &target->transform() : nullptr;
}

void CameraPositionController::setLookAtTargetCam(engine::GameObject* watch) {
    FetchLookAt();
    // Copies the pose once; the camera does not follow the watched object afterwards.
    if (objectiveCam && watch)
        objectiveCam->transform().SetPositionAndRotation(watch->transform().position(),
                                                         watch->transform().rotation());
    if (CameraLookAtTarget* look = lookAtTarget.get()) look->SetEnabled(true);
}

void CameraPositionController::turnOffCamera() {
    if (objectiveCam) objectiveCam->SetActive(false);
    ShowMainCamera(true);
}

}  // namespace roadside
