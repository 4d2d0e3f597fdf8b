/*
 * Drives an avatar through a list of steps by writing one integer animator parameter.
 * startAnimation fires the first step's event, poses the avatar, hides the player and writes the
 * first type; after that, each getNextAnim call hands out one further type until the steps run out
 * and isAnimStarted drops. currentAnimIndex picks the sequence and currentAnimationTypeIndex the
 * step, so both must be set before checkIsSitting or getNextAnim runs. setOriginalPlayerPos swaps
 * the avatar back for the player, while resetAnimator only clears the parameters and the started
 * flag.
 */
#include "game/characters/PlayerAnimationAndPositionHandler.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/characters/AnimationDefiner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/UIToggleHandler.h"
#include "game/story/CameraPositionController.h"

namespace roadside {

ENGINE_REGISTER(PlayerAnimationAndPositionHandler);

void PlayerAnimationAndPositionHandler::Bind(engine::TypeBuilder<PlayerAnimationAndPositionHandler>& t) {
    using Self = PlayerAnimationAndPositionHandler;
    t.field("animPlayer", &Self::animPlayer);
    t.field("playerPositionHandler", &Self::playerPositionHandler);
    t.field("playerAnimations", &Self::playerAnimations);
    t.field("animInt", &Self::animInt);
    t.field("isSitting", &Self::isSitting);
    t.field("canExit", &Self::canExit);
    t.field("isToShowAnimInStart", &Self::isToShowAnimInStart);
    t.field("currentAnimIndex", &Self::currentAnimIndex);
    t.field("currentAnimationTypeIndex", &Self::currentAnimationTypeIndex);
    t.field("isAnimStarted", &Self::isAnimStarted);
    t.field("playerAnimator", &Self::playerAnimator);
    t.field("player", &Self::player);
    t.op("startAnimation", &Self::startAnimation);
    t.op("setPlayerPosition", &Self::setPlayerPosition);
    // The name is overloaded, so the cast picks which member function is bound.
    t.op("setOriginalPlayerPos",
         static_cast<void (Self::*)(engine::GameObject*)>(&Self::setOriginalPlayerPos));
    t.op("setOriginalPlayerPos", static_cast<void (Self::*)(int)>(&Self::setOriginalPlayerPos));
    t.op("resetAnimator", &Self::resetAnimator);
    t.op("setPlayerInteger", static_cast<void (Self::*)(int)>(&Self::setPlayerInteger));
    t.op("setPlayerInteger", static_cast<void (Self::*)()>(&Self::setPlayerInteger));
    t.op("checkIsSitting", &Self::checkIsSitting);
    t.op("getNextAnim", &Self::getNextAnim);
}

void PlayerAnimationAndPositionHandler::Awake() {
    Instance = this;
}

void PlayerAnimationAndPositionHandler::OnEnable() {
    // Enabling the component again neither repeats the lookups nor restarts the opening sequence.
    if (fetched_) return;
    fetched_ = true;
    if (GameManager::Instance) player = GameManager::Instance->CurrentPlayer();
    if (animPlayer) playerAnimator = animPlayer->GetComponent<engine::Animator>();
    // Comes after the lookups because startAnimation uses both the player and the animator fetched
    // above.
    if (isToShowAnimInStart) startAnimation(currentAnimIndex);
}

// The result points into playerAnimations and is valid only until that vector changes. An index
// out of range is logged and gives null.
const Animations* PlayerAnimationAndPositionHandler::Sequence(int index) const {
    if (index < 0 || index >= static_cast<int>(playerAnimations.size())) {
        engine::Log::Error(gameObject().Path() + ": PlayerAnimationAndPositionHandler has no sequence " +
                           std::to_string(index));
        return nullptr;
    }
    return &playerAnimations[static_cast<size_t>(index)];
}

// An entry with no transform set counts as missing too, just like an index out of range.
engine::Transform* PlayerAnimationAndPositionHandler::PosePoint(int index) const {
    if (index < 0 || index >= static_cast<int>(playerPositionHandler.size()) ||
        !playerPositionHandler[static_cast<size_t>(index)].transform) {
        engine::Log::Error(gameObject().Path() + ": PlayerAnimationAndPositionHandler has no pose point " +
                           std::to_string(index));
        return nullptr;
    }
    return playerPositionHandler[static_cast<size_t>(index)].transform.get();
}

void PlayerAnimationAndPositionHandler::startAnimation(int index) {
    const Animations* seq = Sequence(index);
    if (!seq) return;
    if (seq->animationTypes.empty()) {
        // Nothing would ever end it: the player would stay hidden behind a still avatar.
        engine::Log::Error(gameObject().Path() + ": sequence " + std::to_string(index) + " has no steps");
        return;
    }
    // Back to the first step, which is the one checkIsSitting reads further down.
    currentAnimationTypeIndex = 0;
    seq->animationTypes[0].onReachIndexEvent.Invoke();
    setPlayerPosition(seq->positionIndex);
    // Must be set before checkIsSitting, which looks the sequence up through this member and not
    // through the argument.
    currentAnimIndex = index;
    if (UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
    checkIsSitting();
    // Written after setPlayerPosition, whose pose point may carry its own type; the sequence's
    // first step has the last word.
    setPlayerInteger(static_cast<int>(seq->animationTypes[0].animation_Type));
    isAnimStarted = true;
    // Step 0 is already playing, so the first getNextAnim call must hand out step 1.
    currentAnimationTypeIndex = 1;
    // Asks the manager for the current player again, since `player` was fetched at the first
    // enable and may be another object.
    if (GameManager::Instance)
        if (engine::GameObject* current = GameManager::Instance->CurrentPlayer()) current->SetActive(false);
    if (seq->isCam && CameraPositionController::Instance)
        CameraPositionController::Instance->setCameraPosition(seq->camPos);
}

void PlayerAnimationAndPositionHandler::setPlayerPosition(int index) {
    engine::Transform* pose = PosePoint(index);
    // Leaves before anything is hidden, so without a pose point or an avatar the player is not
    // switched off here.
    if (!pose || !animPlayer) return;
    animPlayer->transform().SetPosition(pose->position());
    animPlayer->transform().SetEulerAngles(pose->eulerAngles());
    animPlayer->SetActive(true);
    if (player) player->SetActive(false);
    // An AnimationDefiner on the pose point is optional; without one the animator parameters stay
    // as they are.
    if (const auto* definer = pose->gameObject().GetComponent<AnimationDefiner>()) {
        if (playerAnimator) {
            playerAnimator->SetBool(canExit, definer->canExit);
            playerAnimator->SetBool(isSitting, definer->isSitting);
        }
        setPlayerInteger(static_cast<int>(definer->animation_Type));
    }
}

// The player is placed before being activated, so it does not show up at its old spot. The avatar
// is hidden even when there is no player to bring back.
void PlayerAnimationAndPositionHandler::ReturnPlayerTo(const engine::Transform& place) {
    if (player) {
        player->transform().SetPosition(place.position());
        player->transform().SetEulerAngles(place.eulerAngles());
        player->SetActive(true);
    }
    if (animPlayer) animPlayer->SetActive(false);
}

void PlayerAnimationAndPositionHandler::setOriginalPlayerPos(engine::GameObject* playerTransform) {
    if (playerTransform) ReturnPlayerTo(playerTransform->transform());
}

void PlayerAnimationAndPositionHandler::setOriginalPlayerPos(int index) {
    if (engine::Transform* pose = PosePoint(index)) ReturnPlayerTo(*pose);
}

void PlayerAnimationAndPositionHandler::setPlayerBoolean(const std::string& nameOfBool, bool boolean) {
    if (playerAnimator) playerAnimator->SetBool(nameOfBool, boolean);
}

// Moves and hides nothing: the avatar stays where it is until setOriginalPlayerPos is called.
void PlayerAnimationAndPositionHandler::resetAnimator() {
    if (playerAnimator) {
        playerAnimator->SetInteger(animInt, 0);
        playerAnimator->SetBool(canExit, true);
        playerAnimator->SetBool(isSitting, false);
    }
    isAnimStarted = false;
}

void PlayerAnimationAndPositionHandler::setPlayerInteger(int index) {
    if (!playerAnimator) return;
    playerAnimator->SetInteger(animInt, 0);
    playerAnimator->SetInteger(animInt, index);
}

void PlayerAnimationAndPositionHandler::setPlayerInteger() {
    if (playerAnimator) playerAnimator->SetInteger(animInt, 0);
}

void PlayerAnimationAndPositionHandler::checkIsSitting() {
    const Animations* seq = Sequence(currentAnimIndex);
    if (!seq || !playerAnimator) return;
    // Past the last step there is nothing to read, and the sitting flag keeps its last value.
    if (currentAnimationTypeIndex < 0 ||
        currentAnimationTypeIndex >= static_cast<int>(seq->animationTypes.size()))
        return;
    playerAnimator->SetBool(isSitting,
                            seq->animationTypes[static_cast<size_t>(currentAnimationTypeIndex)].isSitting);
}

int PlayerAnimationAndPositionHandler::getNextAnim() {
    const Animations* seq = Sequence(currentAnimIndex);
    // With three steps, the calls after startAnimation return the types of steps 1 and 2; the
    // third call finds index 3, ends the sequence and returns 0.
    if (!seq || currentAnimationTypeIndex >= static_cast<int>(seq->animationTypes.size())) {
        isAnimStarted = false;
        return 0;
    }
    // Runs before the increment so that the sitting flag and the returned type come from the same
    // step.
    checkIsSitting();
    const int type =
        static_cast<int>(seq->animationTypes[static_cast<size_t>(currentAnimationTypeIndex)].animation_Type);
    ++currentAnimationTypeIndex;
    return type;
}

}  // namespace roadside
