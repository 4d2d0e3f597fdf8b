/*
 * Checks that the master volume scales voices and is clamped to its range. A recording backend
 * stands in for the sound device: the world owns it, and its callbacks keep a table of the level
 * each running voice was last given, which the test reads without stepping a frame.
 */
#include <gtest/gtest.h>

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"

namespace {

using engine::AudioListener;
using engine::AudioSource;

// A backend that keeps what it would send to the device, as a real one would get it.
class RecordingAudio : public engine::AudioSystem {
  public:
    std::map<engine::VoiceId, float> level;

  protected:
    void OnVoiceStart(const Voice& v) override { level[v.id] = OutputVolume(v.id); }
    void OnVoiceVolume(const Voice& v, float out) override { level[v.id] = out; }
    void OnVoiceEnd(const Voice& v) override { level.erase(v.id); }
};

TEST(AudioListener, MasterVolumeMultipliesEverySound) {
    engine::World world;
    auto backend = std::make_unique<RecordingAudio>();
    // Taken before the move, since the world owns the backend afterwards.
    RecordingAudio* out = backend.get();
    world.SetAudio(std::move(backend));
    auto* clip = engine::AudioClip::Generate("hum", 2.0f, 22050, [](float) { return 0.1f; });
    auto* loud = world.CreateGameObject("Loud")->AddComponent<AudioSource>();
    auto* soft = world.CreateGameObject("Soft")->AddComponent<AudioSource>();
    soft->volume = 0.5f;
    for (auto* s : {loud, soft}) s->SetClip(clip);

    AudioListener::SetVolume(0.4f);
    loud->Play();
    soft->Play();
    auto levels = [&] {
        std::vector<float> v;
        // The map is ordered by voice id, so the expected lists rely on the first sound started
        // having the lower id.
        for (auto& [id, l] : out->level) v.push_back(l);
        return v;
    };
    // Source volume times master: 1 x 0.4 and 0.5 x 0.4.
    EXPECT_EQ(levels(), (std::vector<float>{0.4f, 0.2f})) << "sounds started under a lowered master";

    // The pause screen's silence and its return: sounds already playing follow.
    AudioListener::SetVolume(0);
    EXPECT_EQ(levels(), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_TRUE(loud->isPlaying()) << "silenced, not stopped";
    AudioListener::SetVolume(1);
    EXPECT_EQ(levels(), (std::vector<float>{1.0f, 0.5f}));
    EXPECT_EQ(AudioListener::volume(), 1.0f);
}

TEST(AudioListener, VolumeStaysBetweenZeroAndOne) {
    engine::World world;
    struct Case {
        float set, got;
    } cases[] = {{0.25f, 0.25f}, {3, 1}, {-1, 0}, {NAN, 0}};
    for (auto& c : cases) {
        AudioListener::SetVolume(c.set);
        // NaN compares unequal to everything, itself included, so its case passes only if it was
        // turned into a real 0.
        EXPECT_EQ(AudioListener::volume(), c.got) << c.set;
    }
}

}  // namespace
