#pragma once

// Every log line while it lives, with the console copy muted.
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace roadside::testing {

class LogLines {
  public:
    LogLines() {
        engine::Log::SetConsole(false);
        id_ = engine::Log::Subscribe(
            [this](engine::LogLevel, const std::string& line) { lines.push_back(line); });
    }
    ~LogLines() {
        engine::Log::Unsubscribe(id_);
        engine::Log::SetConsole(true);
    }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    // Lines equal to `exact`.
    int Count(const std::string& exact) const {
        int n = 0;
        for (auto& l : lines)
            if (l == exact) ++n;
        return n;
    }
    // Lines holding `needle` anywhere.
    int CountContaining(const std::string& needle) const {
        int n = 0;
        for (auto& l : lines)
            if (l.find(needle) != std::string::npos) ++n;
        return n;
    }

    std::vector<std::string> lines;

  private:
    int id_ = 0;
};

}  // namespace roadside::testing
