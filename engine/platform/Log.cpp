/*
 * Writes each line to stderr and then to the subscribers, with all state in one function-local
 * Bus. Info, Warning and Error are shorthands that go through Write.
 */
#include "engine/platform/Log.h"

#include <cstdio>
#include <map>

namespace engine {

namespace {
struct Bus {
    std::map<int, Log::Subscriber> subscribers;
    int next = 1;
    bool console = true;
    bool delivering = false;
};
Bus& bus() {
    static Bus b;
    return b;
}
}  // namespace

const char* Log::LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, const std::string& line) {
    Bus& b = bus();
    if (b.console) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    // A subscriber that logs must not recurse into itself.
    if (b.delivering) return;
    // From here until the flag drops, lines logged by a subscriber can reach stderr but no
    // subscriber.
    b.delivering = true;
    // Iterating a copy lets a subscriber subscribe or unsubscribe while it is being called; one
    // removed during delivery still gets this line.
    auto copy = b.subscribers;
    for (auto& [id, s] : copy) s(level, line);
    b.delivering = false;
}

void Log::Info(const std::string& line) {
    Write(LogLevel::Info, line);
}
void Log::Warning(const std::string& line) {
    Write(LogLevel::Warning, line);
}
void Log::Error(const std::string& line) {
    Write(LogLevel::Error, line);
}

int Log::Subscribe(Subscriber s) {
    Bus& b = bus();
    // Ids only rise and the map is sorted by id, which is what makes delivery follow subscription
    // order.
    int id = b.next++;
    b.subscribers[id] = std::move(s);
    return id;
}

void Log::Unsubscribe(int id) {
    bus().subscribers.erase(id);
}
void Log::SetConsole(bool on) {
    bus().console = on;
}

}  // namespace engine
