#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EventList.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"

namespace roadside {

// A designer's reaction to tagged colliders entering, staying in or leaving a trigger volume:
// after an optional delay it shows and hides objects, raises an event list and may remove its
// own object. Each matching entry of `comparingTag` runs the reaction once, so a tag listed
// twice reacts twice.
class TriggerHandler : public engine::Component {
  public:
    struct TriggerDetails {
        bool isDelay = false;
        bool isToDestroyOnTrigger = false;
        bool isToEnableObjects = false;
        bool isToDisableObjects = false;
        float delay = 0;        // seconds of game time
        float destroyTime = 0;  // seconds of game time
        std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
        std::vector<engine::Ref<engine::GameObject>> objectsToDisable;
        engine::EventList triggerEvent;

        static void Bind(engine::RecordBuilder<TriggerDetails>& r);
    };

    std::vector<std::string> comparingTag;
    bool isTriggerEnter = false;
    TriggerDetails triggerEnterDetails;
    bool isTriggerStay = false;
    TriggerDetails triggerStayDetails;
    bool isTriggerExit = false;
    TriggerDetails triggerExitDetails;

    static void Bind(engine::TypeBuilder<TriggerHandler>& t);

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    engine::Routine setTriggerFunction(const TriggerDetails& details);

  private:
    void React(bool on, const TriggerDetails& details, const engine::GameObject& other);
};

}  // namespace roadside
