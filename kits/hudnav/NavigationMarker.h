#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeBuilder.h"

namespace kits {

// An on-screen marker for the scene object it sits on. Enabling the component points the
// player at the object: the navigation HUD shows an icon over it with the distance, an arrow
// at the screen edge while it is out of view, and a blip on the mini-map. Disabling it (or
// deactivating the object) takes all of that away.
class NavigationMarker : public engine::Component {
  public:
    // Look of the indicator: a sprite under assets/textures (empty: a plain square) and colour.
    std::string icon;
    engine::Color color{1.0f, 0.78f, 0.1f, 1.0f};
    // Written before the distance ("Pump 12m"); may be empty.
    std::string label;
    bool showDistance = true;
    // An arrow at the screen edge while the object is behind the player or out of view.
    bool showOffScreen = true;
    bool showOnMiniMap = true;
    // Point tracked, relative to the object's position in world units (above a car's roof...).
    engine::Vec3 offset{0, 0, 0};
    // The indicator hides once the player is this close (0: never hides).
    float hideWithin = 0;

    // Where the HUD placed the marker in the last frame (read-only for everyone else).
    // Shown on screen at all: enabled, on an active object and not within `hideWithin`.
    bool visible = false;
    // In front of the camera and inside the screen; otherwise clamped to the edge.
    bool onScreen = false;
    // Pixels, y down from the top-left.
    engine::Vec2 screenPosition{0, 0};
    // Direction of the edge arrow in degrees: 0 points right, 90 up (screen space).
    float arrowAngle = 0;
    // World units from the player (or the camera) to the tracked point.
    float distance = 0;

    static void Bind(engine::TypeBuilder<NavigationMarker>& t);

    void OnEnable() override;
    void OnDisable() override;

    engine::Vec3 TrackedPoint() const;
    // "12m": the distance truncated to whole units, after the label when there is one.
    std::string Caption() const;

    // Every enabled marker on an active object, in the order they were enabled.
    static const std::vector<NavigationMarker*>& Active();
};

}  // namespace kits
