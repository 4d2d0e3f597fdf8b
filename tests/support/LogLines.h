#pragma once

// Every log line while it lives (or those at `least` and above), with the console copy muted.
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace roadside::testing {

class LogLines {
  public:
    explicit LogLines(engine::LogLevel least = engine::LogLevel::Info) {
        engine::Log::SetConsole(false);
        id_ = engine::Log::Subscribe([this, least](engine::LogLevel level, const std::string& line) {
            if (level >= least) lines.push_back(line);
        });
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
