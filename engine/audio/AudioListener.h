#pragma once

#include "engine/core/Component.h"

namespace engine {

// The ear of the scene, usually on the camera. Its volume is the master volume of the
// current world: every sound plays at its own volume times this (0 silences everything,
// 1 leaves sounds as they are).
class AudioListener : public Component {
  public:
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
