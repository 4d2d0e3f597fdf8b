/*
 * Tests the mixer backend against SDL's dummy driver, and the fall back to silence when no device
 * opens. MixerAudio::Create returns null on failure, and OpenOrSilent turns that into a
 * SilentAudio for the world. Sources must start and end alike on either backend; only the channel
 * count tells them apart. The driver is chosen through an environment variable shared by the whole
 * process, so a test that changes it has to put it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/MixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/World.h"
#include "engine/platform/Log.h"
#include "support/LogLines.h"

namespace {
using roadside::testing::LogLines;

using engine::AudioSource;
using engine::MixerAudio;

// Mixer channels with output, or -1 on the silent backend.
int ChannelsPlaying(engine::World& w) {
    // The cast gives null for another backend, so -1 stays distinct from a mixer with nothing
    // playing, which reports 0.
    auto* mixer = dynamic_cast<MixerAudio*>(&w.audio());
    return mixer ? mixer->ChannelsPlaying() : -1;
}

// What the program does: try the device, keep the silent backend when it will not open.
std::unique_ptr<engine::AudioSystem> OpenOrSilent(bool& opened) {
    auto mixer = MixerAudio::Create();
    opened = mixer != nullptr;
    if (mixer) return mixer;
    return std::make_unique<engine::SilentAudio>();
}

TEST(MixerAudio, DummyDriverOpensOrFallsBackAndTimesSoundsTheSameEitherWay) {
    // The variable must be set by whoever launches the tests; this stops at once if it is not,
    // before a real device could be opened.
    ASSERT_STREQ(std::getenv("SDL_AUDIODRIVER"), "dummy");
    LogLines log;
    engine::World world;
    bool opened = false;
    world.SetAudio(OpenOrSilent(opened));
    ASSERT_FALSE(log.lines.empty()) << "either way the choice is logged";
    EXPECT_EQ(std::string(world.audio().BackendName()), opened ? "mixer" : "silent");

    auto* clip = engine::AudioClip::Load("audio/keypad.wav");
    ASSERT_NE(clip, nullptr);
    auto* src = world.CreateGameObject("Keypad")->AddComponent<AudioSource>();
    src->playOnAwake = false;
    src->SetClip(clip);
    src->volume = 0.5f;
    src->pitch = 1.5f;  // resampled on the mixer
    src->Play();
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(ChannelsPlaying(world), opened ? 1 : -1);
    // Pitch 1.5 shortens the sound to two thirds: 0.3 s of samples would be over after 0.2 s. The
    // extra 0.05 s steps past the end.
    world.StepSeconds(clip->length() / 1.5f + 0.05f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(ChannelsPlaying(world), opened ? 0 : -1);

    src->loop = true;
    src->Play();
    src->PlayOneShot(engine::AudioClip::Load("audio/click.wav"));
    // One second outlasts the click, so the one channel still counted belongs to the loop.
    world.StepSeconds(1.0f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_EQ(ChannelsPlaying(world), opened ? 1 : -1) << "the one-shot is over";
    src->Stop();
    EXPECT_EQ(ChannelsPlaying(world), opened ? 0 : -1);
}

TEST(MixerAudio, OnlyOneDeviceAtATimeAndItReopensAfterClosing) {
    LogLines log;
    auto first = MixerAudio::Create();
    if (!first) GTEST_SKIP() << "no sound device even with the dummy driver";
    EXPECT_EQ(MixerAudio::Create(), nullptr);
    EXPECT_GT(first->deviceFrequency(), 0);
    EXPECT_GT(first->deviceChannels(), 0);
    // Destroying the first mixer frees the device; without this the Create below would return null
    // like the one above.
    first.reset();
    EXPECT_NE(MixerAudio::Create(), nullptr);
}

TEST(MixerAudio, ManySoundsAtOnceGetChannels) {
    LogLines log;
    auto mixer = MixerAudio::Create();
    if (!mixer) GTEST_SKIP() << "no sound device even with the dummy driver";
    auto* clip = engine::AudioClip::Load("audio/coins.wav");
    ASSERT_NE(clip, nullptr);
    std::vector<engine::VoiceId> ids;
    for (int i = 0; i < 40; ++i) ids.push_back(mixer->Play(*clip, {0.2f, 1, false}));
    // Forty overlapping sounds must each hold a channel, so none may be dropped or cut off to make
    // room.
    EXPECT_EQ(mixer->ChannelsPlaying(), 40);
    mixer->StopAll();
    EXPECT_EQ(mixer->ChannelsPlaying(), 0);
}

TEST(MixerAudio, NoDeviceGivesNullWithALogLineAndTheWorldStaysSilent) {
    LogLines log;
    // Copied into a string because the pointer from getenv may not survive the setenv that
    // follows.
    const std::string before = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    auto mixer = MixerAudio::Create();
    // Restored before the checks, since a failing ASSERT leaves the test early and would pass the
    // bad driver on to later tests.
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    EXPECT_EQ(mixer, nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("silent"), std::string::npos) << log.lines[0];

    engine::World world;
    // Starts true so that the false expected below can only come from OpenOrSilent.
    bool opened = true;
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    world.SetAudio(OpenOrSilent(opened));
    setenv("SDL_AUDIODRIVER", before.c_str(), 1);
    EXPECT_FALSE(opened);
    auto* src = world.CreateGameObject("Speaker")->AddComponent<AudioSource>();
    src->SetClip(engine::AudioClip::Load("audio/click.wav"));
    src->Play();
    // The silent backend still keeps time: the click counts as playing now and is over 0.1 s
    // later.
    EXPECT_TRUE(src->isPlaying());
    world.StepSeconds(0.1f);
    EXPECT_FALSE(src->isPlaying());
    EXPECT_NE(MixerAudio::Create(), nullptr) << "a failed attempt leaves nothing half open";
}

}  // namespace
