#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

template <class T>
class TypeBuilder;

// A view into the world. Of the enabled cameras on active objects, the one with the highest
// depth renders (the most recently enabled wins a tie); a disabled camera draws nothing.
// Screen points are pixels from the top-left corner, y down, like interface rects.
class Camera final : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    float depth = 0.0f;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
    // Layers this camera draws, one bit per layer (every layer by default). A first-person
    // camera leaves out the player's own layer, so it never shows the body it sits in.
    int cullingMask = -1;

    bool Draws(int layer) const { return layer < 0 || layer > 31 || (cullingMask & (1 << layer)) != 0; }

    static void Bind(TypeBuilder<Camera>& t);

    // The camera that renders in the current world, or null.
    static Camera* main();
    static Camera* MainIn(const World& world);

    // The player's chosen view angle (a settings choice) replaces fieldOfView on cameras
    // tagged "MainCamera"; 0 leaves every camera as the scene set it.
    static void SetPlayerFieldOfView(float degrees);
    static float PlayerFieldOfView();
    float EffectiveFieldOfView() const;

    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix(float aspect) const;

    // x, y in pixels of a screen of `screenSize` (default: the current screen); z is the
    // distance in front of the camera along its forward, negative behind it.
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world, const Vec2& screenSize) const;
    // 0..1 across the view, y down; z as above.
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    // From the near plane through the pixel.
    Ray ScreenPointToRay(const Vec2& screenPoint) const;
    Ray ScreenPointToRay(const Vec2& screenPoint, const Vec2& screenSize) const;
    Ray ViewportPointToRay(const Vec2& viewportPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    // When each camera was last enabled, for the tie rule.
    uint64_t enabledSerial() const { return enabledSerial_; }

  private:
    uint64_t enabledSerial_ = 0;
};

}  // namespace engine
