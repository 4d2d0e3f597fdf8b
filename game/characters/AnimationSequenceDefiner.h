#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/AnimationTypes.h"

namespace engine {
class Animator;
}  // namespace engine

namespace roadside {

// Plays a story character's own step sequence: each start applies the next step's
// controller values and fires its event list. Enabling the component starts over.
class AnimationSequenceDefiner : public engine::Component {
  public:
    bool isPlayOnAwake = true;
    float timeToStartAnim = 0;  // seconds of game time
    std::vector<AnimationTypes> animationTypes;
    int currentAnimationTypeIndex = 0;
    bool isAnimStarted = false;
    // Copied from the avatar's handler when enabled.
    std::string sittingBool;
    std::string animInteger;
    engine::Ref<engine::Animator> animator;

    static void Bind(engine::TypeBuilder<AnimationSequenceDefiner>& t);

    void OnEnable() override;

    void startAnimation(float time);
    void startAnimation();
    int getNextAnim();
    void setInteger(int value);

  private:
    void Apply(const AnimationTypes& step);
};

}  // namespace roadside
