/*
 * Handles the two answers of the rating dialog: one resets the stored count and opens the store
 * page, the other destroys the dialog's object.
 */
#include "game/shell/RateDialogButtonHandler.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/store/Store.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/LinkNotice.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(RateDialogButtonHandler);

void RateDialogButtonHandler::Bind(engine::TypeBuilder<RateDialogButtonHandler>& t) {
    t.op("rateUsButtonClicked", &RateDialogButtonHandler::rateUsButtonClicked);
    t.op("notNowButtonClicked", &RateDialogButtonHandler::notNowButtonClicked);
}

void RateDialogButtonHandler::rateUsButtonClicked() {
    SoundManager::Click();
    // The dialog opens at 2, so from -2 it takes four completed levels: -1, 0, 1, 2. A failed
    // level in between lengthens the way.
    world().store().SetInt(PrefsConstants::RATE_US_DIALOG_COUNT, -2);
    LinkNotice::Open(BuildSettings::StorePageOfThisApp());
}

void RateDialogButtonHandler::notNowButtonClicked() {
    SoundManager::Click();
    engine::Destroy(&gameObject());
}

}  // namespace roadside
