#pragma once

#include <map>
#include <string>
#include <vector>

namespace engine {

// Analytics events posted during this run, by name, so testers can check what was sent.
class EventLog {
public:
    static void Record(const std::string& name);
    static int Count(const std::string& name);
    static const std::vector<std::string>& All();
    static void Clear();
};

}  // namespace engine
