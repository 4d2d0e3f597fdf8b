#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class World;
class GameObject;
class Component;
}  // namespace engine

namespace app {

// Drives the game from a text script (one command a line) and checks expectations; the
// language is a public interface, described in DESIGN.md.
class ScriptRunner {
  public:
    ScriptRunner(engine::World& world, std::ostream& out);

    // Runs the whole file; returns the process exit status (0 only when nothing failed).
    int RunFile(const std::string& path);
    int RunText(const std::string& text, const std::string& name = "script");

    // Caps the frames the whole run may step (tools that run scripts they did not write, such
    // as the fuzzer); once spent, every later command that steps frames fails. 0: no cap.
    void SetFrameLimit(long long frames) { frameLimit_ = frames; }

    int passed() const { return passed_; }
    int failed() const { return failed_; }

    // A query's current value: number, bool or text; nullopt when its target does not
    // resolve (yet). `error` says why.
    std::optional<nlohmann::json> Query(const std::string& query, std::string& error);
    // Resolves a TARGET; null with `error` when it does not name exactly one object.
    engine::GameObject* Resolve(const std::string& target, std::string& error);

  private:
    struct Line {
        int number;
        std::string text;
        std::vector<std::string> words;  // quoted texts keep their quotes
    };
    // One command of the language: its name, the words that follow it (lower-case words must
    // be given as they stand, upper-case ones are arguments, [bracketed] ones are optional)
    // and what it does. A line with fewer words than the pattern requires fails with the
    // usage before its handler runs; the handler returns false after naming its failure.
    struct Command {
        const char* name;
        const char* pattern;
        bool (*run)(ScriptRunner& r, const Line& line);
    };
    static const std::vector<Command>& Commands();
    static bool MatchesPattern(const Command& c, const Line& line);

    bool RunLine(const Line& line);
    bool PointerCommand(const Line& line, const std::string& how);
    bool ExpectOrUntil(const Line& line);
    void Fail(const Line& line, const std::string& why);
    void Frame();
    void StepSeconds(double seconds);
    bool Compare(const nlohmann::json& got, const std::string& op, const nlohmann::json& want) const;
    std::optional<nlohmann::json> ParseValue(const std::string& word) const;
    engine::GameObject* Player() const;
    engine::GameObject* PlayerEye() const;
    bool Look(engine::GameObject* target, std::string& error);
    bool WalkTo(engine::GameObject* target, float within, std::string& error);
    engine::GameObject* ResolveBase(const std::string& base, std::string& error);
    engine::GameObject* FindOpControl(const std::string& op, const std::string* arg, std::string& error);
    std::optional<nlohmann::json> ReadField(engine::Component* c, const std::string& field,
                                            std::string& error);

    engine::World& world_;
    std::ostream& out_;
    int passed_ = 0;
    int failed_ = 0;
    long long frameLimit_ = 0;
    long long framesRun_ = 0;
    // The last name looked up named several objects (an error, never "not there").
    bool ambiguous_ = false;
};

std::vector<std::string> SplitScriptWords(const std::string& line);

}  // namespace app
