/*
 * Turns the component's plain fields into voices of the world's AudioSystem and holds on to them
 * by id. Play and PlayOneShot start voices with the settings of that moment; LateUpdate then drops
 * the ids of voices that have ended and carries volume and mute to the rest. Pitch, loop and music
 * are read only when a voice starts, so a change to them is heard from the next one on. Disabling
 * the source stops the main voice and the one-shots alike.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

void AudioSource::Bind(TypeBuilder<AudioSource>& t) {
    t.field("clip", &AudioSource::clip);
    t.field("volume", &AudioSource::volume);
    t.field("pitch", &AudioSource::pitch);
    t.field("loop", &AudioSource::loop);
    t.field("playOnAwake", &AudioSource::playOnAwake);
    t.field("mute", &AudioSource::mute);
    t.field("music", &AudioSource::music);
    t.op("Play", &AudioSource::Play);
    t.op("Stop", &AudioSource::Stop);
    t.op("Pause", &AudioSource::Pause);
    t.op("UnPause", &AudioSource::UnPause);
}
ENGINE_REGISTER(AudioSource);

AudioSystem& AudioSource::System() const {
    return world().audio();
}

// Remembers the key along with the pointer, so GetClip returns this very clip without a load, even
// if a later clip has taken over its name.
void AudioSource::SetClip(AudioClip* c) {
    resolved_ = c;
    clip = c ? c->key() : std::string();
    resolvedKey_ = clip;
}

AudioClip* AudioSource::GetClip() {
    if (clip != resolvedKey_) {
        // Stored before loading, so a key that fails to load is tried once and not again until
        // `clip` changes.
        resolvedKey_ = clip;
        resolved_ = clip.empty() ? nullptr : AudioClip::Load(clip);
    }
    return resolved_;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;
    AudioClip* c = GetClip();
    if (!c) return;
    // Only the main voice is replaced; one-shots play on.
    System().Stop(main_);
    main_ = System().Play(*c, {EffectiveVolume(), pitch, loop, Channel()});
}

void AudioSource::Stop() {
    AudioSystem& audio = System();
    audio.Stop(main_);
    main_ = 0;
    for (const OneShot& s : oneShots_) audio.Stop(s.voice);
    oneShots_.clear();
}

void AudioSource::Pause() {
    AudioSystem& audio = System();
    audio.SetPaused(main_, true);
    for (const OneShot& s : oneShots_) audio.SetPaused(s.voice, true);
}

void AudioSource::UnPause() {
    AudioSystem& audio = System();
    audio.SetPaused(main_, false);
    for (const OneShot& s : oneShots_) audio.SetPaused(s.voice, false);
}

void AudioSource::PlayOneShot(AudioClip* c, float volumeScale) {
    if (!c || !isActiveAndEnabled()) return;
    Prune();
    volumeScale = std::max(volumeScale, 0.0f);
    // Volume 0.5 with scale 0.5 plays at 0.25. The scale is kept so that LateUpdate can apply it
    // again.
    VoiceId v = System().Play(*c, {EffectiveVolume() * volumeScale, pitch, false, Channel()});
    oneShots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    const AudioSystem& audio = System();
    if (audio.IsPlaying(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return audio.IsPlaying(s.voice); });
}

float AudioSource::time() const {
    return System().Position(main_);
}

// Paused voices still exist, so their ids survive this and UnPause can reach them.
void AudioSource::Prune() {
    const AudioSystem& audio = System();
    if (main_ && !audio.Exists(main_)) main_ = 0;
    std::erase_if(oneShots_, [&](const OneShot& s) { return !audio.Exists(s.voice); });
}

void AudioSource::OnEnable() {
    if (playOnAwake && GetClip()) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::LateUpdate() {
    // Game code sets volume and mute as plain fields; carry changes to the sounds playing.
    Prune();
    if (!main_ && oneShots_.empty()) return;
    const float v = EffectiveVolume();
    AudioSystem& audio = System();
    audio.SetVolume(main_, v);
    for (const OneShot& s : oneShots_) audio.SetVolume(s.voice, v * s.scale);
}

}  // namespace engine
