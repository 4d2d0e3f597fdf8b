#include "game/monetisation/FlurryEventsHandler.h"

#include "engine/core/World.h"
#include "engine/platform/EventLog.h"
#include "engine/platform/Log.h"
#include "engine/platform/Platform.h"
#include "kits/analytics/AnalyticsSdk.h"

namespace roadside {

ENGINE_REGISTER(FlurryEventsHandler);

namespace {
const char* kGreenLine = "<color=green>< ---------------------------></color>";
const char* kRedLine = "<color=red>< ---------------------------></color>";
}  // namespace

void FlurryEventsHandler::Bind(engine::TypeBuilder<FlurryEventsHandler>& t) {
    t.field("isToShowLogs", &FlurryEventsHandler::isToShowLogs);
    t.field("_androidApiKey", &FlurryEventsHandler::_androidApiKey);
    t.field("_iOSApiKey", &FlurryEventsHandler::_iOSApiKey);
    // Buttons and event lists post by the event's number.
    t.op("PostEvent", static_cast<void (FlurryEventsHandler::*)(int)>(&FlurryEventsHandler::PostEvent));
    t.op("setFlurry", &FlurryEventsHandler::setFlurry);
    t.op("demoFunctions", &FlurryEventsHandler::demoFunctions);
}

void FlurryEventsHandler::Awake() {
    if (world().FindObjectsOfType<FlurryEventsHandler>(true).size() < 2) {
        world().DontDestroyOnLoad(&gameObject());
    } else {
        // A copy from a later scene: the first one keeps its id and agent.
        leaving_ = true;
        engine::Destroy(&gameObject());
        return;
    }
    if (!Instance) Instance = this;
    Init();
}

void FlurryEventsHandler::OnEnable() {
    if (leaving_) return;
    IsIdSet = false;
    startPending_ = false;  // a routine stopped with the object never ran
}

void FlurryEventsHandler::Init() {
    UserIdStr = world().platform().DeviceUniqueIdentifier();
    kits::AnalyticsSdk::Get().SetUserId(UserIdStr);
}

void FlurryEventsHandler::PostEvent(GameEvent gameEvent) {
    PostEvent(GameEventName(gameEvent));
}

void FlurryEventsHandler::PostEvent(int index) {
    PostEvent(static_cast<GameEvent>(index));
}

void FlurryEventsHandler::PostEvent(GameEvent gameEvent, const std::vector<Parameter>& parameters) {
    PostEvent(GameEventName(gameEvent), parameters);
}

void FlurryEventsHandler::PostEvent(const std::string& name) {
    StartAgentSoon();
    engine::EventLog::Record(name);
    kits::AnalyticsSdk::Get().LogEvent(name);
    if (isToShowLogs) {
        engine::Log::Info(kGreenLine);
        engine::Log::Info("Event:  <color=blue>" + name + "</color>");
        engine::Log::Info(kRedLine);
    }
}

void FlurryEventsHandler::PostEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    StartAgentSoon();
    kits::AnalyticsSdk::Parameters map;
    map.emplace_back("userId", UserIdStr);
    for (const Parameter& p : parameters) {
        std::string key = EventParameterName(p.Key);
        bool taken = false;
        for (auto& [k, v] : map) taken = taken || k == key;
        if (taken) {
            // A key twice would make the map ambiguous: the first value stands.
            engine::Log::Error("Event " + name + " gives the parameter " + key +
                               " twice; the first value is kept");
            continue;
        }
        map.emplace_back(std::move(key), p.Value);
    }
    engine::EventLog::Record(name, map);
    kits::AnalyticsSdk::Get().LogEvent(name, map);
    if (isToShowLogs) {
        engine::Log::Info(kGreenLine);
        engine::Log::Info("Event:  <color=purple>" + name + "</color>");
        for (const Parameter& p : parameters)
            engine::Log::Info(EventParameterName(p.Key) + ": <color=yellow>" + p.Value + "</color>");
        engine::Log::Info(kRedLine);
    }
}

void FlurryEventsHandler::StartAgentSoon() {
    // One start-up routine at a time is enough: it starts the agent on the next frame for
    // every event posted before then.
    if (IsIdSet || startPending_) return;
    startPending_ = true;
    StartRoutine(SetFlurryId());
}

void FlurryEventsHandler::setFlurry() {
    StartRoutine(SetFlurryId());
}

void FlurryEventsHandler::demoFunctions() {
    PostEvent(GameEvent::GameStart);
    PostEvent(GameEvent::LevelSelect, {{EventParameter::Level, "1"}});
}

engine::Routine FlurryEventsHandler::SetFlurryId() {
    co_await engine::WaitForSeconds(0);
    startPending_ = false;
    StartAgentOnce();
}

void FlurryEventsHandler::StartAgentOnce() {
    // Several events of one frame each start a routine; the first to run starts the agent.
    if (IsIdSet) return;
    kits::AnalyticsAgentSettings settings;
    settings.crashReporting = true;
    settings.logging = true;
    settings.verboseLogLevel = true;
    settings.messaging = true;
    kits::AnalyticsSdk::Get().StartAgent(settings, _androidApiKey);
    IsIdSet = true;
}

}  // namespace roadside
