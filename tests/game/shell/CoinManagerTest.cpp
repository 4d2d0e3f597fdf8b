/*
 * Checks the coin wallet: the stored balance, the labels that show it, the change event and the
 * removal text. Wallet stores a balance, builds a small menu and activates a CoinManager wired to
 * it. AddCoins and RemoveCoins then change the store and the plain label at once, while a counting
 * label climbs to a higher total over the following frames. A watcher component and a listener
 * record what the event reports.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/World.h"
#include "engine/store/Store.h"
#include "engine/ui/Text.h"
#include "game/shell/AnimateText.h"
#include "game/shell/CoinCounter.h"
#include "game/shell/CoinManager.h"
#include "game/shell/GameSettings.h"
#include "game/shell/PrefsConstants.h"
#include "game/shell/SoundManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::CoinCounter;
using roadside::CoinManager;
using roadside::PrefsConstants;
using roadside::testing::Hidden;
using roadside::testing::LogLines;
using roadside::testing::MakeCanvas;
using roadside::testing::MakeLabel;

// Receives the wallet's change event from a scene-configured call.
class CoinsWatcher : public engine::Component {
  public:
    // The totals passed to OnCoins, in the order of the calls.
    std::vector<int> seen;
    // The operation is registered under a name because the event call set up in Wallet finds its
    // component and method by strings.
    static void Bind(engine::TypeBuilder<CoinsWatcher>& t) { t.op("OnCoins", &CoinsWatcher::OnCoins); }
    void OnCoins(int before) { seen.push_back(before); }
};

// A menu with one plain coin label, one counting label and a deduction text.
struct Wallet {
    // The order matters: the balance is stored first, and the manager sits on a hidden object
    // until its labels and event call are set. Activating it last lets it show the stored total on
    // labels it already knows.
    explicit Wallet(engine::World& w, int balance) : world(w) {
        w.store().SetInt(PrefsConstants::TOTAL_COINS, balance);
        engine::GameObject* canvas = MakeCanvas(w);
        plain = MakeLabel(w, canvas, "Coins")->GetComponent<engine::Text>();
        counting = MakeLabel(w, canvas, "CountingCoins")->GetComponent<engine::Text>();
        engine::GameObject* deduction = MakeLabel(w, canvas, "Deduction");
        deduction->SetActive(false);
        animated = deduction->AddComponent<roadside::AnimateText>();
        watcher = w.CreateGameObject("Watcher")->AddComponent<CoinsWatcher>();
        engine::GameObject* go = Hidden(w, "CoinManager");
        manager = go->AddComponent<CoinManager>();
        manager->coinsTextArray.emplace_back(plain);
        manager->coinsTextWithCountingAnim.emplace_back(counting);
        manager->animatedText = animated;
        engine::EventCall call;
        call.target = &watcher->gameObject();
        call.component = "CoinsWatcher";
        call.op = "OnCoins";
        manager->OnCoinsUpgrade.calls.push_back(call);
        go->SetActive(true);
    }
    int stored() { return world.store().GetInt(PrefsConstants::TOTAL_COINS); }

    engine::World& world;
    engine::Text *plain, *counting;
    roadside::AnimateText* animated;
    CoinsWatcher* watcher;
    CoinManager* manager;
};

TEST(CoinManager, ShowsTheStoredTotalWhenEnabled) {
    engine::World world;
    Wallet wallet(world, 1234);
    EXPECT_EQ(wallet.plain->text(), "1234");
    EXPECT_EQ(wallet.counting->text(), "1234");
}

TEST(CoinManager, CountingLabelsStepUpEachFrameToTheNewTotal) {
    struct Case {
        int start, added, step;
    } cases[] = {
        {0, 1000, 5},                             // 1000 / 200
        {0, 150, 1},                              // fewer than 200 coins count one by one
        {40, 199, 1}, {10, 200, 1}, {0, 601, 3},  // the last step stops at the total
    };
    for (const Case& c : cases) {
        engine::World world;
        Wallet wallet(world, c.start);
        wallet.manager->AddCoins(c.added);
        const int target = c.start + c.added;
        EXPECT_EQ(wallet.stored(), target);
        EXPECT_EQ(wallet.plain->text(), std::to_string(target)) << "plain labels show the total at once";

        std::vector<int> shown;
        // Stops at the target text, or after 2000 frames if the count never gets there.
        for (int frame = 0; frame < 2000 && wallet.counting->text() != std::to_string(target); ++frame) {
            world.StepFrames(1);
            shown.push_back(std::stoi(wallet.counting->text()));
        }
        ASSERT_FALSE(shown.empty());
        // The step is the added amount divided by 200, rounded down but at least 1: 1000 gives 5,
        // 601 gives 3 and 150 gives 1. The first frame must already show one step.
        EXPECT_EQ(shown.front(), c.start + c.step) << c.added;
        EXPECT_EQ(shown.back(), target) << c.added;
        // The final difference is left out because the last step may be shorter. Adding 601 in
        // steps of 3 reaches 600 after 200 frames, and the last frame adds only 1.
        for (size_t i = 1; i + 1 < shown.size(); ++i) ASSERT_EQ(shown[i] - shown[i - 1], c.step) << c.added;
        // This is the division rounded up: (601 + 3 - 1) / 3 gives 201 frames.
        EXPECT_EQ(static_cast<int>(shown.size()), (c.added + c.step - 1) / c.step) << c.added;
        // The animation flag is checked a little after the total appears, since the counter may
        // need another frame to notice that it is done.
        world.StepFrames(2);
        EXPECT_FALSE(wallet.counting->GetComponent<CoinCounter>()->playAnimation)
            << "the count ends at the total";
    }
}

TEST(CoinManager, EveryChangeRaisesTheEventWithThePreviousTotal) {
    engine::World world;
    Wallet wallet(world, 300);
    int listened = 0;
    wallet.manager->OnCoinsUpgrade.AddListener([&] { ++listened; });
    wallet.manager->AddCoins(0);
    EXPECT_EQ(wallet.stored(), 300);
    wallet.manager->AddCoins(50);
    wallet.manager->RemoveCoins(100);
    // The event carries the total from before each change. Adding 0 still raises it with 300,
    // adding 50 reports 300 again, and removing 100 from 350 reports 350.
    EXPECT_EQ(wallet.watcher->seen, (std::vector<int>{300, 300, 350}));
    EXPECT_EQ(listened, 3);
}

TEST(CoinManager, RemovingTheWholeBalanceLeavesNothingAndShowsTheDeduction) {
    engine::World world;
    Wallet wallet(world, 500);
    wallet.manager->RemoveCoins(500);
    EXPECT_EQ(wallet.stored(), 0);
    EXPECT_EQ(wallet.plain->text(), "0");
    // No frame has been stepped, so a removal sets the counting label directly and does not count
    // down.
    EXPECT_EQ(wallet.counting->text(), "0");
    EXPECT_TRUE(wallet.animated->gameObject().activeSelf());
    EXPECT_EQ(wallet.animated->GetComponent<engine::Text>()->text(), "-500");
}

TEST(CoinManager, ARemovalLargerThanTheBalanceChangesNothing) {
    engine::World world;
    Wallet wallet(world, 499);
    wallet.manager->RemoveCoins(500);
    EXPECT_EQ(wallet.stored(), 499);
    // A refused removal raises no event and shows no deduction text, besides leaving the balance
    // as it was.
    EXPECT_TRUE(wallet.watcher->seen.empty());
    EXPECT_FALSE(wallet.animated->gameObject().activeSelf());
    EXPECT_EQ(wallet.plain->text(), "499");
}

TEST(CoinManager, ARemovalDuringACountEndsTheCountAtTheNewBalance) {
    engine::World world;
    Wallet wallet(world, 0);
    wallet.manager->AddCoins(1000);
    // Three frames at 5 coins each bring the label to about 15, so the removal arrives while the
    // count is still running towards 1000. The label must end at 400, the new balance, and not
    // carry on to the old target.
    world.StepFrames(3);
    wallet.manager->RemoveCoins(600);
    world.StepFrames(5);
    EXPECT_EQ(wallet.counting->text(), "400");
}

TEST(CoinManager, AHiddenCountingLabelShowsTheTotalAtOnce) {
    engine::World world;
    Wallet wallet(world, 10);
    wallet.counting->gameObject().SetActive(false);
    LogLines log;
    wallet.manager->AddCoins(990);
    EXPECT_EQ(log.Count("Not Active in hierarchy"), 1);
    EXPECT_EQ(wallet.counting->text(), "1000");
    // A label that is inactive in the hierarchy gets its text directly, and no CoinCounter is
    // added to it.
    EXPECT_EQ(wallet.counting->GetComponent<CoinCounter>(), nullptr);
}

TEST(CoinManager, HasCoinsComparesWithTheBalanceAndSoundsOnlyWhenAsked) {
    engine::World world;
    // A result sound to hear, whatever the packaged settings carry; put back afterwards.
    engine::AudioClip* packaged = roadside::GameSettings::getUnSuccessfulEventSound();
    // The sound is held in a static setting that outlives this test's world, which is why the
    // previous clip is kept and restored on the last line.
    roadside::GameSettings::SetUnSuccessfulEventSound(
        engine::AudioClip::Generate("test-failure", 0.5f, 22050, [](float) { return 0.2f; }));
    auto* sounds = world.CreateGameObject("SoundManager")->AddComponent<roadside::SoundManager>();
    Wallet wallet(world, 299);
    LogLines log;
    EXPECT_FALSE(wallet.manager->hasCoins(300, false));
    EXPECT_FALSE(sounds->eventSource()->isPlaying());
    EXPECT_TRUE(wallet.manager->hasCoins(299, false));
    // Both calls so far have logged the balance, the one that failed as well as the one that
    // succeeded. Having exactly 299 is enough for a price of 299.
    EXPECT_EQ(log.Count("total Coins are : 299"), 2);
    EXPECT_FALSE(wallet.manager->hasCoins(300, true));
    EXPECT_TRUE(sounds->eventSource()->isPlaying());
    roadside::GameSettings::SetUnSuccessfulEventSound(packaged);
}

}  // namespace
