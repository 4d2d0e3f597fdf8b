#pragma once

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

template <class T>
class TypeBuilder;

// Scene-wide look: ambient light, linear distance fog, the sky and the exposure of the
// picture. With `sky` on, the background is a gradient from the horizon colour up to the
// zenith with the sun's disc where the light comes from, and fog fades into the sky's colour
// in each direction, so far objects melt into the horizon; without it the camera's
// background colour shows and fog is `fogColor`. A scene carries one on any object; the most
// recently enabled one applies, and built-in defaults apply without any.
class RenderSettings final : public Component {
  public:
    Color ambientLight{0.38f, 0.40f, 0.45f, 1.0f};
    bool fog = false;
    Color fogColor{0.62f, 0.70f, 0.78f, 1.0f};
    float fogStart = 40.0f;
    float fogEnd = 300.0f;
    bool sky = false;
    Color skyZenithColor{0.30f, 0.52f, 0.86f, 1.0f};
    Color skyHorizonColor{0.74f, 0.84f, 0.93f, 1.0f};
    Color skyGroundColor{0.55f, 0.58f, 0.55f, 1.0f};
    float exposure = 1.0f;
    float shadowDistance = 45.0f;  // metres of the view the sun's shadows cover

    static void Bind(TypeBuilder<RenderSettings>& t);
    // The settings in use in `world`, or null for the defaults.
    static const RenderSettings* Active(const World& world);
    static const RenderSettings& Defaults();

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
