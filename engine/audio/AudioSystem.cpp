/*
 * Keeps the list of voices, advances them by real time and works out how loud each should be. Play
 * adds a voice, Update moves it along and removes it once it has played out, and Stop or StopAll
 * removes it early. The list is changed before the matching hook runs, so a derived backend sees
 * the state as it now stands. The volume setters clamp first and call the hook only when the
 * stored value changes.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Shared by all systems in the process, so an id from one never matches a voice in another. Starts
// at 1 because 0 means no voice.
std::atomic<VoiceId> nextVoice{1};

float ClampVolume(float v) {
    // Infinity and NaN give silence, not full volume.
    return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f;
}

// Pitch 0 would freeze a clip that then never ends; negative pitch is not supported.
float ClampPitch(float p) {
    return std::isfinite(p) ? std::clamp(p, 0.05f, 4.0f) : 1.0f;
}

}  // namespace

// The pointer aims into voices_, so it holds only until a voice is added or removed.
AudioSystem::Voice* AudioSystem::Find(VoiceId id) {
    if (id == 0) return nullptr;
    auto it = std::find_if(voices_.begin(), voices_.end(), [id](const Voice& v) { return v.id == id; });
    return it == voices_.end() ? nullptr : &*it;
}

const AudioSystem::Voice* AudioSystem::Find(VoiceId id) const {
    return const_cast<AudioSystem*>(this)->Find(id);
}

VoiceId AudioSystem::Play(const AudioClip& clip, const VoiceSettings& settings) {
    Voice v;
    v.id = nextVoice++;
    v.clip = &clip;
    v.settings = settings;
    v.settings.volume = ClampVolume(settings.volume);
    v.settings.pitch = ClampPitch(settings.pitch);
    voices_.push_back(v);
    OnVoiceStart(voices_.back());
    return v.id;
}

void AudioSystem::Update(float realDt) {
    // Written this way round so that NaN is turned away along with zero and negative times.
    if (!(realDt > 0)) return;
    std::vector<Voice> ended;
    for (Voice& v : voices_) {
        if (v.paused) continue;
        const double length = v.clip->length();
        v.position += static_cast<double>(realDt) * v.settings.pitch;
        if (v.position < length) continue;
        if (v.settings.loop) {
            // Carries the overshoot into the next pass: 2.3 s into a 2 s clip becomes 0.3 s. A
            // clip of zero length stays at 0, since fmod by 0 gives NaN.
            v.position = length > 0 ? std::fmod(v.position, length) : 0;
        } else {
            ended.push_back(v);
        }
    }
    if (ended.empty()) return;
    // Picks the same voices as the loop above; the copies in `ended` outlive the erase for the
    // hooks.
    std::erase_if(voices_, [](const Voice& v) {
        return !v.settings.loop && !v.paused && v.position >= v.clip->length();
    });
    for (const Voice& v : ended) OnVoiceEnd(v);
}

void AudioSystem::Stop(VoiceId voice) {
    auto it = std::find_if(voices_.begin(), voices_.end(), [voice](const Voice& v) { return v.id == voice; });
    if (voice == 0 || it == voices_.end()) return;
    Voice v = *it;
    voices_.erase(it);
    OnVoiceEnd(v);
}

void AudioSystem::StopAll() {
    std::vector<Voice> all = std::move(voices_);
    // A moved-from vector has unspecified contents, so it is emptied before the hooks run.
    voices_.clear();
    for (const Voice& v : all) OnVoiceEnd(v);
}

void AudioSystem::SetPaused(VoiceId voice, bool paused) {
    Voice* v = Find(voice);
    if (!v || v->paused == paused) return;
    v->paused = paused;
    OnVoicePause(*v, paused);
}

void AudioSystem::SetVolume(VoiceId voice, float volume) {
    Voice* v = Find(voice);
    if (!v) return;
    volume = ClampVolume(volume);
    if (v->settings.volume == volume) return;
    v->settings.volume = volume;
    OnVoiceVolume(*v, Output(*v));
}

bool AudioSystem::IsPlaying(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && !v->paused;
}

bool AudioSystem::Exists(VoiceId voice) const {
    return Find(voice) != nullptr;
}

float AudioSystem::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? static_cast<float>(v->position) : 0.0f;
}

float AudioSystem::OutputVolume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? Output(*v) : 0.0f;
}

std::vector<VoiceId> AudioSystem::Voices() const {
    std::vector<VoiceId> out;
    out.reserve(voices_.size());
    for (const Voice& v : voices_) out.push_back(v.id);
    return out;
}

void AudioSystem::SetMasterVolume(float volume) {
    volume = ClampVolume(volume);
    if (volume == master_) return;
    master_ = volume;
    RefreshVolumes();
}

float AudioSystem::Output(const Voice& v) const {
    // Voice 0.8, master 0.5, overall 1 and channel 0.5 give 0.2.
    return v.settings.volume * master_ * overall_ * channels_[static_cast<int>(v.settings.channel)];
}

void AudioSystem::RefreshVolumes() {
    for (const Voice& v : voices_) OnVoiceVolume(v, Output(v));
}

void AudioSystem::SetChannelVolume(Channel channel, float volume) {
    volume = ClampVolume(volume);
    // Anything but Music lands in slot 0, so this index stays inside the array.
    float& slot = channels_[static_cast<int>(channel) == 1 ? 1 : 0];
    if (slot == volume) return;
    slot = volume;
    RefreshVolumes();
}

void AudioSystem::SetOverallVolume(float volume) {
    volume = ClampVolume(volume);
    if (overall_ == volume) return;
    overall_ = volume;
    RefreshVolumes();
}

}  // namespace engine
