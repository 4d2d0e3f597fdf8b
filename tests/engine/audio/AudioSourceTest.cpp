/*
 * Checks how an AudioSource starts, times, pauses and stops its sounds. A test makes a World, puts
 * a source on a game object, then steps the world to move time on, so no test waits for real
 * playback. Results are read from the source itself and from the world's audio system, whose voice
 * count reveals sounds left running after a stop.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "engine/time/Time.h"
#include "support/LogLines.h"

namespace {
using roadside::testing::LogLines;

using engine::AudioClip;
using engine::AudioSource;

// Generates a 440 Hz tone at half amplitude. The length is part of the name, so 0.5 gives the key
// "generated:beep0.500000", and a second call with the same length replaces the clip under that
// key.
AudioClip* Beep(float seconds) {
    return AudioClip::Generate("beep" + std::to_string(seconds), seconds, 22050,
                               [](float t) { return 0.5f * std::sin(2 * 3.14159265f * 440 * t); });
}

// Turns playOnAwake off so that the tests decide when sound starts. The clip may be null, which
// suits a source used just for one-shots.
AudioSource* MakeSource(engine::World& w, AudioClip* clip) {
    auto* s = w.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    s->playOnAwake = false;
    s->SetClip(clip);
    return s;
}

TEST(AudioSource, StopsPlayingAfterTheClipLengthInRealTime) {
    struct Case {
        float timeScale, pitch, playsFor;
    } cases[] = {
        {1, 1, 0.5f},
        {0, 1, 0.5f},  // sound runs on real time: a paused game does not hold it
        {0.01f, 1, 0.5f},
        {1, 2, 0.25f},  // double speed, half as long
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << ", pitch " << c.pitch);
        engine::World world;
        auto* src = MakeSource(world, Beep(0.5f));
        src->pitch = c.pitch;
        engine::Time::setTimeScale(c.timeScale);
        EXPECT_FALSE(src->isPlaying());
        src->Play();
        EXPECT_TRUE(src->isPlaying());
        // The two checks sit 0.05 s either side of the expected end. At pitch 2 the half-second
        // clip should last 0.25 s, so it is looked at after 0.20 s and again after 0.30 s.
        world.StepSeconds(c.playsFor - 0.05f);
        EXPECT_TRUE(src->isPlaying());
        world.StepSeconds(0.1f);
        EXPECT_FALSE(src->isPlaying());
    }
}

TEST(AudioSource, LoopKeepsPlayingUntilStopped) {
    engine::World world;
    auto* src = MakeSource(world, Beep(0.3f));
    src->loop = true;
    src->Play();
    // Three seconds is ten passes through the 0.3 s clip, so a position that merely grew would be
    // far past the end.
    world.StepSeconds(3.0f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_LT(src->time(), 0.3f) << "the position wraps round the clip";
    src->Stop();
    EXPECT_FALSE(src->isPlaying());
    // A further frame shows that a stopped loop is not started again by the update.
    world.StepFrames(1);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(world.audio().VoiceCount(), 0);
}

TEST(AudioSource, StopEndsOneShotsSoARestartDoesNotDouble) {
    engine::World world;
    AudioClip* click = Beep(0.2f);
    auto* src = MakeSource(world, nullptr);
    src->PlayOneShot(click, 0.5f);
    EXPECT_TRUE(src->isPlaying()) << "a one-shot counts as playing";
    world.StepFrames(3);
    // What the interface's click does: stop if playing, then play once more.
    if (src->isPlaying()) src->Stop();
    src->PlayOneShot(click);
    // Had Stop left the first one-shot running, there would be two voices here, since only three
    // frames of its 0.2 s have passed.
    EXPECT_EQ(world.audio().VoiceCount(), 1);
    world.StepSeconds(0.25f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(world.audio().VoiceCount(), 0);
}

TEST(AudioSource, PauseHoldsThePositionOnRealTime) {
    engine::World world;
    auto* src = MakeSource(world, Beep(0.5f));
    src->Play();
    world.StepSeconds(0.2f);
    src->Pause();
    EXPECT_FALSE(src->isPlaying());
    // The pause lasts four times the clip's length, so a position that kept moving would show.
    // About 0.3 s remains afterwards, which the 0.35 s step outlasts.
    world.StepSeconds(2.0f);
    EXPECT_NEAR(src->time(), 0.2f, 0.02f);
    src->UnPause();
    EXPECT_TRUE(src->isPlaying());
    world.StepSeconds(0.35f);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, DisablingDeactivatingOrDestroyingStopsTheSound) {
    engine::World world;
    AudioClip* clip = Beep(1.0f);
    auto* a = MakeSource(world, clip);
    auto* b = MakeSource(world, clip);
    auto* c = MakeSource(world, clip);
    for (auto* s : {a, b, c}) s->Play();
    a->SetEnabled(false);
    b->gameObject().SetActive(false);
    engine::Destroy(&c->gameObject());
    // Lets the disabling, deactivation and destruction take effect. From here c must not be
    // touched, because its object is destroyed; the voice count of zero covers it instead.
    world.StepFrames(1);
    EXPECT_FALSE(a->isPlaying());
    EXPECT_FALSE(b->isPlaying());
    EXPECT_EQ(world.audio().VoiceCount(), 0);
    a->Play();
    EXPECT_FALSE(a->isPlaying()) << "a disabled source does not play";
}

TEST(AudioSource, PlayOnAwakeStartsTheClipNamedInTheSceneWhenEnabled) {
    engine::World world;
    AudioClip* hum = Beep(0.4f);
    auto* go = world.CreateGameObject("Pump");
    // The object is inactive while the component is added and filled in, so activation finds clip
    // and loop already set. playOnAwake is left at its default, which has to be true for this to
    // pass.
    go->SetActive(false);
    auto* src = go->AddComponent<AudioSource>();
    src->clip = hum->key();  // as a scene file sets it
    src->loop = true;
    go->SetActive(true);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(src->GetClip(), hum);
    go->SetActive(false);
    EXPECT_FALSE(src->isPlaying());
}

TEST(AudioSource, MissingClipLogsOnceAndPlaysNothing) {
    LogLines log;
    engine::World world;
    auto* src = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    src->clip = "audio/no-such-sound.wav";
    src->Play();
    src->Play();
    // GetClip gives null here, so this also checks that PlayOneShot accepts a null clip and starts
    // nothing.
    src->PlayOneShot(src->GetClip());
    world.StepFrames(5);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(world.audio().VoiceCount(), 0);
    EXPECT_EQ(src->GetClip(), nullptr);
    int mentions = 0;
    // Only lines naming the missing file are counted, so other log output does not disturb the
    // result. The repeated lookups above must add just one.
    for (auto& l : log.lines) mentions += l.find("no-such-sound.wav") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST(AudioSource, VolumeAndMuteChangesReachSoundsAlreadyPlaying) {
    engine::World world;
    AudioClip* clip = Beep(1.0f);
    auto* src = MakeSource(world, clip);
    src->volume = 0.8f;
    src->Play();
    src->PlayOneShot(clip, 0.5f);
    // Reads the voices in the order the system lists them, expected to be the main clip first and
    // then the one-shot.
    auto output = [&] {
        std::vector<float> v;
        for (engine::VoiceId id : world.audio().Voices()) v.push_back(world.audio().OutputVolume(id));
        return v;
    };
    // The one-shot's own scale multiplies the source volume: 0.8 × 0.5 = 0.4. Halving a float is
    // exact, so plain equality is enough.
    EXPECT_EQ(output(), (std::vector<float>{0.8f, 0.4f}));
    src->volume = 0.5f;
    // Changing a field alone is not expected to alter running voices; a world frame carries the
    // new value over to them.
    world.StepFrames(1);
    EXPECT_EQ(output(), (std::vector<float>{0.5f, 0.25f}));
    src->mute = true;
    world.StepFrames(1);
    EXPECT_EQ(output(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(src->isPlaying()) << "a muted sound still runs";
}

}  // namespace
