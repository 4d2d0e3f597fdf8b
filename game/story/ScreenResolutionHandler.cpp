#include "game/story/ScreenResolutionHandler.h"

#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Screen.h"

namespace roadside {

ENGINE_REGISTER(ScreenResolutionHandler);

void ScreenResolutionHandler::Bind(engine::TypeBuilder<ScreenResolutionHandler>&) {}

float ScreenResolutionHandler::MatchFor(int width, int height) {
    const float ratio = static_cast<float>(width) / static_cast<float>(height > 0 ? height : 1);
    if (ratio > 2.0f) return 1.0f;
    if (ratio > 1.7f) return 0.8f;
    return -1.0f;
}

void ScreenResolutionHandler::Start() {
    const float match = MatchFor(engine::Screen::width(), engine::Screen::height());
    if (match < 0) return;
    for (engine::CanvasScaler* scaler : world().FindObjectsOfType<engine::CanvasScaler>(true))
        scaler->matchWidthOrHeight = match;
}

}  // namespace roadside
