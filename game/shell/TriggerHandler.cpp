/*
 * Turns trigger callbacks into configured reactions. The three callbacks differ only in the switch
 * and the details they hand to React, which compares the other object's tag and starts
 * setTriggerFunction as a routine for each match. The routines run independently of each other, so
 * delayed ones can overlap, and each stay callback starts its own.
 */
#include "game/shell/TriggerHandler.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"

namespace roadside {

ENGINE_REGISTER(TriggerHandler);

void TriggerHandler::TriggerDetails::Bind(engine::RecordBuilder<TriggerDetails>& r) {
    r.field("isDelay", &TriggerDetails::isDelay);
    r.field("isToDestroyOnTrigger", &TriggerDetails::isToDestroyOnTrigger);
    r.field("isToEnableObjects", &TriggerDetails::isToEnableObjects);
    r.field("isToDisableObjects", &TriggerDetails::isToDisableObjects);
    r.field("delay", &TriggerDetails::delay);
    r.field("destroyTime", &TriggerDetails::destroyTime);
    r.field("objectsToEnable", &TriggerDetails::objectsToEnable);
    r.field("objectsToDisable", &TriggerDetails::objectsToDisable);
    r.field("triggerEvent", &TriggerDetails::triggerEvent);
}

void TriggerHandler::Bind(engine::TypeBuilder<TriggerHandler>& t) {
    t.field("comparingTag", &TriggerHandler::comparingTag);
    t.field("isTriggerEnter", &TriggerHandler::isTriggerEnter);
    t.field("triggerEnterDetails", &TriggerHandler::triggerEnterDetails);
    t.field("isTriggerStay", &TriggerHandler::isTriggerStay);
    t.field("triggerStayDetails", &TriggerHandler::triggerStayDetails);
    t.field("isTriggerExit", &TriggerHandler::isTriggerExit);
    t.field("triggerExitDetails", &TriggerHandler::triggerExitDetails);
}

void TriggerHandler::OnTriggerEnter(engine::Collider& other) {
    React(isTriggerEnter, triggerEnterDetails, other.gameObject());
}

void TriggerHandler::OnTriggerStay(engine::Collider& other) {
    React(isTriggerStay, triggerStayDetails, other.gameObject());
}

void TriggerHandler::OnTriggerExit(engine::Collider& other) {
    React(isTriggerExit, triggerExitDetails, other.gameObject());
}

void TriggerHandler::React(bool on, const TriggerDetails& details, const engine::GameObject& other) {
    if (!on) return;
    // An empty list matches nothing, so the reaction then never runs.
    for (const std::string& tag : comparingTag)
        if (other.tag == tag) StartRoutine(setTriggerFunction(details));
}

engine::Routine TriggerHandler::setTriggerFunction(const TriggerDetails& details) {
    // The details are held by reference to the component's own field, so values changed during the
    // wait are the ones used after it.
    if (details.isDelay) co_await engine::WaitForSeconds(details.delay);
    if (details.isToEnableObjects)
        for (auto& obj : details.objectsToEnable)
            if (obj) obj->SetActive(true);
    // Hiding follows showing, so an object in both lists ends up hidden.
    if (details.isToDisableObjects)
        for (auto& obj : details.objectsToDisable)
            if (obj) obj->SetActive(false);
    details.triggerEvent.Invoke();
    // This removes the handler's own object, not the one that touched it. The time counts from
    // here: a delay of 2 and a destroyTime of 3 remove it about 5 seconds after the trigger.
    if (details.isToDestroyOnTrigger) engine::Destroy(&gameObject(), details.destroyTime);
}

}  // namespace roadside
