/*
 * Keeps events in one function-local list that Record appends to and the queries scan; it grows
 * until Clear.
 */
#include "engine/platform/EventLog.h"

namespace engine {

namespace {
std::vector<EventLog::Entry>& events() {
    static std::vector<EventLog::Entry> e;
    return e;
}
}  // namespace

void EventLog::Record(const std::string& name, Parameters parameters) {
    events().push_back({name, std::move(parameters)});
}

int EventLog::Count(const std::string& name) {
    int n = 0;
    for (auto& e : events())
        if (e.name == name) ++n;
    return n;
}

std::optional<std::string> EventLog::LastValue(const std::string& name, const std::string& key) {
    // Searches from the newest event back. The first match by name decides: if it lacks the key
    // the answer is nullopt, even when an older event carried it.
    for (auto it = events().rbegin(); it != events().rend(); ++it) {
        if (it->name != name) continue;
        for (auto& [k, v] : it->parameters)
            if (k == key) return v;
        return std::nullopt;
    }
    return std::nullopt;
}

const std::vector<EventLog::Entry>& EventLog::All() {
    return events();
}
void EventLog::Clear() {
    events().clear();
}

}  // namespace engine
