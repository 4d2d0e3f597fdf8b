/*
 * Checks on a bare AudioSystem, without world or device, that a voice's output is the product of
 * its own volume, its channel's volume, the overall volume and the master volume.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"

namespace {

using engine::AudioSystem;
using Channel = AudioSystem::Channel;

TEST(AudioSystem, ThePlayersVolumesStackWithTheMasterAndKeepMusicAndEffectsApart) {
    AudioSystem audio;
    engine::AudioClip* clip =
        engine::AudioClip::Generate("channels-test", 5.0f, 8000, [](float) { return 0.0f; });
    // Both voices loop and time is never stepped, so neither can end during the checks.
    const engine::VoiceId effect = audio.Play(*clip, {0.8f, 1, true, Channel::Effects});
    const engine::VoiceId music = audio.Play(*clip, {0.5f, 1, true, Channel::Music});

    audio.SetChannelVolume(Channel::Music, 0.5f);
    EXPECT_FLOAT_EQ(audio.OutputVolume(effect), 0.8f);
    EXPECT_FLOAT_EQ(audio.OutputVolume(music), 0.25f);
    audio.SetChannelVolume(Channel::Effects, 0.25f);
    EXPECT_FLOAT_EQ(audio.OutputVolume(effect), 0.2f);
    audio.SetOverallVolume(0.5f);
    // All factors multiply: 0.8 × 0.25 × 0.5 = 0.1 for the effect and 0.5 × 0.5 × 0.5 = 0.125 for
    // the music.
    EXPECT_FLOAT_EQ(audio.OutputVolume(effect), 0.1f);
    EXPECT_FLOAT_EQ(audio.OutputVolume(music), 0.125f);

    // The game's own pause silences and restores everything without touching the player's.
    audio.SetMasterVolume(0);
    EXPECT_FLOAT_EQ(audio.OutputVolume(music), 0);
    audio.SetMasterVolume(1);
    EXPECT_FLOAT_EQ(audio.OutputVolume(music), 0.125f);
    EXPECT_FLOAT_EQ(audio.channelVolume(Channel::Music), 0.5f);

    audio.SetChannelVolume(Channel::Music, 7);  // out of range
    // A volume of 7 is clamped to 1 rather than ignored, which would have left 0.5.
    EXPECT_FLOAT_EQ(audio.channelVolume(Channel::Music), 1);
}

}  // namespace
