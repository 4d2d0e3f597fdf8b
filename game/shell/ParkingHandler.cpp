/*
 * Fills an image step by step while a matching collider stays in the trigger volume, then fires
 * the completion events. OnEnable checks and prepares the image, and the trigger callbacks ignore
 * everything until that has succeeded. Entry shows the image, staying fills it, and leaving hides
 * it.
 */
#include "game/shell/ParkingHandler.h"

#include "engine/physics/Collider.h"
#include "engine/platform/Log.h"
#include "engine/ui/Image.h"

namespace roadside {

ENGINE_REGISTER(ParkingHandler);

void ParkingHandler::Bind(engine::TypeBuilder<ParkingHandler>& t) {
    t.field("comparingTag", &ParkingHandler::comparingTag);
    t.field("fillingSpeed", &ParkingHandler::fillingSpeed);
    t.field("parkingImage", &ParkingHandler::parkingImage);
    t.field("imageBackToStartWhenExit", &ParkingHandler::imageBackToStartWhenExit);
    t.field("ParkingCompleteEvent", &ParkingHandler::ParkingCompleteEvent);
}

void ParkingHandler::OnEnable() {
    // The checks run once, even when they fail: a spot without a usable image stays inactive after
    // later enablings.
    if (checked_) return;
    checked_ = true;
    engine::Image* image = parkingImage.get();
    if (!image) {
        engine::Log::Error("No Image passed in parking handler");
        return;
    }
    if (image->sprite.empty()) {
        engine::Log::Error("Image Missing in parking image");
        return;
    }
    image->type = engine::Image::Type::Filled;
    image->SetFillAmount(0);
    ready_ = true;
}

bool ParkingHandler::Accepts(const engine::Collider& other) const {
    // ready_ guards the callbacks below, which use parkingImage without a null check.
    return ready_ && other.gameObject().tag == comparingTag;
}

void ParkingHandler::OnTriggerEnter(engine::Collider& other) {
    if (!Accepts(other) || isFillingComplete) return;
    // Only the first entry clears the fill. Later entries go on from the amount left, unless
    // imageBackToStartWhenExit cleared it on leaving.
    if (!isTrigger) {
        isTrigger = true;
        parkingImage->SetFillAmount(0);
    }
    engine::Log::Info("trigger enter" + other.gameObject().name);
    parkingImage->SetEnabled(true);
}

void ParkingHandler::OnTriggerStay(engine::Collider& other) {
    if (!Accepts(other) || isFillingComplete) return;
    // At the default 0.004 a full image takes about 250 accepted calls (1 / 0.004).
    parkingImage->SetFillAmount(parkingImage->fillAmount + fillingSpeed);
    if (parkingImage->fillAmount >= 1) {
        // Set before the events run, so complete() is already true for their listeners and further
        // calls cannot fire them again.
        isFillingComplete = true;
        parkingImage->SetEnabled(false);
        ParkingCompleteEvent.Invoke();
    }
}

void ParkingHandler::OnTriggerExit(engine::Collider& other) {
    if (!Accepts(other)) return;
    parkingImage->SetEnabled(false);
    if (imageBackToStartWhenExit) parkingImage->SetFillAmount(0);
}

}  // namespace roadside
