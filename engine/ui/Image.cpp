/*
 * Binds the image's scene fields and enum names, and turns the raw fill amount into one fit to
 * draw with.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/TypeBuilder.h"

namespace engine {

ENGINE_ENUM_NAMES(Image::Type, {"Simple", Image::Type::Simple}, {"Sliced", Image::Type::Sliced},
                  {"Filled", Image::Type::Filled});
ENGINE_ENUM_NAMES(Image::FillMethod, {"Horizontal", Image::FillMethod::Horizontal},
                  {"Vertical", Image::FillMethod::Vertical}, {"Radial360", Image::FillMethod::Radial360});

void Image::Bind(TypeBuilder<Image>& t) {
    t.base<Graphic>();
    t.field("sprite", &Image::sprite);
    // Not "type": that key names the component itself in scene files.
    t.field("imageType", &Image::type);
    t.field("fillMethod", &Image::fillMethod);
    t.field("fillAmount", &Image::fillAmount);
    t.field("fillOrigin", &Image::fillOrigin);
    t.field("fillClockwise", &Image::fillClockwise);
    t.field("preserveAspect", &Image::preserveAspect);
    t.field("border", &Image::border);
}
ENGINE_REGISTER(Image);

float Image::fill() const {
    if (type != Type::Filled) return 1;
    if (std::isnan(fillAmount)) return 0;
    return math::Clamp01(fillAmount);
}

// Clamps before storing, whatever the type; fill() still returns 1 unless the type is Filled.
void Image::SetFillAmount(float f) {
    fillAmount = std::isnan(f) ? 0 : math::Clamp01(f);
}

}  // namespace engine
