#pragma once

#include "engine/core/TypeBuilder.h"
#include "game/story/Audio_Type.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace roadside {

// One row of the sound table: the clip of a kind of effect. The first row of a kind wins.
struct SoundsDetails {
    Audio_Type audio_Type = Audio_Type::None;
    engine::AudioClip* audioClip = nullptr;

    static void Bind(engine::RecordBuilder<SoundsDetails>& r);
};

}  // namespace roadside
