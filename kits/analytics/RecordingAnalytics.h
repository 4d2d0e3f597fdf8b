#pragma once

#include <string>
#include <vector>

#include "kits/analytics/AnalyticsSdk.h"

namespace kits {

// An analytics service that sends nothing and writes down every call, for tests and for
// builds with analytics switched off.
class RecordingAnalytics : public AnalyticsSdk {
  public:
    struct Event {
        std::string name;
        Parameters parameters;
        bool withParameters = false;
    };

    void SetUserId(const std::string& id) override { userId = id; }
    void LogEvent(const std::string& name) override { events.push_back({name, {}, false}); }
    void LogEvent(const std::string& name, const Parameters& parameters) override {
        events.push_back({name, parameters, true});
    }
    void StartAgent(const AnalyticsAgentSettings& settings, const std::string& apiKey) override {
        ++agentStarts;
        agentSettings = settings;
        agentApiKey = apiKey;
    }

    std::string userId;
    std::vector<Event> events;
    int agentStarts = 0;
    AnalyticsAgentSettings agentSettings;
    std::string agentApiKey;
};

}  // namespace kits
