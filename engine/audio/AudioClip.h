#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/FieldCodec.h"

namespace engine {

class Resources;

// A decoded sound: signed 16-bit samples, interleaved when stereo, at the clip's own rate.
//
// Clips live for the whole run in one process-wide table, so a clip pointer never dangles and
// loading a path twice gives the same clip. A clip is named in scene and settings files by
// its key: the asset path of its WAV file ("audio/click.wav"), or "generated:NAME" for a
// clip made in code.
class AudioClip {
  public:
    // Loads a WAV file under the current world's assets folder (or the default one when no
    // world exists). A missing, unreadable or out-of-tree path logs once and gives null.
    static AudioClip* Load(const std::string& key);
    static AudioClip* Load(const Resources& resources, const std::string& key);
    // Makes a clip from samples; a later clip with the same name takes over the name (the
    // earlier one stays valid). Null, with a log line, for an impossible format.
    static AudioClip* Create(const std::string& name, std::vector<int16_t> samples, int channels,
                             int frequency);
    // A mono clip of `seconds` whose samples are `wave(t)` (t in seconds, values in [-1, 1]).
    static AudioClip* Generate(const std::string& name, float seconds, int frequency,
                               const std::function<float(float t)>& wave);

    const std::string& name() const { return name_; }
    const std::string& key() const { return key_; }
    // Seconds of sound at normal pitch.
    float length() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }
    // Samples per channel.
    int frames() const { return static_cast<int>(samples_.size() / static_cast<size_t>(channels_)); }
    const std::vector<int16_t>& samples() const { return samples_; }
    // Unique for the run; backends key their converted copies by it.
    uint64_t id() const { return id_; }

  private:
    AudioClip() = default;
    static AudioClip* Adopt(std::unique_ptr<AudioClip> clip);

    std::string name_, key_;
    std::vector<int16_t> samples_;
    int channels_ = 1;
    int frequency_ = 22050;
    float length_ = 0;
    uint64_t id_ = 0;
};

// Clip fields of components and records hold the clip's key; a clip that does not load reads
// as none (the loader has logged why), so a scene still loads without its sounds.
template <>
struct FieldCodec<AudioClip*> {
    static void Read(AudioClip*& v, const json& j, LoadContext& c, const std::string& n) {
        if (j.is_null())
            v = nullptr;
        else if (j.is_string())
            v = AudioClip::Load(j.get<std::string>());
        else
            c.Error(n, "expected the path of a sound file");
    }
    static json Write(AudioClip* const& v, SaveContext&) { return v ? json(v->key()) : json(nullptr); }
};

}  // namespace engine
