/*
 * Steps an animator through a list of poses, with currentAnimationTypeIndex as the shared cursor.
 * OnEnable resets the cursor, takes the parameter names from the avatar's handler and, if
 * isPlayOnAwake is set, schedules the first step. After that startAnimation applies a step and
 * writes its integer itself, while getNextAnim applies a step and returns the integer to its
 * caller; both then move the cursor on by one.
 */
#include "game/characters/AnimationSequenceDefiner.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "game/characters/PlayerAnimationAndPositionHandler.h"

namespace roadside {

ENGINE_REGISTER(AnimationSequenceDefiner);

namespace {
// The other characters' exit bool, spelled unlike the avatar's "CanExit".
const std::string kCanExit = "canExit";
}  // namespace

void AnimationSequenceDefiner::Bind(engine::TypeBuilder<AnimationSequenceDefiner>& t) {
    using Self = AnimationSequenceDefiner;
    t.field("isPlayOnAwake", &Self::isPlayOnAwake);
    t.field("timeToStartAnim", &Self::timeToStartAnim);
    t.field("animationTypes", &Self::animationTypes);
    t.field("currentAnimationTypeIndex", &Self::currentAnimationTypeIndex);
    t.field("isAnimStarted", &Self::isAnimStarted);
    t.field("sittingBool", &Self::sittingBool);
    t.field("animInteger", &Self::animInteger);
    t.field("animator", &Self::animator);
    // Two overloads share this name, so the casts are needed to pick which member pointer each
    // line registers.
    t.op("startAnimation", static_cast<void (Self::*)(float)>(&Self::startAnimation));
    t.op("startAnimation", static_cast<void (Self::*)()>(&Self::startAnimation));
    t.op("getNextAnim", &Self::getNextAnim);
    t.op("setInteger", &Self::setInteger);
}

void AnimationSequenceDefiner::OnEnable() {
    animator = GetComponent<engine::Animator>();
    currentAnimationTypeIndex = 0;
    if (PlayerAnimationAndPositionHandler* avatar = PlayerAnimationAndPositionHandler::Instance.get()) {
        sittingBool = avatar->isSitting;
        animInteger = avatar->animInt;
    } else {
        engine::Log::Error(
            gameObject().Path() +
            ": AnimationSequenceDefiner needs the avatar's PlayerAnimationAndPositionHandler in the scene");
        // Without the avatar, names that are already set are kept and only empty ones get a
        // default, so Apply and setInteger still have parameters to write.
        if (sittingBool.empty()) sittingBool = "IsSitting";
        if (animInteger.empty()) animInteger = "AnimInt";
    }
    if (isPlayOnAwake) startAnimation(timeToStartAnim);
}

void AnimationSequenceDefiner::startAnimation(float time) {
    // Applies nothing at once; the step is left to the delayed call by name.
    Invoke("startAnimation", time);
}

void AnimationSequenceDefiner::Apply(const AnimationTypes& step) {
    if (engine::Animator* a = animator.get()) {
        a->SetBool(kCanExit, step.canExit);
        a->SetBool(sittingBool, step.isSitting);
    }
}

void AnimationSequenceDefiner::startAnimation() {
    // Past the last step there is nothing left to apply.
    if (currentAnimationTypeIndex < 0 || currentAnimationTypeIndex >= static_cast<int>(animationTypes.size()))
        return;
    const AnimationTypes& step = animationTypes[static_cast<size_t>(currentAnimationTypeIndex)];
    Apply(step);
    setInteger(static_cast<int>(step.animation_Type));
    // Fired before the cursor moves, so a listener that reads currentAnimationTypeIndex sees the
    // step that is just beginning.
    step.onReachIndexEvent.Invoke();
    isAnimStarted = true;
    ++currentAnimationTypeIndex;
}

int AnimationSequenceDefiner::getNextAnim() {
    // With three steps and the cursor at 0, three calls return those steps' values; the fourth
    // clears isAnimStarted and returns 0, the same number as None.
    if (currentAnimationTypeIndex < 0 ||
        currentAnimationTypeIndex >= static_cast<int>(animationTypes.size())) {
        isAnimStarted = false;
        return 0;
    }
    const AnimationTypes& step = animationTypes[static_cast<size_t>(currentAnimationTypeIndex)];
    Apply(step);
    step.onReachIndexEvent.Invoke();
    ++currentAnimationTypeIndex;
    return static_cast<int>(step.animation_Type);
}

void AnimationSequenceDefiner::setInteger(int value) {
    if (animator && !animInteger.empty()) animator->SetInteger(animInteger, value);
}

}  // namespace roadside
