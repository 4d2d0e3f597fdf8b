#include "game/characters/PlayerInOut.h"

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/business/PlayerAgentHandler.h"
#include "game/characters/SeatMotion.h"

namespace roadside {

ENGINE_REGISTER(PlayerInOut);

void PlayerInOut::Bind(engine::TypeBuilder<PlayerInOut>& t) {
    t.field("Door", &PlayerInOut::Door).required();
    BindDriver(t);
    t.field("dooropen", &PlayerInOut::dooropen);
    t.field("Car", &PlayerInOut::Car).required();
    t.op("outing", &PlayerInOut::outing);
    t.op("Go", &PlayerInOut::Go);
}

void PlayerInOut::Awake() {
    instance = this;
}

void PlayerInOut::Update() {
    FollowServiceFlag();
    // Outside, the glide or the walking logic moves the character.
    if (checkopendoor) return;

    if (sitPoint) SeatMotion::Hold(transform(), *sitPoint, SeatSpeed, engine::Time::deltaTime());
    // Seated, the character rides with the car and must not be simulated on its own.
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    // Renewed every seated frame; Go acts only once the customer is back and done.
    Invoke("Go", GoDelay);
}

void PlayerInOut::outing() {
    // A late event, after the customer has been called back, must not end seat mode.
    if (!checkothercar) return;
    checkopendoor = true;
    // The release calls renewed while seated belong to the old stay: one coming due while the
    // customer is still walking back would send the car off without its driver.
    CancelInvoke("Go");
    if (!CarOuterTransform) {
        HandOverToWalking();
        return;
    }
    // The goal is read once, here, so a standing point that moves during the half second is not
    // followed.
    engine::tween::Move(transform(), CarOuterTransform->position(), GlideSeconds)
        .OnComplete([self = engine::Ref<PlayerInOut>(this)] {
            if (self) self->HandOverToWalking();
        })
        .SetLink(*this);
}

void PlayerInOut::HandOverToWalking() {
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->isTrigger = false;
    if (!GetComponent<engine::Rigidbody>()) gameObject().AddComponent<engine::Rigidbody>();
    SetEnabled(false);
    if (PlayerAgentHandler* walker = Walker()) walker->SetEnabled(true);
}

void PlayerInOut::Go() {
    PlayerAgentHandler* walker = Walker();
    if (!walker || !walker->timeup) return;
    if (Car)
        if (auto* carBody = Car->GetComponent<engine::Rigidbody>()) carBody->isKinematic = false;
    walker->timeup = false;
    if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->isTrigger = true;
    if (auto* body = GetComponent<engine::Rigidbody>()) engine::Destroy(body);
    SetEnabled(true);
    walker->SetEnabled(false);
}

PlayerAgentHandler* PlayerInOut::Walker() const {
    return GetComponent<PlayerAgentHandler>();
}

}  // namespace roadside
