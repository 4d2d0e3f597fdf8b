#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace roadside {

// Counts a coin label up to a new total, a step each frame, with the coin-counting sound.
// Added by the coin wallet to a counting label's object when it first needs it.
class CoinCounter : public engine::Component {
  public:
    int maxValue = 0;
    int incrementValue = 40;
    bool playAnimation = false;

    static void Bind(engine::TypeBuilder<CoinCounter>& t);

    void OnEnable() override;
    void Update() override;

    void playCountingAnimation(int currentValue, int maximumValue, int incrementValue);
    // Ends a count at once, leaving the label as it is.
    void StopCounting();
    int value() const { return currentValue; }

  private:
    void EnsureAudio();

    engine::Ref<engine::Text> text;
    int currentValue = 0;
    engine::Ref<engine::AudioSource> audioSource;
};

}  // namespace roadside
