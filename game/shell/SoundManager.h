#pragma once

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"

namespace engine {
class AudioClip;
}  // namespace engine

namespace roadside {

// The interface sounds of a scene: every button that exists when the scene starts clicks, and
// one channel plays result sounds (level complete, purchase, not enough coins).
class SoundManager : public engine::Component {
  public:
    static inline engine::Ref<SoundManager> Instance;

    static void Bind(engine::TypeBuilder<SoundManager>& t);

    void Awake() override;
    void OnEnable() override;

    // Restarts the click rather than doubling it, so a button whose handler also asks for the
    // click still sounds once.
    void playButtonClickSound();
    // Plays `clip` once on the event channel, over whatever already plays there.
    void PlayClip(engine::AudioClip* clip);
    // Gives every button known now, shown or hidden, the click sound.
    void addListenerToAllBtns();

    engine::AudioSource* eventSource() const { return eventSoundSource.get(); }
    engine::AudioSource* clickSource() const { return buttonClickSoundSource.get(); }

    // The same two sounds through the scene's manager, skipped when the scene has none.
    static void Click();
    static void PlayOnEventSource(engine::AudioClip* clip);

  private:
    // Adds the two sources and the click listeners, once; a result sound asked for by another
    // component while the scene is still starting prepares them early.
    void Prepare();

    engine::Ref<engine::AudioSource> buttonClickSoundSource;
    engine::Ref<engine::AudioSource> eventSoundSource;
    // Kept for vehicle sounds; nothing plays on them yet.
    std::vector<engine::Ref<engine::AudioSource>> vehicleSoundSources;
    bool prepared_ = false;
};

}  // namespace roadside
