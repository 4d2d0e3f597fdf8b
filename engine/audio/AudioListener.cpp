/*
 * Forwards the static volume calls to the current world's audio system, so the setting belongs to
 * that world and not to a listener instance.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER(AudioListener);

void AudioListener::SetVolume(float volume) {
    World::Current().audio().SetMasterVolume(volume);
}

float AudioListener::volume() {
    return World::Current().audio().masterVolume();
}

}  // namespace engine
