/*
 * Gives a scene its interface sounds through two audio sources added to its own object, one for
 * the button click and one for event clips. Prepare creates them and hooks up the buttons, called
 * from OnEnable or from whichever sound is asked for first. The static calls go through Instance,
 * which Awake sets, and do nothing while it is empty.
 */
#include "game/shell/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/shell/GameSettings.h"

namespace roadside {

ENGINE_REGISTER(SoundManager);

void SoundManager::Bind(engine::TypeBuilder<SoundManager>& t) {
    t.op("playButtonClickSound", &SoundManager::playButtonClickSound);
    t.op("addListenerToAllBtns", &SoundManager::addListenerToAllBtns);
}

void SoundManager::Awake() {
    Instance = this;
}

void SoundManager::OnEnable() {
    Prepare();
}

void SoundManager::Prepare() {
    // On an inactive object the flag stays false, so a later call can still do the work. Once set,
    // it keeps a re-enable from adding more sources and a second listener to each button.
    if (prepared_ || !gameObject().activeInHierarchy()) return;
    prepared_ = true;
    auto quiet = [this] {
        auto* source = gameObject().AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        source->loop = false;
        return source;
    };
    buttonClickSoundSource = quiet();
    buttonClickSoundSource->SetClip(GameSettings::getButtonClickSound());
    eventSoundSource = quiet();
    vehicleSoundSources.clear();
    addListenerToAllBtns();
}

void SoundManager::playButtonClickSound() {
    Prepare();
    engine::AudioSource* source = buttonClickSoundSource.get();
    if (!source) return;
    if (source->isPlaying()) source->Stop();
    source->Play();
}

void SoundManager::PlayClip(engine::AudioClip* clip) {
    Prepare();
    if (engine::AudioSource* source = eventSoundSource.get()) source->PlayOneShot(clip);
}

void SoundManager::addListenerToAllBtns() {
    engine::Ref<SoundManager> self(this);
    for (engine::Button* button : world().FindObjectsOfType<engine::Button>(true))
        button->onClick.AddListener([self] {
            if (SoundManager* manager = self.get()) manager->playButtonClickSound();
        });
}

void SoundManager::Click() {
    if (SoundManager* manager = Instance.get()) manager->playButtonClickSound();
}

void SoundManager::PlayOnEventSource(engine::AudioClip* clip) {
    if (SoundManager* manager = Instance.get()) manager->PlayClip(clip);
}

}  // namespace roadside
