#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeBuilder.h"
#include "game/characters/Animations.h"
#include "game/characters/PositionHandler.h"

namespace engine {
class Animator;
}  // namespace engine

namespace roadside {

// Plays the player's body in the third person for cut-scene moments: the avatar is put at a
// pose point, the controllable player and the controls are hidden, a fixed camera may take
// over, and the avatar steps through a sequence of controller values defined in the scene.
// Each exit of a step state (LeaveStateOfAnimation) moves it one step on.
class PlayerAnimationAndPositionHandler : public engine::Component {
  public:
    // Taken at creation; the last one created wins.
    static inline engine::Ref<PlayerAnimationAndPositionHandler> Instance;

    // The avatar: an Animator and the tag "Player".
    engine::Ref<engine::GameObject> animPlayer;
    std::vector<PositionHandler> playerPositionHandler;
    std::vector<Animations> playerAnimations;
    std::string animInt = "AnimInt";
    std::string isSitting = "IsSitting";
    std::string canExit = "CanExit";
    bool isToShowAnimInStart = false;
    int currentAnimIndex = 3;
    int currentAnimationTypeIndex = 0;
    bool isAnimStarted = false;
    engine::Ref<engine::Animator> playerAnimator;
    engine::Ref<engine::GameObject> player;

    static void Bind(engine::TypeBuilder<PlayerAnimationAndPositionHandler>& t);

    void Awake() override;
    void OnEnable() override;

    void startAnimation(int index);
    void setPlayerPosition(int index);
    // Gives control back to the player at that place (an object's transform, or a pose point).
    void setOriginalPlayerPos(engine::GameObject* playerTransform);
    void setOriginalPlayerPos(int index);
    void setPlayerBoolean(const std::string& nameOfBool, bool boolean);
    void resetAnimator();
    void setPlayerInteger(int index);
    void setPlayerInteger();
    void checkIsSitting();
    // The next step's type (0 once the sequence has ended).
    int getNextAnim();

  private:
    const Animations* Sequence(int index) const;
    engine::Transform* PosePoint(int index) const;
    void ReturnPlayerTo(const engine::Transform& place);

    bool fetched_ = false;
};

}  // namespace roadside
