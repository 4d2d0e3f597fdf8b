#pragma once

namespace engine {

// Sound output; the base is the silent backend. (Filled in by the audio module.)
class AudioSystem {
public:
    virtual ~AudioSystem() = default;
    virtual void Update(float realDt) {}
};

}  // namespace engine
