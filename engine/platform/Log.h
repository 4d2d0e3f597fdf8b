#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The process-wide log bus. Lines go to stderr (unless muted) and to every subscriber, in
// the order they subscribed; the on-screen log window is one such subscriber.
class Log {
  public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;

    static void Info(const std::string& line);
    static void Warning(const std::string& line);
    static void Error(const std::string& line);
    static void Write(LogLevel level, const std::string& line);

    // Returns an id for Unsubscribe.
    static int Subscribe(Subscriber s);
    static void Unsubscribe(int id);
    // Tests mute the console copy; subscribers still get every line.
    static void SetConsole(bool on);
    static const char* LevelName(LogLevel l);
};

}  // namespace engine
