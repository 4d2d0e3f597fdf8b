/*
 * Detects customer results by comparing the stored totals with those of the previous frame. Start
 * takes the first snapshot, so totals from earlier play raise no notice, and Update refreshes it
 * after each comparison.
 */
#include "game/gameplay/StationFeedback.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(StationFeedback);

void StationFeedback::Bind(engine::TypeBuilder<StationFeedback>& t) {
    t.field("notice", &StationFeedback::notice).required();
    t.field("message", &StationFeedback::message).required();
    t.field("seconds", &StationFeedback::seconds);
}

void StationFeedback::Start() {
    const engine::Store& store = world().store();
    served_ = store.GetInt(PrefsConstants::Total_Car_Gas);
    unserved_ = store.GetInt(PrefsConstants::Total_Cars_Without_Served);
    coins_ = store.GetInt(PrefsConstants::TOTAL_COINS);
    rp_ = store.GetInt(PrefsConstants::Total_RP);
}

void StationFeedback::Update() {
    const engine::Store& store = world().store();
    const int served = store.GetInt(PrefsConstants::Total_Car_Gas);
    const int unserved = store.GetInt(PrefsConstants::Total_Cars_Without_Served);
    const int coins = store.GetInt(PrefsConstants::TOTAL_COINS);
    const int rp = store.GetInt(PrefsConstants::Total_RP);
    // If both counters rise within one frame, only the sale is shown.
    if (served > served_) {
        Show(fmt::format("Sale: +{} coins", coins - coins_));
    } else if (unserved > unserved_) {
        // The customer who gave up takes the RP in the same moment.
        Show(fmt::format("A customer left unserved: {} RP", rp - rp_));
    }
    // Refreshed on quiet frames too, so spending stays out of the next sale: from 100 coins down
    // to 70, then up to 104, shows +34 and not +4.
    served_ = served;
    unserved_ = unserved;
    coins_ = coins;
    rp_ = rp;
}

void StationFeedback::Show(const std::string& text) {
    if (message) message->SetText(text);
    if (notice) notice->SetActive(true);
    // The earlier timer must go first; with 2.5 seconds, a notice shown 1 second after another
    // would vanish after 1.5.
    StopRoutine(hiding_);
    hiding_ = StartRoutine(HideLater());
}

engine::Routine StationFeedback::HideLater() {
    co_await engine::WaitForSeconds(seconds);
    if (notice) notice->SetActive(false);
}

}  // namespace roadside
