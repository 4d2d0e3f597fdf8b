/*
 * Runs a list of timed entries as one routine: OnEnable starts it, and the handle in running_ is
 * what lets the next OnEnable stop it.
 */
#include "game/story/TimedObjectHandler.h"

#include "game/gameplay/UIToggleHandler.h"
#include "game/story/BlackOutFadeInOut.h"

namespace roadside {

ENGINE_REGISTER(TimedObjectHandler);

void TimedObjectHandler::Bind(engine::TypeBuilder<TimedObjectHandler>& t) {
    t.field("isToDisableUI", &TimedObjectHandler::isToDisableUI);
    t.field("objectsWithTime", &TimedObjectHandler::objectsWithTime);
}

void TimedObjectHandler::OnEnable() {
    // Disabling the component alone leaves its routine running; enabling it again starts the
    // timeline afresh instead of running two at once.
    StopRoutine(running_);
    running_ = StartRoutine(Timeline());
}

engine::Routine TimedObjectHandler::Timeline() {
    for (size_t i = 0; i < objectsWithTime.size(); ++i) {
        // Delays add up, since each wait starts after the previous entry fired: times 3 and 2 fire
        // at 3 s and 5 s.
        co_await engine::WaitForSeconds(objectsWithTime[i].time);
        if (objectsWithTime[i].isToShowBlackOut) {
            if (BlackOutFadeInOut::Instance) BlackOutFadeInOut::Instance->fadeIn();
            co_await engine::WaitForSeconds(2);
        }
        if (isToDisableUI && UIToggleHandler::Instance) UIToggleHandler::Instance->disableUI();
        objectsWithTime[i].vidnetEvent.Invoke();
    }
    // Drops the handle of the ending routine, so a later OnEnable has no finished one to stop.
    running_ = {};
    if (isToDisableUI && UIToggleHandler::Instance) UIToggleHandler::Instance->enableUI();
}

}  // namespace roadside
