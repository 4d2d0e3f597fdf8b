#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeBuilder.h"
#include "game/monetisation/EventParameter.h"
#include "game/monetisation/GameEvent.h"

namespace roadside {

// Turns the game's reports into named analytics events with the install's user id, starts
// the analytics agent on the first event, and can echo every event to the log. One copy
// lives through every scene; copies that arrive with later scenes remove themselves. Callers
// post only when `Instance` exists.
class FlurryEventsHandler : public engine::Component {
  public:
    static inline engine::Ref<FlurryEventsHandler> Instance;

    struct Parameter {
        EventParameter Key = EventParameter::Level;
        std::string Value;
        EventParameter getKey() const { return Key; }
        void setKey(EventParameter k) { Key = k; }
        const std::string& getValue() const { return Value; }
        void setValue(std::string v) { Value = std::move(v); }
    };

    bool isToShowLogs = false;
    std::string _androidApiKey;
    std::string _iOSApiKey;

    static void Bind(engine::TypeBuilder<FlurryEventsHandler>& t);

    void Awake() override;
    void OnEnable() override;

    void PostEvent(GameEvent gameEvent);
    // The event of that number in the vocabulary.
    void PostEvent(int index);
    void PostEvent(GameEvent gameEvent, const std::vector<Parameter>& parameters);
    void PostEvent(const std::string& name);
    void PostEvent(const std::string& name, const std::vector<Parameter>& parameters);

    void setFlurry();
    void demoFunctions();

    const std::string& userId() const { return UserIdStr; }
    bool agentStarted() const { return IsIdSet; }

  private:
    void Init();
    engine::Routine SetFlurryId();
    void StartAgentOnce();
    void StartAgentSoon();

    std::string UserIdStr;
    bool IsIdSet = false;
    bool leaving_ = false;
    bool startPending_ = false;
};

}  // namespace roadside
