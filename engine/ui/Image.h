#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Texture;

// A rectangle of colour, optionally textured with a sprite, optionally partly filled (gauges,
// progress bars, radial timers). The rectangle stays the pointer target whatever the fill.
class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // fillOrigin values: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial360 0 bottom, 1 right, 2 top, 3 left.
    enum OriginHorizontal { Left = 0, Right = 1 };
    enum OriginVertical { Bottom = 0, Top = 1 };
    enum Origin360 { Origin360Bottom = 0, Origin360Right = 1, Origin360Top = 2, Origin360Left = 3 };

    std::string sprite;        // texture path under assets/textures; empty draws plain colour
    Type type = Type::Simple;  // "imageType" in scene files, where "type" names the component
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  // 0..1; tweens write it directly, readers use fill()
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Vec4 border{0, 0, 0, 0};  // Sliced: left, bottom, right, top border of the sprite, in pixels
    // An image made at run time (a downloaded icon); drawn instead of `sprite` when set.
    std::shared_ptr<Texture> texture;

    static void Bind(TypeBuilder<Image>& t);

    // fillAmount clamped to 0..1 (1 for a type other than Filled).
    float fill() const;
    void SetFillAmount(float f);
};

}  // namespace engine
