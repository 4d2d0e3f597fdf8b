/*
 * Offers a one-time coin gift in a dialog and pays it when claimed. OnEnable opens the dialog with
 * the amount filled into its wording, and ClaimWelcomeBonus pays the coins and sets the stored
 * flag that both methods test first.
 */
#include "game/shell/WelcomeBonus.h"

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/store/StoreTransaction.h"
#include "engine/ui/Text.h"
#include "game/shell/CoinManager.h"
#include "game/shell/PrefsConstants.h"

namespace roadside {

ENGINE_REGISTER(WelcomeBonus);

void WelcomeBonus::Bind(engine::TypeBuilder<WelcomeBonus>& t) {
    t.field("showWelcomeBonus", &WelcomeBonus::showWelcomeBonus);
    t.field("welcomeBonusDialog", &WelcomeBonus::welcomeBonusDialog).required();
    t.field("WelcomeBonusDialogText", &WelcomeBonus::WelcomeBonusDialogText).required();
    t.field("coinsGiftOnWelcome", &WelcomeBonus::coinsGiftOnWelcome);
    t.field("welcomeBonusWording", &WelcomeBonus::welcomeBonusWording);
    t.op("ClaimWelcomeBonus", &WelcomeBonus::ClaimWelcomeBonus);
}

std::string WelcomeBonus::Wording() const {
    static const std::string kPlaceholder = "[coins]";
    const std::string coins = std::to_string(coinsGiftOnWelcome);
    std::string out = welcomeBonusWording;
    // The search resumes after the inserted number, so replaced text is not scanned again. With a
    // gift of 500, "[coins] coins" becomes "500 coins".
    for (size_t at = out.find(kPlaceholder); at != std::string::npos;
         at = out.find(kPlaceholder, at + coins.size()))
        out.replace(at, kPlaceholder.size(), coins);
    return out;
}

void WelcomeBonus::OnEnable() {
    if (offered_) return;
    // Set before the checks, so an instance that finds the bonus switched off or already claimed
    // does not look again on a later enable.
    offered_ = true;
    if (!showWelcomeBonus || world().store().GetInt(PrefsConstants::WELCOME_BONUS_CLAIMED, 0) == 1) return;
    if (welcomeBonusDialog) welcomeBonusDialog->SetActive(true);
    if (WelcomeBonusDialogText) WelcomeBonusDialogText->SetText(Wording());
}

void WelcomeBonus::ClaimWelcomeBonus() {
    engine::Store& store = world().store();
    // A second press before the dialog has gone must not pay twice.
    if (store.GetInt(PrefsConstants::WELCOME_BONUS_CLAIMED, 0) == 1) {
        if (welcomeBonusDialog) welcomeBonusDialog->SetActive(false);
        return;
    }
    engine::StoreTransaction claim(store);  // paid and marked as claimed together
    // Without a coin manager the gift goes straight into the stored total, where a missing entry
    // counts as 0.
    if (CoinManager* wallet = CoinManager::Instance.get())
        wallet->AddCoins(coinsGiftOnWelcome);
    else
        store.SetInt(PrefsConstants::TOTAL_COINS,
                     store.GetInt(PrefsConstants::TOTAL_COINS, 0) + coinsGiftOnWelcome);
    if (welcomeBonusDialog) welcomeBonusDialog->SetActive(false);
    store.SetInt(PrefsConstants::WELCOME_BONUS_CLAIMED, 1);
}

}  // namespace roadside
