/*
 * Follows the welcome gift from the dialog's wording to the coins in the world's store. Menu
 * builds the wallet, the dialog and the bonus component, whose activation decides whether the
 * dialog opens. Claiming adds the gift, closes the dialog and records the claim in the store, and
 * that record is what later menus and repeated claims run into.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/shell/CoinManager.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/WelcomeBonus.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::PrefsConstants;
using roadside::WelcomeBonus;
using roadside::testing::Hidden;

// The main menu's welcome dialog and its wallet, as a fresh scene places them.
struct Menu {
    // The bonus object stays inactive until its fields are set, because activating it is what
    // reads them; activated earlier, it would find no dialog or text to fill.
    explicit Menu(engine::World& w, bool show = true) : world(w) {
        w.CreateGameObject("CoinManager")->AddComponent<roadside::CoinManager>();
        dialog = Hidden(w, "WelcomeBonusDialog");
        text = w.CreateGameObject("Message", &dialog->transform())->AddComponent<engine::Text>();
        engine::GameObject* go = Hidden(w, "WelcomeBonus");
        bonus = go->AddComponent<WelcomeBonus>();
        bonus->showWelcomeBonus = show;
        bonus->welcomeBonusDialog = dialog;
        bonus->WelcomeBonusDialogText = text;
        go->SetActive(true);
    }
    engine::World& world;
    engine::GameObject* dialog;
    engine::Text* text;
    WelcomeBonus* bonus;
};

// Splits at newlines and keeps the rest after the last one, so "a\n" gives "a" and "", and an
// empty string gives one empty line.
std::vector<std::string> Lines(const std::string& s) {
    std::vector<std::string> out;
    size_t from = 0;
    for (size_t nl; (nl = s.find('\n', from)) != std::string::npos; from = nl + 1)
        out.push_back(s.substr(from, nl - from));
    out.push_back(s.substr(from));
    return out;
}

TEST(WelcomeBonus, TheDefaultDialogReadsTwoLinesWithTheGift) {
    engine::World world;
    Menu menu(world);
    EXPECT_TRUE(menu.dialog->activeSelf());
    EXPECT_EQ(Lines(menu.text->text()),
              (std::vector<std::string>{"Welcome! ", "Claim your welcome bonus of 500 coins"}));
}

TEST(WelcomeBonus, EveryPlaceholderTakesTheGift) {
    // No world is needed here, as Wording works from the component's own fields.
    WelcomeBonus bonus;
    bonus.coinsGiftOnWelcome = 250;
    // Both "[coins]" are replaced, while the singular "[coin]" is not a placeholder and stays.
    bonus.welcomeBonusWording = "[coins] now, [coins] later, no [coin]";
    EXPECT_EQ(bonus.Wording(), "250 now, 250 later, no [coin]");
}

TEST(WelcomeBonus, ClaimingPaysOnceAndTheDialogNeverShowsAgain) {
    engine::World world;
    // A starting balance of 40 shows that the default gift of 500 is added to the wallet, giving
    // 540, rather than overwriting it.
    world.store().SetInt(PrefsConstants::TOTAL_COINS, 40);
    Menu menu(world);
    menu.bonus->ClaimWelcomeBonus();
    EXPECT_EQ(world.store().GetInt(PrefsConstants::TOTAL_COINS), 540);
    EXPECT_FALSE(menu.dialog->activeSelf());
    EXPECT_EQ(world.store().GetInt(PrefsConstants::WELCOME_BONUS_CLAIMED), 1);
    // A second press (the dialog's button tapped twice in one frame) pays nothing more.
    menu.bonus->ClaimWelcomeBonus();
    EXPECT_EQ(world.store().GetInt(PrefsConstants::TOTAL_COINS), 540);

    // The second menu shares the world and so its store, where the claim is already recorded; its
    // dialog must stay closed on activation.
    Menu later(world);
    EXPECT_FALSE(later.dialog->activeSelf());
}

TEST(WelcomeBonus, StaysHiddenWhenTheSceneDoesNotOfferIt) {
    engine::World world;
    Menu menu(world, false);
    EXPECT_FALSE(menu.dialog->activeSelf());
}

}  // namespace
