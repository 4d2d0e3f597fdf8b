/*
 * Checks the sound handler's ways of using one effect source: single effects, timed sequences and
 * repeats, plus a separate ambient source. Sequences and repeats advance only as the world is
 * stepped, so the tests step to just before and just after a computed moment and look at which
 * clip is playing. Because all effects share the source, a new one cuts off the old, while the
 * waiting of a sequence runs on its own clock. The clips' differing lengths make those moments
 * easy to tell apart.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/story/SoundsHandler.h"
#include "tests/support/LogLines.h"

namespace {

using roadside::Audio_Type;
using roadside::SoundsHandler;

// A constant signal is enough, since the tests compare clip pointers and lengths and never the
// sound itself.
engine::AudioClip* Clip(const char* name, float seconds) {
    return engine::AudioClip::Generate(name, seconds, 22050, [](float) { return 0.2f; });
}

// A handler with a door that opens in 1.2 s and closes in 0.8 s, a 0.1 s key beep, and
// nothing for the scream.
struct Sounds {
    engine::World world;
    SoundsHandler* handler = nullptr;
    engine::AudioSource* effect = nullptr;
    engine::AudioClip* open = Clip("test-door-open", 1.2f);
    engine::AudioClip* close = Clip("test-door-close", 0.8f);
    engine::AudioClip* beep = Clip("test-beep", 0.1f);

    Sounds() {
        engine::GameObject* obj = world.CreateGameObject("Sounds");
        effect = obj->AddComponent<engine::AudioSource>();
        // Keeps the source silent until the handler plays something, so whatever is heard comes
        // from the call under test.
        effect->playOnAwake = false;
        handler = obj->AddComponent<SoundsHandler>();
        handler->effectSoundSource = effect;
        handler->soundsDetails = {{Audio_Type::DoorOpenSound, open},
                                  {Audio_Type::DoorCloseSound, close},
                                  {Audio_Type::Multi_Media_Btn, beep},
                                  {Audio_Type::DoorOpenSound, beep}};  // a later row of a kind is ignored
        world.StepFrames(1);
    }
    // The source keeps its clip after playback ends, so GetClip alone cannot tell a playing effect
    // from a finished one.
    engine::AudioClip* Playing() { return effect->isPlaying() ? effect->GetClip() : nullptr; }
    void Seconds(float s) { world.StepSeconds(s); }
};

TEST(SoundsHandlerTest, AnEffectIsFoundByItsKindAndCutsTheOneBefore) {
    Sounds s;
    EXPECT_EQ(s.handler->getAudioClipOfType(Audio_Type::DoorOpenSound), s.open);
    EXPECT_EQ(s.handler->getAudioClipOfType(Audio_Type::Scream), nullptr);
    s.handler->playAudio(Audio_Type::DoorOpenSound);
    EXPECT_EQ(s.Playing(), s.open);
    s.handler->playAudio(2);  // by row
    EXPECT_EQ(s.Playing(), s.beep);
    EXPECT_EQ(s.world.audio().VoiceCount(), 1);
    // A kind without a clip silences the source.
    s.handler->playAudio(Audio_Type::Scream);
    EXPECT_FALSE(s.effect->isPlaying());
    s.handler->playAudioOfType("DoorCloseSound");
    EXPECT_EQ(s.Playing(), s.close);
}

// Each wait is the clip's length plus the common gap: 1.2 + 0.5 = 1.7 s, then 0.8 + 0.5 = 1.3 s.
// The second clip starts at 1.7 s and the sequence ends at 3.0 s, so the gap also follows the last
// clip.
TEST(SoundsHandlerTest, ASequenceWaitsEachClipAndTheCommonGap) {
    Sounds s;
    s.handler->soundsAnimations = {{true, 0.5f, {Audio_Type::DoorOpenSound, Audio_Type::DoorCloseSound}}};
    s.handler->playAnimationOfSounds(0);
    EXPECT_TRUE(s.handler->isInAnim);
    EXPECT_EQ(s.Playing(), s.open);
    EXPECT_FLOAT_EQ(s.handler->currentGapTime, 1.7f);
    s.Seconds(1.65f);
    // Asks for the clip and not for Playing(), because the door sound ended at 1.2 s and the
    // source is silent in the gap.
    EXPECT_EQ(s.effect->GetClip(), s.open);
    s.Seconds(0.1f);  // 1.75 s
    EXPECT_EQ(s.Playing(), s.close);
    EXPECT_FLOAT_EQ(s.handler->currentGapTime, 1.3f);
    s.Seconds(1.2f);  // 2.95 s
    EXPECT_TRUE(s.handler->isInAnim);
    s.Seconds(0.1f);  // 3.05 s
    EXPECT_FALSE(s.handler->isInAnim);
}

TEST(SoundsHandlerTest, AButtonSoundCutsTheSequenceWhichGoesOnAfterItsWait) {
    Sounds s;
    // With the gap switched off, a wait is the clip's length alone, so the closing sound is due at
    // 1.2 s. The beep at 0.5 s ends at 0.6 s and does not move that moment.
    s.handler->soundsAnimations = {{false, 0, {Audio_Type::DoorOpenSound, Audio_Type::DoorCloseSound}}};
    s.handler->playAnimationOfSounds(0);
    s.Seconds(0.5f);
    s.handler->playAudio(Audio_Type::Multi_Media_Btn);
    EXPECT_EQ(s.Playing(), s.beep);
    s.Seconds(0.4f);  // the beep has ended; the sequence is still waiting out the door
    EXPECT_EQ(s.Playing(), nullptr);
    s.Seconds(0.35f);  // 1.25 s
    EXPECT_EQ(s.Playing(), s.close);
}

// Zero repeats still set the clip and log "End" once, but never start playback. Three repeats of
// the 0.8 s clip finish at about 2.4 s.
TEST(SoundsHandlerTest, ARepeatPlaysItsEffectTheGivenNumberOfTimesThenLogsEnd) {
    struct Case {
        int times;
        int starts;
    };
    for (Case c : {Case{0, 0}, Case{3, 3}}) {
        SCOPED_TRACE(c.times);
        Sounds s;
        roadside::testing::LogLines log;
        s.handler->soundsLoopsAnim = {{Audio_Type::DoorCloseSound, c.times}};
        s.handler->startSoundLoop(0);
        EXPECT_EQ(s.effect->GetClip(), s.close);  // the clip is set even for no repeat
        int starts = 0;
        bool wasPlaying = false;
        float lastTime = 0;
        for (int frame = 0; frame < 60 * 4; ++frame) {
            // A restart shows as the play position jumping back towards the beginning.
            const bool playing = s.effect->isPlaying();
            if (playing && (!wasPlaying || s.effect->time() < lastTime)) ++starts;
            wasPlaying = playing;
            lastTime = playing ? s.effect->time() : 0;
            s.world.StepFrames(1);
            // By this frame 151 steps, about 2.5 s, have passed. The loop then runs on to 4 s, so
            // that a fourth start or a second "End" would be caught.
            if (frame == 60 * 2 + 30) {
                EXPECT_EQ(log.Count("End"), 1) << "after three clip lengths (2.4 s)";
            }
        }
        EXPECT_EQ(starts, c.starts);
        EXPECT_EQ(log.Count("End"), 1);
    }
}

TEST(SoundsHandlerTest, ANewSequenceStopsTheRunningOneAndRepeatsButNotARepeatAlone) {
    Sounds s;
    s.handler->soundsAnimations = {{false, 0, {Audio_Type::DoorOpenSound, Audio_Type::DoorCloseSound}},
                                   {false, 0, {Audio_Type::Multi_Media_Btn}}};
    // Fifty beeps of 0.1 s last 5 s, longer than the whole test, so silence at the end means the
    // repeat was stopped and did not simply run out.
    s.handler->soundsLoopsAnim = {{Audio_Type::Multi_Media_Btn, 50}};
    // With no sequence running, a repeat keeps going under a new sequence.
    s.handler->startSoundLoop(0);
    s.Seconds(0.25f);
    s.handler->playAnimationOfSounds(1);
    // The one-beep sequence lasts 0.1 s and is over by now, so the beep still heard belongs to the
    // repeat.
    s.Seconds(0.3f);
    EXPECT_FALSE(s.handler->isInAnim);
    EXPECT_EQ(s.Playing(), s.beep) << "the repeat is still beeping";
    // A sequence started over a running one stops both it and the repeat.
    s.handler->playAnimationOfSounds(0);
    s.Seconds(0.5f);
    s.handler->playAnimationOfSounds(1);
    s.Seconds(2.0f);
    EXPECT_FALSE(s.handler->isInAnim);
    EXPECT_EQ(s.Playing(), nullptr) << "neither the door sequence nor the repeat came back";
}

TEST(SoundsHandlerTest, TheAmbientSourceGetsARandomClipOfItsOwn) {
    Sounds s;
    engine::GameObject* ambient = s.world.CreateGameObject("Ambient");
    auto* source = ambient->AddComponent<engine::AudioSource>();
    source->playOnAwake = false;
    ambient->SetActive(false);
    s.handler->mainSoundSource = source;
    // Without any clips to draw from the result is null.
    EXPECT_EQ(s.handler->getRandomMainClip(), nullptr);
    s.handler->mainAudioClips = {s.open, s.close};
    bool sawOpen = false, sawClose = false;
    // With even draws, the chance that 40 of them miss one of the two clips is about 2 in 2^40.
    for (int i = 0; i < 40; ++i) {
        engine::AudioClip* c = s.handler->getRandomMainClip();
        sawOpen |= c == s.open;
        sawClose |= c == s.close;
    }
    EXPECT_TRUE(sawOpen && sawClose);
    s.handler->playAudio(Audio_Type::Multi_Media_Btn);
    // The ambient object was hidden, so the call has to activate it before its source can play.
    s.handler->setRandomAudioClip();
    EXPECT_TRUE(ambient->activeSelf());
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(s.Playing(), s.beep) << "the effect source is left alone";
}

}  // namespace
