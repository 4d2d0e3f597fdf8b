#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// The scene's sun: a directional light shining along its object's forward (-Z). The first
// enabled one lights the scene; without any, a soft default light from above is used.
class Light final : public Component {
  public:
    Color color = Color::White();
    float intensity = 1.0f;
    // Soft shadows from a shadow map following the camera; the strength darkens them (0..1).
    bool shadows = true;
    float shadowStrength = 0.85f;

    static void Bind(TypeBuilder<Light>& t);
    // The light in use in `world`, or null.
    static Light* Active(const World& world);

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
