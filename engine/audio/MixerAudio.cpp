/*
 * Gives the voices kept by AudioSystem real output through SDL_mixer. Create opens the device and
 * fills Impl, which owns the device, the converted samples and the two tables linking voices and
 * mixer channels. When a voice starts, its clip is converted to the device's format, once per
 * pitch, and put on a free channel; the later hooks look that channel up to change or halt it. A
 * voice that gets no chunk or channel stays silent while its timing runs on in the base class.
 */
#include "engine/audio/MixerAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Log.h"

namespace engine {

namespace {

constexpr int kFirstChannels = 16;
constexpr int kMaxChannels = 128;
// Set once Create has opened the device and cleared by ~Impl, so a second mixer is refused while
// the first lives.
bool deviceOpen = false;

int MixVolume(float v) {
    // Half volume gives 64 of the mixer's 128 steps.
    return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

struct MixerAudio::Impl {
    // A clip converted to the device's format, at one pitch (played faster or slower by
    // resampling from a rate scaled by the pitch).
    struct Converted {
        std::vector<Uint8> bytes;
        Mix_Chunk* chunk = nullptr;
    };

    // `channels` is the device's output count (2 for stereo), while `allocated` below is how many
    // mixer channels exist.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    int allocated = 0;
    // Keyed by clip id and pitch in hundredths. Map entries stay put when others are added, which
    // matters because each chunk points into its entry's `bytes`.
    std::map<std::pair<uint64_t, int>, Converted> converted;
    std::vector<VoiceId> channelOwner;              // voice now on each channel
    std::unordered_map<VoiceId, int> voiceChannel;  // channel of each voice with output

    ~Impl() {
        // Output must stop before the chunks go, and the chunks are freed while the mixer is still
        // open.
        Mix_HaltChannel(-1);
        for (auto& [key, c] : converted)
            if (c.chunk) Mix_FreeChunk(c.chunk);  // the samples are ours, freed with `bytes`
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        deviceOpen = false;
    }

    Mix_Chunk* ChunkFor(const AudioClip& clip, float pitch) {
        const int pitchKey = static_cast<int>(std::lround(pitch * 100));
        auto key = std::make_pair(clip.id(), pitchKey);
        if (auto it = converted.find(key); it != converted.end()) return it->second.chunk;
        Converted& out = converted[key];  // a failed conversion stays as a null chunk, tried once
        if (clip.samples().empty()) return nullptr;
        // Claiming a higher source rate makes the clip come out shorter and higher: 22050 Hz at
        // pitch 1.5 is declared as 33075 Hz, so one second of sound plays in two thirds of a
        // second.
        const int sourceRate =
            std::max(1, static_cast<int>(std::lround(clip.frequency() * (pitchKey / 100.0))));
        SDL_AudioCVT cvt;
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip.channels()), sourceRate, format,
                              static_cast<Uint8>(channels), frequency) < 0) {
            Log::Warning("Sound \"" + clip.name() +
                         "\" cannot be converted for the device: " + SDL_GetError());
            return nullptr;
        }
        const size_t inBytes = clip.samples().size() * sizeof(int16_t);
        // SDL converts in place, so the buffer needs room for the largest intermediate size,
        // len_mult times the input.
        out.bytes.resize(inBytes * static_cast<size_t>(std::max(cvt.len_mult, 1)));
        std::memcpy(out.bytes.data(), clip.samples().data(), inBytes);
        cvt.buf = out.bytes.data();
        cvt.len = static_cast<int>(inBytes);
        if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
            Log::Warning("Sound \"" + clip.name() +
                         "\" cannot be converted for the device: " + SDL_GetError());
            out.bytes.clear();
            return nullptr;
        }
        // Cut to the final size before the chunk takes the pointer; a reallocation after that
        // would leave it dangling.
        out.bytes.resize(cvt.needed ? static_cast<size_t>(cvt.len_cvt) : inBytes);
        out.chunk = Mix_QuickLoad_RAW(out.bytes.data(), static_cast<Uint32>(out.bytes.size()));
        return out.chunk;
    }

    int PlayOnFreeChannel(Mix_Chunk* chunk, bool loop) {
        int ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        // With no channel free, the pool doubles from 16 to 32, 64 and at last 128, with a new try
        // each time. At the limit the result stays negative.
        while (ch < 0 && allocated < kMaxChannels) {
            allocated = Mix_AllocateChannels(std::min(allocated * 2, kMaxChannels));
            channelOwner.resize(static_cast<size_t>(allocated), 0);
            ch = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        }
        return ch;
    }

    // The channel of `id`, if it still carries that voice (a channel that ran dry early may
    // have gone to a newer voice since).
    int ChannelOf(VoiceId id) const {
        auto it = voiceChannel.find(id);
        if (it == voiceChannel.end()) return -1;
        int ch = it->second;
        return ch >= 0 && ch < static_cast<int>(channelOwner.size()) && channelOwner[ch] == id ? ch : -1;
    }
};

std::unique_ptr<MixerAudio> MixerAudio::Create() {
    if (deviceOpen) {
        Log::Warning("Sound device already open; using silent audio");
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("No sound device (") + SDL_GetError() + "); using silent audio");
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        Log::Warning(std::string("Sound device did not open (") + Mix_GetError() + "); using silent audio");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    // Made only once the device is open, since ~Impl closes it.
    auto impl = std::make_unique<Impl>();
    deviceOpen = true;
    Mix_QuerySpec(&impl->frequency, &impl->format, &impl->channels);
    impl->allocated = Mix_AllocateChannels(kFirstChannels);
    impl->channelOwner.assign(static_cast<size_t>(impl->allocated), 0);
    const char* driver = SDL_GetCurrentAudioDriver();
    Log::Info("Sound: " + std::string(driver ? driver : "unknown") + " driver, " +
              std::to_string(impl->frequency) + " Hz, " + std::to_string(impl->channels) + " channels");
    return std::unique_ptr<MixerAudio>(new MixerAudio(std::move(impl)));
}

MixerAudio::MixerAudio(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

MixerAudio::~MixerAudio() {
    // Voices end without calling back into a half-destroyed object; the device goes with impl_.
    impl_.reset();
}

int MixerAudio::deviceFrequency() const {
    return impl_->frequency;
}
int MixerAudio::deviceChannels() const {
    return impl_->channels;
}

int MixerAudio::ChannelsPlaying() const {
    return Mix_Playing(-1);
}

void MixerAudio::OnVoiceStart(const Voice& v) {
    Mix_Chunk* chunk = impl_->ChunkFor(*v.clip, v.settings.pitch);
    if (!chunk) return;  // timing goes on without output
    int ch = impl_->PlayOnFreeChannel(chunk, v.settings.loop);
    if (ch < 0) return;
    // Set after starting, as the channel is known only then and may still hold its last user's
    // volume.
    Mix_Volume(ch, MixVolume(Output(v)));
    impl_->channelOwner[ch] = v.id;
    impl_->voiceChannel[v.id] = ch;
}

void MixerAudio::OnVoiceEnd(const Voice& v) {
    // Looked up before the erase, which removes the entry ChannelOf reads. A negative result means
    // the voice had no output or a newer one has the channel, and halting would cut that one off.
    int ch = impl_->ChannelOf(v.id);
    impl_->voiceChannel.erase(v.id);
    if (ch < 0) return;
    Mix_HaltChannel(ch);
    impl_->channelOwner[ch] = 0;
}

void MixerAudio::OnVoicePause(const Voice& v, bool paused) {
    int ch = impl_->ChannelOf(v.id);
    if (ch < 0) return;
    if (paused)
        Mix_Pause(ch);
    else
        Mix_Resume(ch);
}

void MixerAudio::OnVoiceVolume(const Voice& v, float outputVolume) {
    int ch = impl_->ChannelOf(v.id);
    if (ch >= 0) Mix_Volume(ch, MixVolume(outputVolume));
}

}  // namespace engine
