#pragma once

#include <memory>

#include "engine/audio/AudioSystem.h"

namespace engine {

// Sound through SDL2_mixer: each voice gets a mixer channel, at the voice's volume times the
// master volume. Timing stays with the AudioSystem bookkeeping, so the end of a voice is the
// same moment as on the silent backend; the channel is halted then if it has not run dry.
// Only one can be open at a time (the mixer is one per process).
class MixerAudio final : public AudioSystem {
  public:
    // Opens the default sound device (SDL_AUDIODRIVER picks the driver; "dummy" works without
    // hardware). Null, with a log line, when the device cannot be opened: the caller keeps the
    // silent backend.
    static std::unique_ptr<MixerAudio> Create();
    ~MixerAudio() override;

    const char* BackendName() const override { return "mixer"; }
    // The device's output rate and channel count, as opened.
    int deviceFrequency() const;
    int deviceChannels() const;
    // Mixer channels that have output right now.
    int ChannelsPlaying() const;

  protected:
    void OnVoiceStart(const Voice& v) override;
    void OnVoiceEnd(const Voice& v) override;
    void OnVoicePause(const Voice& v, bool paused) override;
    void OnVoiceVolume(const Voice& v, float outputVolume) override;

  private:
    struct Impl;
    explicit MixerAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
