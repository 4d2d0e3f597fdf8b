#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class AudioClip;

// A sound being played: an id handed out by AudioSystem::Play, never reused within a run.
// 0 is no voice.
using VoiceId = uint64_t;

// Sound output for a world. This base class is the silent backend: it keeps every voice's
// timing in real seconds, so a clip that is not looped stops playing after its length (over
// its pitch) whether or not anything is heard, and it plays nothing. Real backends derive
// from it and follow its bookkeeping through the On* hooks; the timing stays here, so a
// headless run and a run with sound see the same voices start and end.
//
// The world calls Update once a frame with the frame's real time; the time scale does not
// touch sound.
class AudioSystem {
  public:
    // The player's own loudness controls: music and effects apart, and everything. They sit
    // beside the master volume, which the game itself turns down and up (pauses).
    enum class Channel { Effects = 0, Music = 1 };

    struct VoiceSettings {
        float volume = 1;  // the voice's own volume, 0..1, before the master volume
        float pitch = 1;   // playback speed, 0.05..4
        bool loop = false;
        Channel channel = Channel::Effects;
    };

    AudioSystem() = default;
    virtual ~AudioSystem() = default;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    virtual void Update(float realDt);
    virtual const char* BackendName() const { return "silent"; }

    VoiceId Play(const AudioClip& clip, const VoiceSettings& settings);
    // Stopping an ended or unknown voice does nothing.
    void Stop(VoiceId voice);
    void StopAll();
    void SetPaused(VoiceId voice, bool paused);
    void SetVolume(VoiceId voice, float volume);

    // Started, not ended, not paused.
    bool IsPlaying(VoiceId voice) const;
    // Started and not ended (playing or paused).
    bool Exists(VoiceId voice) const;
    // Seconds into the clip (at the clip's own rate); 0 for no voice.
    float Position(VoiceId voice) const;
    // What reaches the output: the voice's volume times the master volume, its channel's
    // volume and the player's overall volume.
    float OutputVolume(VoiceId voice) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }
    // Every voice that exists, oldest first.
    std::vector<VoiceId> Voices() const;

    // Master volume, 0..1, multiplied into every voice.
    void SetMasterVolume(float volume);
    float masterVolume() const { return master_; }
    // The player's settings, 0..1 each.
    void SetChannelVolume(Channel channel, float volume);
    float channelVolume(Channel channel) const { return channels_[static_cast<int>(channel)]; }
    void SetOverallVolume(float volume);
    float overallVolume() const { return overall_; }

  protected:
    struct Voice {
        VoiceId id = 0;
        const AudioClip* clip = nullptr;  // clips are never freed (see AudioClip)
        VoiceSettings settings;
        double position = 0;  // seconds into the clip
        bool paused = false;
    };

    // Called after the bookkeeping changed: a voice started, ended (stopped or played out),
    // was paused or resumed, or its output volume changed.
    virtual void OnVoiceStart(const Voice& v) {}
    virtual void OnVoiceEnd(const Voice& v) {}
    virtual void OnVoicePause(const Voice& v, bool paused) {}
    virtual void OnVoiceVolume(const Voice& v, float outputVolume) {}

    const std::vector<Voice>& voices() const { return voices_; }
    // The voice's volume with every control applied: what the output should play it at.
    float Output(const Voice& v) const;

  private:
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;

    void RefreshVolumes();

    std::vector<Voice> voices_;
    float master_ = 1;
    float overall_ = 1;
    float channels_[2] = {1, 1};
};

}  // namespace engine
