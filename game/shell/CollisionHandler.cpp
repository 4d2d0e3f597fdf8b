/*
 * Turns contact with tagged objects into reactions configured in the scene. The enter and exit
 * callbacks each hand their own switch and settings to React, which compares the other object's
 * tag with the list and starts setCollisionFunction on a match. That routine waits if asked to,
 * then works in a fixed order: enable, disable, raise the event, destroy.
 */
#include "game/shell/CollisionHandler.h"

#include "engine/core/World.h"
#include "engine/physics/Collision.h"

namespace roadside {

ENGINE_REGISTER(CollisionHandler);

void CollisionHandler::CollisionDetails::Bind(engine::RecordBuilder<CollisionDetails>& r) {
    r.field("isDelay", &CollisionDetails::isDelay);
    r.field("isCurrentObjectToDestroyOnCollision", &CollisionDetails::isCurrentObjectToDestroyOnCollision);
    r.field("isOtherObjectToDestroyOnCollision", &CollisionDetails::isOtherObjectToDestroyOnCollision);
    r.field("isToEnableObjects", &CollisionDetails::isToEnableObjects);
    r.field("isToDisableObjects", &CollisionDetails::isToDisableObjects);
    r.field("currentObjectDestroyTime", &CollisionDetails::currentObjectDestroyTime);
    r.field("otherObjectDestroyTime", &CollisionDetails::otherObjectDestroyTime);
    r.field("delay", &CollisionDetails::delay);
    r.field("objectsToEnable", &CollisionDetails::objectsToEnable);
    r.field("objectsToDisable", &CollisionDetails::objectsToDisable);
    r.field("collisionEvent", &CollisionDetails::collisionEvent);
}

void CollisionHandler::Bind(engine::TypeBuilder<CollisionHandler>& t) {
    t.field("comparingTag", &CollisionHandler::comparingTag);
    t.field("isCollisionEnter", &CollisionHandler::isCollisionEnter);
    t.field("collisionEnterDetails", &CollisionHandler::collisionEnterDetails);
    t.field("isCollisionExit", &CollisionHandler::isCollisionExit);
    t.field("collisionExitDetails", &CollisionHandler::collisionExitDetails);
}

void CollisionHandler::OnCollisionEnter(const engine::Collision& c) {
    React(isCollisionEnter, collisionEnterDetails, c.gameObject);
}

void CollisionHandler::OnCollisionExit(const engine::Collision& c) {
    React(isCollisionExit, collisionExitDetails, c.gameObject);
}

void CollisionHandler::React(bool on, const CollisionDetails& details, engine::GameObject* other) {
    if (!on || !other) return;
    // One routine starts per matching entry, so a tag listed twice gives two reactions and an
    // empty list gives none.
    for (const std::string& tag : comparingTag)
        if (other->tag == tag)
            StartRoutine(setCollisionFunction(details, engine::Ref<engine::GameObject>(other)));
}

// `details` remains a reference across the wait, so what it refers to must outlive the routine.
// React passes the component's own members, which also means that settings changed during the
// delay are the ones used.
engine::Routine CollisionHandler::setCollisionFunction(const CollisionDetails& details,
                                                       engine::Ref<engine::GameObject> other) {
    if (details.isDelay) co_await engine::WaitForSeconds(details.delay);
    if (details.isToEnableObjects)
        for (auto& obj : details.objectsToEnable)
            if (obj) obj->SetActive(true);
    // Disabling comes second, so an object on both lists ends up inactive.
    if (details.isToDisableObjects)
        for (auto& obj : details.objectsToDisable)
            if (obj) obj->SetActive(false);
    details.collisionEvent.Invoke();
    // Destroy times count from this point, on top of the delay: a delay of 2 and a destroy time of
    // 3 remove the object about 5 seconds after the contact.
    if (details.isCurrentObjectToDestroyOnCollision)
        engine::Destroy(&gameObject(), details.currentObjectDestroyTime);
    // The other object may have gone during the delay; a Ref then reads as null.
    if (details.isOtherObjectToDestroyOnCollision && other)
        engine::Destroy(other.get(), details.otherObjectDestroyTime);
}

}  // namespace roadside
