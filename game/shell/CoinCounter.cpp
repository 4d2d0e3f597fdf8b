/*
 * Runs a label's number up to a total, one step per frame, and restarts the sound whenever it runs
 * out before the end. playCountingAnimation sets the range and raises the flag, Update advances
 * while the flag is set, and StopCounting clears it. The label is looked up in OnEnable, the audio
 * source there and again at the start of each count.
 */
#include "game/shell/CoinCounter.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/shell/GameSettings.h"

namespace roadside {

ENGINE_REGISTER(CoinCounter);

void CoinCounter::Bind(engine::TypeBuilder<CoinCounter>& t) {
    t.field("maxValue", &CoinCounter::maxValue);
    t.field("incrementValue", &CoinCounter::incrementValue);
    t.field("playAnimation", &CoinCounter::playAnimation);
}

void CoinCounter::OnEnable() {
    text = GetComponent<engine::Text>();
    EnsureAudio();
}

void CoinCounter::EnsureAudio() {
    // A source already on the object is preferred; one is added only when there is none.
    if (!audioSource) {
        audioSource = GetComponent<engine::AudioSource>();
        if (!audioSource) {
            auto* source = gameObject().AddComponent<engine::AudioSource>();
            source->playOnAwake = false;
            audioSource = source;
        }
    }
    audioSource->SetClip(GameSettings::getCoinsCountingSound());
}

void CoinCounter::playCountingAnimation(int current, int maximumValue, int increment) {
    currentValue = current;
    maxValue = maximumValue;
    // A step of 0 would never arrive.
    incrementValue = increment > 0 ? increment : 1;
    playAnimation = true;
    EnsureAudio();
    audioSource->Play();
}

void CoinCounter::Update() {
    if (!playAnimation) return;
    if (currentValue < maxValue) {
        currentValue += incrementValue;
        // The last step is clamped: from 0 to 100 by 40 the label shows 40, 80, 100, and the
        // following frame ends the count.
        if (currentValue >= maxValue)
            currentValue = maxValue;
        else if (!audioSource->isPlaying())
            audioSource->Play();
        if (engine::Text* label = text.get()) label->SetText(std::to_string(currentValue));
        return;
    }
    // Reached: the count ends with its sound (also when there is no sound to stop).
    StopCounting();
}

void CoinCounter::StopCounting() {
    playAnimation = false;
    if (engine::AudioSource* source = audioSource.get(); source && source->isPlaying()) source->Stop();
}

}  // namespace roadside
