/*
 * Translates a list index into an animator parameter name and then sets, clears or flips that
 * parameter. The five operations all go through Name, which also stands in for their null checks.
 * The animator is looked up on enabling, so calls made before that do nothing.
 */
#include "game/shell/MyAnimatorController.h"

#include "engine/anim/Animator.h"

namespace roadside {

ENGINE_REGISTER(MyAnimatorController);

void MyAnimatorController::Bind(engine::TypeBuilder<MyAnimatorController>& t) {
    t.field("booleanParameters", &MyAnimatorController::booleanParameters);
    t.field("triggerParameters", &MyAnimatorController::triggerParameters);
    t.op("toggleBoolean", &MyAnimatorController::toggleBoolean);
    t.op("turnOnBoolean", &MyAnimatorController::turnOnBoolean);
    t.op("turnOffBoolean", &MyAnimatorController::turnOffBoolean);
    t.op("setTrigger", &MyAnimatorController::setTrigger);
    t.op("ResetTrigger", &MyAnimatorController::ResetTrigger);
}

void MyAnimatorController::OnEnable() {
    animator = GetComponent<engine::Animator>();
}

// Returns null when there is no animator or the index is outside the list, so a non-null result
// also tells the caller that animator may be used. The sign is tested before the cast, since -1 as
// size_t would become a huge index. The pointer refers into the list and must not be kept across
// changes to it.
const std::string* MyAnimatorController::Name(const std::vector<std::string>& list, int index) const {
    if (!animator || index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[static_cast<size_t>(index)];
}

void MyAnimatorController::toggleBoolean(int index) {
    if (const std::string* name = Name(booleanParameters, index))
        animator->SetBool(*name, !animator->GetBool(*name));
}

void MyAnimatorController::turnOnBoolean(int index) {
    if (const std::string* name = Name(booleanParameters, index)) animator->SetBool(*name, true);
}

void MyAnimatorController::turnOffBoolean(int index) {
    if (const std::string* name = Name(booleanParameters, index)) animator->SetBool(*name, false);
}

void MyAnimatorController::setTrigger(int index) {
    if (const std::string* name = Name(triggerParameters, index)) animator->SetTrigger(*name);
}

void MyAnimatorController::ResetTrigger(int index) {
    if (const std::string* name = Name(triggerParameters, index)) animator->ResetTrigger(*name);
}

}  // namespace roadside
