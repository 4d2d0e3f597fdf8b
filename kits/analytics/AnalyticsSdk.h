#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kits {

// How the analytics agent is started.
struct AnalyticsAgentSettings {
    bool crashReporting = true;
    bool logging = true;
    bool verboseLogLevel = true;
    bool messaging = true;
};

// The analytics service as the game sees it: a user id, events by name with string
// parameters, and an agent that is started once. The desktop build writes events to a file
// (JsonLinesAnalytics); tests use RecordingAnalytics; a phone build would put the vendor's
// SDK behind the same calls. Main thread only.
class AnalyticsSdk {
  public:
    // Parameters in the order the caller gave them.
    using Parameters = std::vector<std::pair<std::string, std::string>>;

    virtual ~AnalyticsSdk() = default;

    virtual void SetUserId(const std::string& id) = 0;
    virtual void LogEvent(const std::string& name) = 0;
    virtual void LogEvent(const std::string& name, const Parameters& parameters) = 0;
    virtual void StartAgent(const AnalyticsAgentSettings& settings, const std::string& apiKey) = 0;

    // The installed service; a RecordingAnalytics when nothing was installed.
    static AnalyticsSdk& Get();
    // Replaces the installed service (null puts the recording default back).
    static void Install(std::unique_ptr<AnalyticsSdk> sdk);
};

}  // namespace kits
