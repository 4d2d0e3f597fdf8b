/*
 * Logs a line and switches `img` on for as long as a "CAR" collider stays in the trigger; leaving
 * the volume does not switch it off here.
 */
#include "game/business/ENDPOINT.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"

namespace roadside {

ENGINE_REGISTER(ENDPOINT);

void ENDPOINT::Bind(engine::TypeBuilder<ENDPOINT>& t) {
    t.field("img", &ENDPOINT::img).required();
}

void ENDPOINT::OnTriggerStay(engine::Collider& other) {
    if (!other.gameObject().CompareTag("CAR")) return;
    engine::Log::Info("levelComplete");
    if (img) img->SetActive(true);
}

}  // namespace roadside
