/*
 * Each frame first runs FollowServiceFlag, then holds the driver at the standing point while
 * checkopendoor is set, or at the seat otherwise.
 */
#include "game/characters/InOutSystem.h"

#include "engine/time/Time.h"
#include "game/characters/SeatMotion.h"

namespace roadside {

ENGINE_REGISTER(InOutSystem);

void InOutSystem::Bind(engine::TypeBuilder<InOutSystem>& t) {
    BindDriver(t);
    t.op("outing", &InOutSystem::outing);
}

void InOutSystem::Awake() {
    if (!instance) instance = this;
}

void InOutSystem::Update() {
    FollowServiceFlag();
    const float dt = engine::Time::deltaTime();
    if (checkopendoor) {
        if (CarOuterTransform) SeatMotion::Hold(transform(), *CarOuterTransform, OutsideSpeed, dt);
    } else if (sitPoint) {
        SeatMotion::Hold(transform(), *sitPoint, SeatSpeed, dt);
    }
}

void InOutSystem::outing() {
    // An event that comes while checkothercar is false leaves checkopendoor as it was.
    if (!checkothercar) return;
    checkopendoor = true;
}

}  // namespace roadside
