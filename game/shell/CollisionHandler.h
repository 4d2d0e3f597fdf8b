#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A designer's reaction to tagged bodies starting or stopping to touch this one: after an
// optional delay it shows and hides objects, raises an event list and may remove its own
// object, the other object, or both.
class CollisionHandler : public engine::Component {
  public:
    struct CollisionDetails {
        bool isDelay = false;
        bool isCurrentObjectToDestroyOnCollision = false;
        // Removes the object on the other side of the contact (its rigid body's object when it
        // has one), `otherObjectDestroyTime` seconds after the reaction.
        bool isOtherObjectToDestroyOnCollision = false;
        bool isToEnableObjects = false;
        bool isToDisableObjects = false;
        float currentObjectDestroyTime = 0;
        float otherObjectDestroyTime = 0;
        float delay = 0;
        std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
        std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
        engine::EventList collisionEvent;

        static void Bind(engine::RecordBuilder<CollisionDetails>& r);
    };

    std::vector<std::string> comparingTag;
    bool isCollisionEnter = false;
    CollisionDetails collisionEnterDetails;
    bool isCollisionExit = false;
    CollisionDetails collisionExitDetails;

    static void Bind(engine::TypeBuilder<CollisionHandler>& t);

    void OnCollisionEnter(const engine::Collision& c) override;
    void OnCollisionExit(const engine::Collision& c) override;

    // `other` is the object on the other side of the contact, for the reaction that removes it.
    engine::Routine setCollisionFunction(const CollisionDetails& details,
                                         engine::Ref<engine::GameObject> other);

  private:
    void React(bool on, const CollisionDetails& details, engine::GameObject* other);
};

}  // namespace roadside
