#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// Analytics events posted during this run, by name and with their parameters in the order
// they were given, so testers can check what was sent.
class EventLog {
  public:
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    struct Entry {
        std::string name;
        Parameters parameters;
    };

    static void Record(const std::string& name, Parameters parameters = {});
    static int Count(const std::string& name);
    // The value of `key` in the last event called `name`, if that event carried it.
    static std::optional<std::string> LastValue(const std::string& name, const std::string& key);
    static const std::vector<Entry>& All();
    static void Clear();
};

}  // namespace engine
