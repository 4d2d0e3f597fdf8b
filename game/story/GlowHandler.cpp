#include "game/story/GlowHandler.h"

#include "engine/render/MeshRenderer.h"

namespace roadside {

ENGINE_REGISTER(GlowHandler);

void GlowHandler::Bind(engine::TypeBuilder<GlowHandler>&) {}

void GlowHandler::OnEnable() {
    // Deactivation stops the blinking; each activation starts it again from the shown half.
    StopAllRoutines();
    StartRoutine(Blink());
}

engine::Routine GlowHandler::Blink() {
    for (;;) {
        co_await engine::WaitForSeconds(0.5f);
        if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(false);
        co_await engine::WaitForSeconds(0.5f);
        if (auto* mesh = GetComponent<engine::MeshRenderer>()) mesh->SetEnabled(true);
    }
}

}  // namespace roadside
