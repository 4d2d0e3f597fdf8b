/*
 * Picks the camera that renders and converts between world points, screen pixels and rays.
 * OnEnable and OnDisable keep the shared enabled list current, and MainIn chooses from it by depth
 * and then by serial. The conversions all build on ViewMatrix and ProjectionMatrix, so a point and
 * the ray back through its pixel agree when given the same size. The player's view angle is shared
 * by all worlds and enters through EffectiveFieldOfView.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Transform.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"
#include "engine/render/EnabledList.h"
#include "engine/ui/Screen.h"

namespace engine {

namespace {
// Starts at 1, so a serial of 0 marks a camera that has never been enabled.
uint64_t nextEnabledSerial = 1;
float playerFieldOfView = 0;

Vec2 CurrentScreenSize() {
    return Vec2(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}
}  // namespace

void Camera::Bind(TypeBuilder<Camera>& t) {
    t.field("fieldOfView", &Camera::fieldOfView);
    t.field("nearClipPlane", &Camera::nearClipPlane);
    t.field("farClipPlane", &Camera::farClipPlane);
    t.field("depth", &Camera::depth);
    t.field("backgroundColor", &Camera::backgroundColor);
    t.field("cullingMask", &Camera::cullingMask);
}
ENGINE_REGISTER(Camera);

Camera* Camera::main() {
    return World::HasCurrent() ? MainIn(World::Current()) : nullptr;
}

Camera* Camera::MainIn(const World& world) {
    Camera* best = nullptr;
    for (Camera* c : EnabledList<Camera>::All()) {
        // The enabled list spans every world in the process, so cameras of other worlds are
        // skipped.
        if (&c->world() != &world) continue;
        if (!best || c->depth > best->depth ||
            (c->depth == best->depth && c->enabledSerial_ > best->enabledSerial_))
            best = c;
    }
    return best;
}

void Camera::OnEnable() {
    // A fresh serial on each enable means that switching a camera off and on makes it win ties at
    // equal depth.
    enabledSerial_ = nextEnabledSerial++;
    EnabledList<Camera>::Add(this);
}
void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

void Camera::SetPlayerFieldOfView(float degrees) {
    // Negative values and NaN both fail the test and become 0, the "no override" value.
    playerFieldOfView = degrees > 0 ? degrees : 0;
}
float Camera::PlayerFieldOfView() {
    return playerFieldOfView;
}

float Camera::EffectiveFieldOfView() const {
    return playerFieldOfView > 0 && gameObject().CompareTag("MainCamera") ? playerFieldOfView : fieldOfView;
}

Mat4 Camera::ViewMatrix() const {
    // Scale never distorts the view: only the position and rotation count.
    const Transform& t = transform();
    return glm::inverse(glm::translate(Mat4(1), t.position()) * glm::mat4_cast(t.rotation()));
}

Mat4 Camera::ProjectionMatrix(float aspect) const {
    // These limits keep the matrix invertible whatever the scene sets: near 0.3 with far 0.1 gives
    // a far plane of 0.3003, never one at or before the near plane.
    float nearPlane = std::max(nearClipPlane, 1e-4f);
    float farPlane = std::max(farClipPlane, nearPlane * 1.001f);
    float fov = std::clamp(EffectiveFieldOfView(), 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect > 0 ? aspect : 1.0f, nearPlane, farPlane);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p) const {
    return WorldToScreenPoint(p, CurrentScreenSize());
}

Vec3 Camera::WorldToScreenPoint(const Vec3& p, const Vec2& size) const {
    const Vec4 view = ViewMatrix() * Vec4(p, 1);
    const Vec4 clip = ProjectionMatrix(size.x / std::max(size.y, 1.0f)) * view;
    // w is 0 for a point level with the camera, and the tiny substitute avoids dividing by it.
    // Points behind keep a negative w, which mirrors x and y, so callers must check z.
    const float w = std::abs(clip.w) > 1e-12f ? clip.w : 1e-12f;
    const Vec2 ndc(clip.x / w, clip.y / w);
    // On an 800 x 600 screen, ndc (0.5, 0.5) becomes pixel (600, 150); y flips because ndc points
    // up. View space looks down -z, hence the negated z.
    return Vec3((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y, -view.z);
}

Vec3 Camera::WorldToViewportPoint(const Vec3& p) const {
    const Vec2 size = CurrentScreenSize();
    Vec3 s = WorldToScreenPoint(p, size);
    return Vec3(s.x / std::max(size.x, 1.0f), s.y / std::max(size.y, 1.0f), s.z);
}

Ray Camera::ScreenPointToRay(const Vec2& p) const {
    return ScreenPointToRay(p, CurrentScreenSize());
}

Ray Camera::ScreenPointToRay(const Vec2& p, const Vec2& size) const {
    const Vec2 safe(std::max(size.x, 1.0f), std::max(size.y, 1.0f));
    // Reverses the mapping in WorldToScreenPoint: pixel (600, 150) of 800 x 600 gives (0.5, 0.5)
    // again.
    const Vec2 ndc(p.x / safe.x * 2.0f - 1.0f, 1.0f - p.y / safe.y * 2.0f);
    const Mat4 inv = glm::inverse(ProjectionMatrix(safe.x / safe.y) * ViewMatrix());
    Vec4 nearPoint = inv * Vec4(ndc, -1, 1);
    Vec4 farPoint = inv * Vec4(ndc, 1, 1);
    // Dividing by w undoes the perspective; without it the two points could not be subtracted to
    // get a direction.
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    Ray r;
    r.origin = Vec3(nearPoint);
    r.direction = glm::normalize(Vec3(farPoint) - Vec3(nearPoint));
    return r;
}

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    // Read once so that scaling and unprojecting use the same size: (0.5, 0.5) on 800 x 600
    // becomes pixel (400, 300), the view's centre.
    const Vec2 size = CurrentScreenSize();
    return ScreenPointToRay(Vec2(v.x * size.x, v.y * size.y), size);
}

}  // namespace engine
