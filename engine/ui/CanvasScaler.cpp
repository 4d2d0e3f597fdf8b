/*
 * Turns a screen size into pixels per canvas unit, either as a fixed factor or by comparing the
 * screen with the reference size.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/TypeBuilder.h"
#include "engine/ui/Screen.h"

namespace engine {

ENGINE_ENUM_NAMES(CanvasScaler::ScaleMode, {"ConstantPixelSize", CanvasScaler::ScaleMode::ConstantPixelSize},
                  {"ScaleWithScreenSize", CanvasScaler::ScaleMode::ScaleWithScreenSize});

void CanvasScaler::Bind(TypeBuilder<CanvasScaler>& t) {
    t.field("uiScaleMode", &CanvasScaler::uiScaleMode);
    t.field("referenceResolution", &CanvasScaler::referenceResolution);
    t.field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    t.field("scaleFactor", &CanvasScaler::scaleFactor);
}
ENGINE_REGISTER(CanvasScaler);

float CanvasScaler::ScaleFactorFor(int screenWidth, int screenHeight) const {
    if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    // A broken reference size in a scene must not turn the whole interface into NaNs.
    if (!(referenceResolution.x > 0) || !(referenceResolution.y > 0) || screenWidth <= 0 || screenHeight <= 0)
        return 1;
    // A match outside 0..1 would push the result beyond both the width and the height ratio.
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logW = std::log(static_cast<float>(screenWidth) / referenceResolution.x);
    const float logH = std::log(static_cast<float>(screenHeight) / referenceResolution.y);
    // With a 1280x720 reference on a 2560x720 screen the ratios are 2 and 1: match 0 gives 2,
    // match 1 gives 1, and 0.5 gives about 1.41, their geometric mean.
    return std::exp(logW + (logH - logW) * match);
}

float CanvasScaler::ScaleFactor() const {
    return ScaleFactorFor(Screen::width(), Screen::height());
}

}  // namespace engine
