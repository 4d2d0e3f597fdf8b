/*
 * Keeps a stored score of completed against failed levels and opens the rating dialog when it is
 * high enough. The score lives in the store, so it carries over between scenes.
 */
#include "game/shell/RateUsDialog.h"

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(RateUsDialog);

void RateUsDialog::Bind(engine::TypeBuilder<RateUsDialog>& t) {
    t.field("rateUsDialogTemplate", &RateUsDialog::rateUsDialogTemplate).required();
    t.op("addRateUsCount", &RateUsDialog::addRateUsCount);
    t.op("subtractRateUsCount", &RateUsDialog::subtractRateUsCount);
}

void RateUsDialog::Awake() {
    Instance = this;
}

void RateUsDialog::addRateUsCount() {
    engine::Store& store = world().store();
    int count = store.GetInt(PrefsConstants::RATE_US_DIALOG_COUNT, 0) + 1;
    store.SetInt(PrefsConstants::RATE_US_DIALOG_COUNT, count);
    engine::Log::Info("Add Rate Us Count");
    // From 0, the first completed level stores 1 and returns; the second reaches 2, opens the
    // dialog and resets the count. The reset happens even without a template.
    if (count < 2) return;
    if (rateUsDialogTemplate) rateUsDialog = engine::Instantiate(*rateUsDialogTemplate);
    store.SetInt(PrefsConstants::RATE_US_DIALOG_COUNT, 0);
}

// There is no lower limit: three failures from 0 give -3, and five completed levels are then
// needed to reach 2.
void RateUsDialog::subtractRateUsCount() {
    engine::Store& store = world().store();
    store.SetInt(PrefsConstants::RATE_US_DIALOG_COUNT,
                 store.GetInt(PrefsConstants::RATE_US_DIALOG_COUNT, 0) - 1);
    engine::Log::Info("Subtract Rate Us Count");
}

}  // namespace roadside
