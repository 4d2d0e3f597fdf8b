#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
template <class T>
class TypeBuilder;

// Plays clips from a scene object. One main voice (Play) and any number of one-shots
// (PlayOneShot) at a time; isPlaying() covers both, and Stop() ends both, so a source that is
// stopped and played again restarts its sound instead of doubling it.
//
// Sounds run on real time: they go on at time scale 0 and end after the clip's length over
// the pitch, heard or not. A source stops its sounds when it is disabled, its object is
// deactivated, or it is destroyed; with playOnAwake it starts its clip each time it is enabled.
class AudioSource : public Component {
  public:
    static void Bind(TypeBuilder<AudioSource>& t);

    std::string clip;  // key of the clip (AudioClip), e.g. "audio/click.wav"; empty: none
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnAwake = true;
    bool mute = false;
    // Music follows the player's music volume; everything else is an effect.
    bool music = false;

    // Takes `c` as the clip (null: none); a sound already playing goes on.
    void SetClip(AudioClip* c);
    // The clip that `clip` names, loaded on first use; null when none or it does not load.
    AudioClip* GetClip();

    // Starts the clip from its beginning on the main voice; nothing when there is no clip or
    // the source is not active and enabled.
    void Play();
    void Stop();
    void Pause();
    void UnPause();
    // Plays `c` once at `volumeScale` times the source's volume, alongside whatever plays.
    void PlayOneShot(AudioClip* c, float volumeScale = 1);
    bool isPlaying() const;
    // Seconds into the main voice's clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioSystem& System() const;
    float EffectiveVolume() const { return mute ? 0.0f : volume; }
    AudioSystem::Channel Channel() const {
        return music ? AudioSystem::Channel::Music : AudioSystem::Channel::Effects;
    }
    void Prune();

    AudioClip* resolved_ = nullptr;
    std::string resolvedKey_;
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
