/*
 * Measures interface sounds by the number of voices a world's audio system reports after button
 * clicks and direct calls to SoundManager. The fixture swaps the shared click clip for a generated
 * one, so the counts do not depend on the packaged audio. Where buttons are involved, the order of
 * creation matters: a button has to exist when the manager is added for its click to sound.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"
#include "game/shell/GameSettings.h"
#include "game/shell/SoundManager.h"
#include "tests/game/shell/ShellFixture.h"

namespace {

using roadside::GameSettings;
using roadside::SoundManager;
using roadside::testing::MakeButton;
using roadside::testing::MakeCanvas;

// A handler that asks for the click itself, as many of the shell's handlers do.
class ClickingHandler : public engine::Component {
  public:
    static void Bind(engine::TypeBuilder<ClickingHandler>& t) { t.op("Press", &ClickingHandler::Press); }
    void Press() { SoundManager::Click(); }
};

// Interface sounds that every test can hear; the packaged ones are put back afterwards.
class SoundManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Saved before the replacement, since the setting is reached statically and outlives a
        // single test; TearDown needs this pointer to restore it.
        packagedClick_ = GameSettings::getButtonClickSound();
        // At 0.3 s the clip is still sounding when the voices are counted, because no frame is
        // stepped between a click and its count.
        GameSettings::SetButtonClickSound(
            engine::AudioClip::Generate("test-click", 0.3f, 22050, [](float) { return 0.3f; }));
    }
    void TearDown() override { GameSettings::SetButtonClickSound(packagedClick_); }

    static int Voices(engine::World& w) { return w.audio().VoiceCount(); }

  private:
    engine::AudioClip* packagedClick_ = nullptr;
};

TEST_F(SoundManagerTest, AButtonWhoseHandlerAlsoClicksSoundsOnce) {
    engine::World world;
    engine::GameObject* canvas = MakeCanvas(world);
    engine::Button* button = MakeButton(world, canvas, "Button");
    auto* handler = world.CreateGameObject("Handler")->AddComponent<ClickingHandler>();
    // The call finds its method by component name and the op name registered in Bind. One click
    // therefore asks for the sound twice, from the manager and from Press, yet must give one
    // voice.
    engine::EventCall call;
    call.target = &handler->gameObject();
    call.component = "ClickingHandler";
    call.op = "Press";
    button->onClick.calls.push_back(call);
    world.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    world.StepFrames(1);
    ASSERT_TRUE(world.events().Click(button->gameObject()));
    EXPECT_EQ(Voices(world), 1);
    // A second click restarts the sound instead of piling up.
    ASSERT_TRUE(world.events().Click(button->gameObject()));
    EXPECT_EQ(Voices(world), 1);
}

TEST_F(SoundManagerTest, HiddenButtonsClickTooButOnesMadeLaterDoNot) {
    engine::World world;
    engine::GameObject* canvas = MakeCanvas(world);
    engine::Button* hidden = MakeButton(world, canvas, "Hidden");
    hidden->gameObject().SetActive(false);
    world.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    engine::Button* later = MakeButton(world, canvas, "Later", {0, 200});
    world.StepFrames(1);
    // This silent click comes first: once the other button has sounded, a count of zero could no
    // longer be observed.
    ASSERT_TRUE(world.events().Click(later->gameObject()));
    EXPECT_EQ(Voices(world), 0);
    hidden->gameObject().SetActive(true);
    ASSERT_TRUE(world.events().Click(hidden->gameObject()));
    EXPECT_EQ(Voices(world), 1);
}

TEST_F(SoundManagerTest, ResultSoundsOverlapOnTheEventChannel) {
    engine::World world;
    auto* sounds = world.CreateGameObject("SoundManager")->AddComponent<SoundManager>();
    engine::AudioClip* clip = engine::AudioClip::Generate("test-event", 1, 22050, [](float) { return 0.1f; });
    sounds->PlayClip(clip);
    sounds->PlayClip(clip);
    EXPECT_EQ(Voices(world), 2);
    EXPECT_TRUE(sounds->eventSource()->isPlaying());
    // A null clip is accepted: it starts nothing and leaves the two running voices alone.
    sounds->PlayClip(nullptr);
    EXPECT_EQ(Voices(world), 2);
}

TEST_F(SoundManagerTest, WithoutAManagerTheSoundsAreSkipped) {
    engine::World world;
    // No SoundManager exists in this world, so both static calls have to return quietly without an
    // instance.
    SoundManager::Click();
    SoundManager::PlayOnEventSource(GameSettings::getButtonClickSound());
    EXPECT_EQ(Voices(world), 0);
}

}  // namespace
