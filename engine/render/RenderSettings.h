#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// Scene-wide look: ambient light and linear distance fog. A scene carries one on any
// object; the most recently enabled one applies, and built-in defaults apply without any.
class RenderSettings final : public Component {
public:
    Color ambientLight{0.38f, 0.40f, 0.45f, 1.0f};
    bool fog = false;
    Color fogColor{0.62f, 0.70f, 0.78f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 300.0f;

    static void Bind(TypeBuilder<RenderSettings>& t);
    // The settings in use in `world`, or null for the defaults.
    static const RenderSettings* Active(const World& world);
    static const RenderSettings& Defaults();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
