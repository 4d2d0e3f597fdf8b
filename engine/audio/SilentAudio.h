#pragma once

#include "engine/audio/AudioSystem.h"

namespace engine {

// The backend of headless runs, of tests and of machines without a sound device: the
// AudioSystem bookkeeping (real-time voice timing, volumes) with no output. Named so the
// program's choice of backend reads as one.
class SilentAudio final : public AudioSystem {};

}  // namespace engine
