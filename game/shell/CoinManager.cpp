/*
 * Keeps the coin balance in the store and passes each change on to the event list and the labels.
 * No total is cached here: operations read it through getTotalCoins, so a value stored under the
 * same key elsewhere is picked up. AddCoins and RemoveCoins write the store first, then raise the
 * event with the old total, then redraw, so a listener that asks for the balance already gets the
 * new one. RemoveCoins does not report whether it paid; hasCoins answers that beforehand.
 */
#include "game/shell/CoinManager.h"

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/shell/AnimateText.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SoundManager.h"

namespace roadside {

ENGINE_REGISTER(CoinManager);

void CoinManager::Bind(engine::TypeBuilder<CoinManager>& t) {
    t.field("coinsTextArray", &CoinManager::coinsTextArray);
    t.field("coinsTextWithCountingAnim", &CoinManager::coinsTextWithCountingAnim);
    t.field("animatedText", &CoinManager::animatedText);
    t.field("OnCoinsUpgrade", &CoinManager::OnCoinsUpgrade);
    t.op("AddCoins", &CoinManager::AddCoins);
    t.op("RemoveCoins", &CoinManager::RemoveCoins);
}

void CoinManager::Awake() {
    Instance = this;
}

void CoinManager::OnEnable() {
    ShowOnAll(getTotalCoins());
}

int CoinManager::getTotalCoins() {
    return world().store().GetInt(PrefsConstants::TOTAL_COINS, 0);
}

void CoinManager::AddCoins(int coins) {
    int oldTotal = getTotalCoins();
    int newTotal = oldTotal + coins;
    world().store().SetInt(PrefsConstants::TOTAL_COINS, newTotal);
    RaiseCoinsUpgrade(oldTotal);

    for (auto& label : coinsTextArray)
        if (engine::Text* t = label.get()) t->SetText(std::to_string(newTotal));

    // The step grows with the amount so that large sums do not count for long: 500 coins give a
    // step of 2 and 250 frames. From 200 coins upwards the integer division keeps a count between
    // 200 and 399 frames; below that it takes one frame per coin.
    int step = coins < 200 ? 1 : coins / 200;
    for (auto& label : coinsTextWithCountingAnim) {
        engine::Text* t = label.get();
        if (!t) continue;
        if (!t->gameObject().activeInHierarchy()) {
            engine::Log::Info("Not Active in hierarchy");
            t->SetText(std::to_string(newTotal));
            continue;
        }
        // The count starts from the old total, so the new one does not flash up first.
        t->SetText(std::to_string(oldTotal));
        // The counter is added on first use and reused afterwards; a count still running is
        // replaced by the new range.
        auto* counter = t->GetComponent<CoinCounter>();
        if (!counter) counter = t->gameObject().AddComponent<CoinCounter>();
        counter->playCountingAnimation(oldTotal, newTotal, step);
    }
}

void CoinManager::RemoveCoins(int coins) {
    int oldTotal = getTotalCoins();
    // An exact balance is enough, as in hasCoins: taking 500 from 500 leaves 0.
    if (oldTotal < coins) return;
    world().store().SetInt(PrefsConstants::TOTAL_COINS, oldTotal - coins);
    RaiseCoinsUpgrade(oldTotal);
    ShowOnAll(oldTotal - coins);
    if (AnimateText* text = animatedText.get()) text->showAnimatedText("-" + std::to_string(coins));
}

bool CoinManager::hasCoins(int coins, bool playSound) {
    int total = getTotalCoins();
    engine::Log::Info("total Coins are : " + std::to_string(total));
    if (total >= coins) return true;
    if (playSound) SoundManager::PlayOnEventSource(GameSettings::getUnSuccessfulEventSound());
    return false;
}

void CoinManager::ShowOnAll(int total) {
    std::string text = std::to_string(total);
    for (auto* list : {&coinsTextArray, &coinsTextWithCountingAnim})
        for (auto& label : *list) {
            engine::Text* t = label.get();
            if (!t) continue;
            // A count still running would overwrite the new total on its next frame.
            if (auto* counter = t->GetComponent<CoinCounter>()) counter->StopCounting();
            t->SetText(text);
        }
}

// Makes the scene's calls by hand instead of through Invoke, so that the old total can be put in
// as their argument.
void CoinManager::RaiseCoinsUpgrade(int oldTotal) {
    // A copy: a call may rewire the list.
    const std::vector<engine::EventCall> calls = OnCoinsUpgrade.calls;
    for (const engine::EventCall& call : calls) {
        engine::GameObject* target = call.target.get();
        if (!target) continue;
        // This name stands for the object itself, not for a component to look up. An argument that
        // is not a bool switches the object off.
        if (call.component == "GameObject") {
            target->SetActive(std::holds_alternative<bool>(call.arg) && std::get<bool>(call.arg));
            continue;
        }
        engine::Component* c = target->GetComponent(call.component);
        const engine::OpInfo* op = c ? c->type().FindOp(call.op) : nullptr;
        if (!op) {
            engine::Log::Warning("OnCoinsUpgrade call " + call.op + " skipped: " + target->Path() +
                                 " has no " + call.component);
            continue;
        }
        if (op->arg == engine::ArgKind::None)
            c->CallOp(call.op);
        else
            c->CallOp(call.op, oldTotal);
    }
    // The listeners added in code, without the scene's calls.
    engine::EventList listenersOnly = OnCoinsUpgrade;
    // The scene's calls were made above; clearing them keeps Invoke from making them twice, and
    // doing so on a copy leaves OnCoinsUpgrade intact.
    listenersOnly.calls.clear();
    listenersOnly.Invoke();
}

}  // namespace roadside
