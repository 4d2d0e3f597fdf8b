/*
 * Keeps event names in one process-wide list, in order and with repeats; All returns the live
 * list, which later Record and Clear calls change.
 */
#include "engine/platform/EventLog.h"

namespace engine {

namespace {
std::vector<std::string>& events() {
    static std::vector<std::string> e;
    return e;
}
}  // namespace

void EventLog::Record(const std::string& name) { events().push_back(name); }

int EventLog::Count(const std::string& name) {
    int n = 0;
    for (auto& e : events())
        if (e == name) ++n;
    return n;
}

const std::vector<std::string>& EventLog::All() { return events(); }
void EventLog::Clear() { events().clear(); }

}  // namespace engine
