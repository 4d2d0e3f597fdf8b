#include "game/story/SpringHandler.h"

#include "engine/core/Transform.h"
#include "engine/platform/Log.h"

namespace roadside {

ENGINE_REGISTER(SpringHandler);

void SpringHandler::Bind(engine::TypeBuilder<SpringHandler>& t) {
    t.field("movingDirection", &SpringHandler::movingDirection);
    t.field("maxScale", &SpringHandler::maxScale);
    t.field("minScale", &SpringHandler::minScale);
    t.field("gapTime", &SpringHandler::gapTime);
    t.field("status", &SpringHandler::status);
}

void SpringHandler::OnEnable() {
    StopAllRoutines();
    StartRoutine(Snapping());
}

engine::Routine SpringHandler::Snapping() {
    co_await engine::WaitForSeconds(1);
    for (;;) {
        Snap();
        co_await engine::WaitForSeconds(gapTime);
    }
}

void SpringHandler::Snap() {
    engine::Log::Info("in check");
    bool taken = status;
    status = !status;
    movingDirection.z = taken ? maxScale : minScale;
    transform().SetLocalScale(movingDirection);
}

}  // namespace roadside
