/*
 * Runs a text script of commands against a live World, one line after another, and ends with a
 * count of passed and failed checks. RunFile hands the text to RunText, which splits each line
 * into words; RunLine finds the command in the table, checks the line's shape against its pattern
 * and calls the handler. Handlers turn words into objects through Resolve and into values through
 * Query, and let the game advance through Frame, which also enforces the run's frame limit. A
 * failure goes through Fail, which counts it and prints it, and the script carries on with the
 * next line; an exception ends the run early.
 */
#include "app/ScriptRunner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <limits>
#include <ostream>
#include <sstream>
#include <stdexcept>

#include "app/WindowRunner.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/Key.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/platform/EventLog.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Selectable.h"

namespace app {

using engine::GameObject;
using nlohmann::json;

namespace {
// Game time per frame. The script's seconds are turned into frame counts with this, also when a
// window draws the frames, so "wait 0.5" is 30 frames in either mode.
constexpr float kFrame = 1.0f / 60.0f;
// Seconds of game time, not of wall clock: used by "until" when the line names no timeout of its
// own.
constexpr double kDefaultUntilTimeout = 60.0;
// Limit on one walkto, in game seconds at kFrame a step, so roughly 3600 frames before the walk is
// given up.
constexpr double kWalkTimeout = 60.0;
// A corner of a planned walk counts as passed this close (ground plane).
constexpr float kCornerReach = 0.4f;
// Yaw and pitch must both be closer than this before Look calls the target faced.
constexpr float kLookToleranceDeg = 1.0f;
constexpr const char* kNoPlayer = "there is no player in this scene (no active object tagged \"Player\")";

// True only if the whole word is a number: "12" passes, "12m" stops at the m and fails. strtod
// also takes "inf", "nan", exponents and hex, so a caller that needs a finite value has to test
// for that itself.
bool IsNumber(const std::string& s, double& v) {
    if (s.empty()) return false;
    char* end = nullptr;
    v = std::strtod(s.c_str(), &end);
    return end && *end == '\0';
}

// Longest stretch of game time one command may ask for (11 days of frames); more is a typo
// or a hostile script, and would also overflow the frame count.
constexpr double kMaxSeconds = 1e6;

// A number of seconds or frames from a script: finite, not negative, at most `max`. Else
// `why` says what is wrong, in words.
bool ScriptAmount(const std::string& word, double max, double& v, std::string& why) {
    // The three tests run from form to finiteness to range, so the message names the first thing
    // that is wrong with the word.
    if (!IsNumber(word, v)) {
        why = "\"" + word + "\" is not a number";
        return false;
    }
    // This must come before the range test: NaN is neither below 0 nor above `max`, so it would
    // pass there and reach the frame counts.
    if (!std::isfinite(v)) {
        why = "\"" + word + "\" is not a finite number";
        return false;
    }
    // Both ends are allowed: 0 seconds is a valid wait that runs no frame.
    if (v < 0 || v > max) {
        why = "\"" + word + "\" is out of range (0 to " + std::to_string(static_cast<long long>(max)) + ")";
        return false;
    }
    return true;
}

// Takes off one outer pair of quotes. SplitScriptWords leaves the quotes on, so this is called
// wherever the bare text is wanted; the size test keeps a lone quote character from counting as
// both ends.
std::string Unquote(const std::string& w) {
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return w.substr(1, w.size() - 2);
    return w;
}

// For failure messages: text is put in quotes, so that the text "5" and the number 5 look
// different in the log.
std::string Show(const json& j) {
    return j.is_string() ? "\"" + j.get<std::string>() + "\"" : j.dump();
}
}  // namespace

// Quotes stay part of the word they are in, because ParseValue later tells text from numbers by
// them. The line `expect pref name == "a b"` gives five words, the last being "a b" with its
// quotes. A quote may also open in the middle of a word, as in op:Say("a b"), and white space or
// '#' inside it does not end anything. An unclosed quote runs to the end of the line.
std::vector<std::string> SplitScriptWords(const std::string& line) {
    std::vector<std::string> words;
    std::string cur;
    bool quoted = false, any = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (quoted) {
            // Inside quotes a backslash is dropped and the character after it is taken as it is,
            // so an escaped quote does not close the text. A backslash that is the last character
            // of the line has nothing to escape and is kept.
            if (c == '\\' && i + 1 < line.size()) {
                cur += line[++i];
                continue;
            }
            cur += c;
            if (c == '"') quoted = false;
            continue;
        }
        // A comment starts a line or follows white space; elsewhere '#' is part of a word
        // (the /#index step of a target).
        if (c == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1])))) break;
        if (c == '"') {
            quoted = true;
            cur += c;
            any = true;
            continue;
        }
        if (std::isspace(static_cast<unsigned char>(c))) {
            // `any` is set once a word has begun, so a run of several spaces adds no empty words.
            if (any) words.push_back(cur);
            cur.clear();
            any = false;
            continue;
        }
        cur += c;
        any = true;
    }
    if (any) words.push_back(cur);
    return words;
}

ScriptRunner::ScriptRunner(engine::World& world, std::ostream& out) : world_(world), out_(out) {}

// A script that cannot be read counts as one failure and still prints the usual summary line, so
// whoever reads the output or the exit value needs no special case.
int ScriptRunner::RunFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        out_ << "cannot read script " << path << "\n";
        out_ << "0 passed, 1 failed\n";
        return 1;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    return RunText(ss.str(), path);
}

// Returns 0 when nothing failed, else 1, which suits a process exit code. A script without checks
// also returns 0. The counts are members and are not reset here, so a second script on the same
// runner adds to the first one's totals.
int ScriptRunner::RunText(const std::string& text, const std::string& name) {
    std::istringstream in(text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        // Blank and comment lines are counted too, which keeps the number in a FAIL message equal
        // to the line in the file.
        ++number;
        Line line{number, raw, SplitScriptWords(raw)};
        // RunLine and the handlers read words[0] without checking, so a line without words must
        // not get past here.
        if (line.words.empty()) continue;
        // Whatever goes wrong in the game during a command, the run still ends with its count.
        try {
            // The result is not looked at: a failed command has already been counted by Fail, and
            // the next line runs regardless.
            RunLine(line);
        } catch (const std::exception& e) {
            // The frame limit thrown by Frame arrives here as well. It counts as a failure of the
            // line that was running, and the lines after it are not run.
            Fail(line, std::string("the game stopped with an error: ") + e.what());
            break;
        }
    }
    out_ << passed_ << " passed, " << failed_ << " failed" << std::endl;
    return failed_ == 0 ? 0 : 1;
}

// Counts the failure and prints it; it does not stop anything, so the caller still has to return
// false. Call it once per failed line, or that line is counted twice. The leading white space is
// trimmed from a copy, for the printout alone.
void ScriptRunner::Fail(const Line& line, const std::string& why) {
    ++failed_;
    std::string t = line.text;
    while (!t.empty() && std::isspace(static_cast<unsigned char>(t.front()))) t.erase(t.begin());
    out_ << "FAIL line " << line.number << ": " << t << " -- " << why << std::endl;
}

// One step of the game. The limit is tested before the step and counts frames over all commands:
// with a limit of 100, the hundredth call still runs and the next one throws. A limit of 0 or less
// means none. Because it throws, a handler in the middle of a loop is left at once.
void ScriptRunner::Frame() {
    if (frameLimit_ > 0 && framesRun_ >= frameLimit_)
        throw std::length_error("the run's frame limit is spent");
    ++framesRun_;
    if (WindowRunner* w = WindowRunner::Active())
        w->DrawFrame();
    else
        world_.Step(kFrame);
}

// Rounds to the nearest frame: 0.01 s is 0.6 of a frame and runs one, 0.005 s is 0.3 and runs
// none. The caller must have bounded `seconds` already; at kMaxSeconds the count is about 60
// million, which fits an int.
void ScriptRunner::StepSeconds(double seconds) {
    int frames = static_cast<int>(std::llround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) Frame();
}

// Reads the right-hand side of a comparison. The quotes decide the type: 5 is a number, "5" is
// text, true is a flag and "true" is text. A bare word that is none of these is refused rather
// than taken as text.
std::optional<json> ScriptRunner::ParseValue(const std::string& w) const {
    if (w == "true") return json(true);
    if (w == "false") return json(false);
    if (w.size() >= 2 && w.front() == '"' && w.back() == '"') return json(Unquote(w));
    double v;
    if (IsNumber(w, v)) return json(v);
    return std::nullopt;
}

// Numbers and flags are compared as numbers, with true as 1 and false as 0. If either side is
// something else, both are compared as text, and a value that is not a string takes its JSON form.
// So the text "12" does not equal the number 12, which is written "12.0"; it has to be checked
// against "12" in quotes. Text order is by character: "10" comes before "9".
bool ScriptRunner::Compare(const json& got, const std::string& op, const json& want) const {
    auto num = [](const json& j, double& v) {
        if (j.is_number()) {
            v = j.get<double>();
            return true;
        }
        if (j.is_boolean()) {
            v = j.get<bool>() ? 1 : 0;
            return true;
        }
        return false;
    };
    double a, b;
    if (num(got, a) && num(want, b)) {
        // Absorbs float rounding, such as a field holding 0.1f checked against 0.1. The strict
        // operators move the other way, so "==" and "<" cannot both hold: 0.99995 against 1
        // satisfies "==" and "<=" but not "<".
        const double eps = 1e-4;
        if (op == "==") return std::fabs(a - b) <= eps;
        if (op == "!=") return std::fabs(a - b) > eps;
        if (op == "<") return a < b - eps;
        if (op == "<=") return a <= b + eps;
        if (op == ">") return a > b + eps;
        if (op == ">=") return a >= b - eps;
        return false;
    }
    std::string sa = got.is_string() ? got.get<std::string>() : got.dump();
    std::string sb = want.is_string() ? want.get<std::string>() : want.dump();
    if (op == "==") return sa == sb;
    if (op == "!=") return sa != sb;
    if (op == "<") return sa < sb;
    if (op == "<=") return sa <= sb;
    if (op == ">") return sa > sb;
    if (op == ">=") return sa >= sb;
    return false;
}

// ----------------------------------------------------------------------------------------
// Commands: one entry each; the table is the language.

const std::vector<ScriptRunner::Command>& ScriptRunner::Commands() {
    // Built on the first call and shared by all runners. A handler runs only after MatchesPattern
    // has accepted the line, so it may index the words its pattern requires without checking; the
    // optional ones in brackets it must test for itself. A handler that returns false has to have
    // called Fail first. The lambdas can use the runner's private members because they are written
    // inside one of its member functions.
    static const std::vector<Command> table = {
        {"wait", "SECONDS",
         [](ScriptRunner& r, const Line& line) {
             double s;
             std::string why;
             if (!ScriptAmount(line.words[1], kMaxSeconds, s, why)) {
                 r.Fail(line, "wait needs a number of seconds: " + why);
                 return false;
             }
             r.StepSeconds(s);
             return true;
         }},
        {"frames", "N",
         [](ScriptRunner& r, const Line& line) {
             double n;
             std::string why;
             // The frame equivalent of the limit on wait: 60,000,000, still well inside an int,
             // which the loop below counts with.
             if (!ScriptAmount(line.words[1], kMaxSeconds * 60, n, why)) {
                 r.Fail(line, "frames needs a count: " + why);
                 return false;
             }
             // A fraction is cut off, so "frames 2.9" runs two.
             for (int i = 0; i < static_cast<int>(n); ++i) r.Frame();
             return true;
         }},
        {"click", "TARGET",
         [](ScriptRunner& r, const Line& line) { return r.PointerCommand(line, "click"); }},
        {"press", "TARGET",
         [](ScriptRunner& r, const Line& line) { return r.PointerCommand(line, "press"); }},
        {"release", "TARGET",
         [](ScriptRunner& r, const Line& line) { return r.PointerCommand(line, "release"); }},
        {"key", "NAME",
         [](ScriptRunner& r, const Line& line) {
             engine::Key key = engine::KeyFromName(Unquote(line.words[1]));
             if (key == engine::Key::None) {
                 r.Fail(line, "unknown key " + line.words[1]);
                 return false;
             }
             // The key is down for exactly one frame. The game gets to see it up again in the next
             // frame that some later command runs.
             r.world_.input().SetKeyState(key, true);
             r.Frame();
             r.world_.input().SetKeyState(key, false);
             return true;
         }},
        {"type", "QUERY",
         [](ScriptRunner& r, const Line& line) {
             // Presses the keys that spell a value the game shows (a total read off the
             // screen, a code on a note): digits on the number row, letters as they are.
             const auto& w = line.words;
             // The query may be several words, which the splitter took apart; they are joined with
             // single spaces because Query takes one string and splits it again.
             std::string query, error;
             for (size_t i = 1; i < w.size(); ++i) query += (i > 1 ? " " : "") + w[i];
             auto got = r.Query(query, error);
             if (!got) {
                 r.Fail(line, error);
                 return false;
             }
             // The value is read once, before the first key goes down, so a display that changes
             // while the keys are pressed does not alter what is typed.
             const std::string value = got->is_string() ? got->get<std::string>() : got->dump();
             for (char c : value) {
                 // Gives the names KeyFromName is asked for: '7' becomes "Alpha7", 'k' stays "k".
                 const std::string name = std::isdigit(static_cast<unsigned char>(c))
                                              ? std::string("Alpha") + c
                                              : std::string(1, c);
                 engine::Key key = engine::KeyFromName(name);
                 // The characters before this one have already been pressed; the command does not
                 // check the whole value first.
                 if (key == engine::Key::None) {
                     r.Fail(line, "no key types '" + std::string(1, c) + "'");
                     return false;
                 }
                 r.world_.input().SetKeyState(key, true);
                 r.Frame();
                 // Here a frame with the key up follows, unlike in the key command: the value 11
                 // needs a release between its digits to be two presses instead of one long one.
                 r.world_.input().SetKeyState(key, false);
                 r.Frame();
             }
             return true;
         }},
        {"walkto", "TARGET [within METRES]",
         [](ScriptRunner& r, const Line& line) {
             const auto& w = line.words;
             std::string error;
             GameObject* go = r.Resolve(w[1], error);
             if (!go) {
                 r.Fail(line, error);
                 return false;
             }
             // WalkTo uses the player without a null check, so this test has to come before it.
             if (!r.Player()) {
                 r.Fail(line, kNoPlayer);
                 return false;
             }
             float within = 1.0f;
             // MatchesPattern stops at the bracket, so the optional part is recognised here.
             // Unless both the word and a distance are there, the walk ends at the default of 1 m.
             if (w.size() >= 4 && w[2] == "within") {
                 double d;
                 std::string why;
                 if (!ScriptAmount(w[3], 1e6, d, why)) {
                     r.Fail(line, "within needs a distance in metres: " + why);
                     return false;
                 }
                 within = static_cast<float>(d);
             }
             if (!r.WalkTo(go, within, error)) {
                 r.Fail(line, error);
                 return false;
             }
             return true;
         }},
        {"look", "TARGET",
         [](ScriptRunner& r, const Line& line) {
             std::string error;
             GameObject* go = r.Resolve(line.words[1], error);
             if (!go) {
                 r.Fail(line, error);
                 return false;
             }
             // Look needs an eye to turn, and PlayerEye returns null when there is no player.
             if (!r.Player()) {
                 r.Fail(line, kNoPlayer);
                 return false;
             }
             if (!r.Look(go, error)) {
                 r.Fail(line, error);
                 return false;
             }
             return true;
         }},
        {"teleport", "TARGET",
         [](ScriptRunner& r, const Line& line) {
             std::string error;
             GameObject* go = r.Resolve(line.words[1], error);
             if (!go) {
                 r.Fail(line, error);
                 return false;
             }
             GameObject* p = r.Player();
             if (!p) {
                 r.Fail(line, kNoPlayer);
                 return false;
             }
             // Only the ground position is taken over; the player keeps the present height. A
             // player at height 0.9 sent to an object at (4, 2.5, -3) lands at (4, 0.9, -3). The
             // frame afterwards lets the game react before the next line runs.
             engine::Vec3 to = go->transform().position();
             to.y = p->transform().position().y;
             p->transform().SetPosition(to);
             r.Frame();
             return true;
         }},
        {"set", "pref KEY VALUE",
         [](ScriptRunner& r, const Line& line) {
             const auto& w = line.words;
             std::string key = Unquote(w[2]);
             double v;
             // The word is tested with its quotes still on, so `"5"` is stored as text and 5 as an
             // integer. Bare words such as true are stored as text too.
             if (!IsNumber(w[3], v)) {
                 r.world_.store().SetString(key, Unquote(w[3]));
                 return true;
             }
             // The store keeps 32-bit integers; a number beyond them is refused, not wrapped.
             if (!std::isfinite(v) || v <= -2147483649.0 || v >= 2147483648.0) {
                 r.Fail(line, "\"" + w[3] + "\" does not fit a stored number (a 32-bit integer)");
                 return false;
             }
             // The fraction is dropped: 2.7 is stored as 2. The limits above allow for this, as
             // 2147483647.5 passes and is cut to the largest int.
             r.world_.store().SetInt(key, static_cast<int>(v));
             return true;
         }},
        {"scene", "NAME",
         [](ScriptRunner& r, const Line& line) {
             auto& scenes = r.world_.sceneManager();
             // Taken before the load, so that a refusal during the frame below shows up as a
             // changed count and refusals from earlier loads are not mistaken for this one.
             const int refusedBefore = scenes.refusedLoads();
             if (!scenes.LoadScene(Unquote(line.words[1]))) {
                 r.Fail(line, scenes.lastError());
                 return false;
             }
             r.Frame();
             // The file is read at the end of the frame; a refused one leaves the old scene.
             if (scenes.refusedLoads() != refusedBefore) {
                 r.Fail(line, scenes.lastError());
                 return false;
             }
             return true;
         }},
        {"expect", "QUERY OP VALUE", [](ScriptRunner& r, const Line& line) { return r.ExpectOrUntil(line); }},
        {"until", "QUERY OP VALUE [timeout SECONDS]",
         [](ScriptRunner& r, const Line& line) { return r.ExpectOrUntil(line); }},
        {"print", "QUERY",
         [](ScriptRunner& r, const Line& line) {
             const auto& w = line.words;
             std::string query, error;
             for (size_t i = 1; i < w.size(); ++i) query += (i > 1 ? " " : "") + w[i];
             auto got = r.Query(query, error);
             // A query that fails prints its error in brackets and the command still succeeds, so
             // print affects neither count.
             r.out_ << query << " = "
                    << (got ? (got->is_string() ? got->get<std::string>() : got->dump()) : "(" + error + ")")
                    << std::endl;
             return true;
         }},
        {"screenshot", "FILE",
         [](ScriptRunner& r, const Line& line) {
             WindowRunner* win = WindowRunner::Active();
             if (!win) {
                 r.Fail(line, "screenshot needs a window (run without --headless, under a display)");
                 return false;
             }
             if (!win->SaveScreenshot(Unquote(line.words[1]))) {
                 r.Fail(line, "could not write " + Unquote(line.words[1]));
                 return false;
             }
             return true;
         }},
    };
    return table;
}

// Walks through the pattern and the line side by side, starting after the command's name. A part
// that begins with a lower-case letter must appear word for word; an upper-case one accepts any
// word. For "pref KEY VALUE", the line "set pref coins 5" fits and "set coins 5" fails on its
// first part. Extra words are accepted here, which lets a QUERY be longer than one word.
bool ScriptRunner::MatchesPattern(const Command& c, const Line& line) {
    std::istringstream in(c.pattern);
    std::string part;
    for (size_t at = 1; in >> part; ++at) {
        if (part.front() == '[') break;  // the rest is optional; its handler reads it
        if (at >= line.words.size()) return false;
        bool literal = std::islower(static_cast<unsigned char>(part.front()));
        if (literal && line.words[at] != part) return false;
    }
    return true;
}

// Expects at least one word on the line. Command names match exactly, including case. A line of
// the wrong shape fails with the usage text, and its handler is not called.
bool ScriptRunner::RunLine(const Line& line) {
    const std::string& cmd = line.words[0];
    for (const Command& c : Commands()) {
        if (cmd != c.name) continue;
        if (!MatchesPattern(c, line)) {
            Fail(line, std::string("usage: ") + c.name + " " + c.pattern);
            return false;
        }
        return c.run(*this, line);
    }
    Fail(line, "unknown command \"" + cmd + "\"");
    return false;
}

// Shared by click, press and release; any other value of `how` would act as a release.
bool ScriptRunner::PointerCommand(const Line& line, const std::string& how) {
    std::string error;
    GameObject* go = Resolve(line.words[1], error);
    if (!go) {
        Fail(line, error);
        return false;
    }
    bool reached = how == "click"   ? world_.events().Click(*go)
                   : how == "press" ? world_.events().Press(*go)
                                    : world_.events().Release(*go);
    // Runs whether or not the pointer got through, so the game has handled the event before the
    // next script line looks at the result.
    Frame();
    if (!reached) {
        Fail(line, go->Path() + " cannot be reached by the pointer (hidden, covered or not interactable)");
        return false;
    }
    return true;
}

// Handles both checks: they share one syntax and differ in that expect looks once while until
// keeps looking as frames go by. These are the two commands that add to the passed count.
bool ScriptRunner::ExpectOrUntil(const Line& line) {
    const auto& w = line.words;
    const std::string& cmd = w[0];
    std::string error;
    // QUERY is everything between the command and the operator.
    size_t opAt = 0;
    // Operators are compared with whole words, so they need white space on both sides. The first
    // one found splits the line; an operator inside quotes still carries its quotes and does not
    // match.
    static const std::vector<std::string> ops = {"==", "!=", "<=", ">=", "<", ">"};
    for (size_t i = 1; i < w.size(); ++i)
        if (std::find(ops.begin(), ops.end(), w[i]) != ops.end()) {
            opAt = i;
            break;
        }
    // opAt is 0 when there is no operator and 1 when nothing stands before it, so one test covers
    // both; the other half catches a missing value.
    if (opAt < 2 || opAt + 1 >= w.size()) {
        Fail(line, "usage: " + cmd + " QUERY OP VALUE");
        return false;
    }
    std::string query;
    for (size_t i = 1; i < opAt; ++i) query += (i > 1 ? " " : "") + w[i];
    auto want = ParseValue(w[opAt + 1]);
    if (!want) {
        Fail(line, "a value is a number, true, false or a \"quoted text\"");
        return false;
    }
    double timeout = kDefaultUntilTimeout;
    // In "until time > 5 timeout 10" the operator is word 2, so "timeout" is looked for at word 4
    // and its number at word 5.
    if (cmd == "until" && opAt + 3 < w.size() && w[opAt + 2] == "timeout") {
        std::string why;
        if (!ScriptAmount(w[opAt + 3], kMaxSeconds, timeout, why)) {
            Fail(line, "timeout needs seconds: " + why);
            return false;
        }
    }
    const std::string& op = w[opAt];
    // Judged on the state as it is now: no frame runs before or after the check.
    if (cmd == "expect") {
        auto got = Query(query, error);
        if (!got) {
            Fail(line, error);
            return false;
        }
        if (!Compare(*got, op, *want)) {
            Fail(line, "got " + Show(*got));
            return false;
        }
        ++passed_;
        return true;
    }
    // Rounded up, so a timeout shorter than one frame still gets one: 0.01 s is 0.6 of a frame and
    // becomes 1.
    int frames = static_cast<int>(std::ceil(timeout / kFrame));
    std::optional<json> got;
    // Checks once more than it steps, since the state is tested before the first frame and after
    // the last. With 60 s that is 3600 frames and 3601 checks; with a timeout of 0 it is a single
    // check.
    for (int i = 0; i <= frames; ++i) {
        got = Query(query, error);
        if (got && Compare(*got, op, *want)) {
            ++passed_;
            return true;
        }
        // An error that starts with "bad query" is one that waiting cannot cure, so the loop
        // stops. Any other error, such as an object that is not there yet, is tried again in the
        // next frame. New error texts have to keep to this split.
        if (!got && error.rfind("bad query", 0) == 0) break;
        // No frame after the last check, so the value in the message below is the one the world
        // still holds.
        if (i < frames) Frame();
    }
    Fail(line, "timed out after " + std::to_string(static_cast<int>(timeout)) + " s; " +
                   (got ? "last value " + Show(*got) : error));
    return false;
}

// ----------------------------------------------------------------------------------------
// Targets

GameObject* ScriptRunner::Player() const {
    // Looked up at each call and not remembered, so after a scene change the new scene's player is
    // found.
    GameObject* found = world_.FindWithTag("Player");
    return found;
}

// Null only when there is no player. Look turns the view by watching the direction this object
// faces.
GameObject* ScriptRunner::PlayerEye() const {
    GameObject* p = Player();
    if (!p) return nullptr;
    // The look ray starts at the player's camera; an object tagged "MainCamera" under the
    // player, else the player itself.
    for (auto* t : p->GetComponentsInChildren<engine::Transform>(false))
        if (t->gameObject().tag == "MainCamera") return &t->gameObject();
    return p;
}

// Reads any declared field through the writer that saving uses, so no code per component type is
// needed. A reference comes out as an object with an "$id"; it is turned into the name of the
// object it points to, or of the object that holds the component it points to, so scripts can
// compare it with text. A reference that leads nowhere reads as null.
std::optional<json> ScriptRunner::ReadField(engine::Component* c, const std::string& field,
                                            std::string& error) {
    const auto* f = c->type().FindField(field);
    if (!f) {
        error = "bad query: " + c->TypeName() + " has no field " + field;
        return std::nullopt;
    }
    // The ids in the written value are looked up in this same context below, so it has to live
    // until the reference has been followed.
    engine::SaveContext save;
    json v = f->write(c, save);
    if (v.is_object() && v.contains("$id")) {
        auto it = save.seen.find(v["$id"].get<uint64_t>());
        engine::Object* o = it == save.seen.end() ? nullptr : it->second->ptr;
        if (auto* go = dynamic_cast<GameObject*>(o)) return json(go->name);
        if (auto* comp = dynamic_cast<engine::Component*>(o)) return json(comp->gameObject().name);
        return json(nullptr);
    }
    return v;
}

// Finds the control that performs an operation without knowing the control types: it writes out
// every field of each enabled component on active objects and searches the arrays for an entry
// whose "op" matches. With a null `arg` any argument will do. Exactly one object must match; none
// or several is an error, so a script cannot press the wrong control by chance.
GameObject* ScriptRunner::FindOpControl(const std::string& op, const std::string* arg, std::string& error) {
    std::vector<GameObject*> found;
    world_.ForEachObject([&](GameObject& g) {
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components()) {
            if (!c->enabled()) continue;
            engine::SaveContext save;
            for (auto& f : c->type().fields) {
                json v = f.write(c.get(), save);
                if (!v.is_array()) continue;
                for (auto& call : v) {
                    // The object test comes first because value() throws on JSON that is not an
                    // object, and these arrays may hold anything.
                    if (!call.is_object() || call.value("op", "") != op) continue;
                    if (arg) {
                        if (!call.contains("arg")) continue;
                        const json& a = call["arg"];
                        std::string s = a.is_string() ? a.get<std::string>() : a.dump();
                        double x, y;
                        // The second comparison lets op:Buy(1) match an argument stored as 1.0,
                        // which differs as text but is equal as a number.
                        bool same = s == *arg || (IsNumber(s, x) && IsNumber(*arg, y) && x == y);
                        if (!same) continue;
                    }
                    // An object with two matching calls is listed once; otherwise it would be
                    // reported as several controls.
                    if (std::find(found.begin(), found.end(), &g) == found.end()) found.push_back(&g);
                }
            }
        }
    });
    if (found.empty()) {
        error = "no active control calls " + op + (arg ? "(" + *arg + ")" : "");
        return nullptr;
    }
    if (found.size() > 1) {
        error = "several active controls call " + op + (arg ? "(" + *arg + ")" : "") + ": " +
                found[0]->Path() + ", " + found[1]->Path();
        return nullptr;
    }
    return found[0];
}

// Turns the first step of a target into an object. The prefixes "op:", "tag:" and "@" are tried in
// turn, and whatever has none of them is taken as an object's name. On null, `error` says why.
GameObject* ScriptRunner::ResolveBase(const std::string& base, std::string& error) {
    if (base.rfind("op:", 0) == 0) {
        std::string refSpec = base.substr(3), arg;
        bool hasArg = false;
        // For "Buy(3)" the bracket is at 3 and the length is 6, so one character, "3", becomes the
        // argument and "Buy" the operation. hasArg keeps "Buy()", which asks for an empty
        // argument, apart from "Buy", which accepts any.
        if (auto open = refSpec.find('('); open != std::string::npos && refSpec.back() == ')') {
            arg = Unquote(refSpec.substr(open + 1, refSpec.size() - open - 2));
            refSpec = refSpec.substr(0, open);
            hasArg = true;
        }
        return FindOpControl(refSpec, hasArg ? &arg : nullptr, error);
    }
    if (base.rfind("tag:", 0) == 0) {
        std::string tag = base.substr(4);
        auto all = world_.FindGameObjectsWithTag(tag);
        if (all.empty()) {
            error = "no active object tagged \"" + tag + "\"";
            return nullptr;
        }
        GameObject* p = Player();
        // With no player to measure from, the first one listed is taken.
        if (!p) return all.front();
        GameObject* best = nullptr;
        float bestD = std::numeric_limits<float>::max();
        for (GameObject* g : all) {
            float d = glm::distance(g->transform().position(), p->transform().position());
            // The player is passed over, so the tag "Player" finds another object with that tag or
            // nothing. At equal distance the earlier one in the list stays.
            if (g != p && d < bestD) {
                bestD = d;
                best = g;
            }
        }
        if (!best) error = "no active object tagged \"" + tag + "\" but the player";
        return best;
    }
    if (base.rfind("@", 0) == 0) {
        std::string type = base.substr(1), field;
        // Split at the first dot: "@Door.target" means the object that the field target of a Door
        // refers to, while "@Door" means the object the Door sits on.
        if (auto dot = type.find('.'); dot != std::string::npos) {
            field = type.substr(dot + 1);
            type = type.substr(0, dot);
        }
        engine::Component* c = world_.FindObjectOfType(type, false);
        if (!c) c = world_.FindObjectOfType(type, true);
        if (!c) {
            error = "no " + type + " in the loaded scenes";
            return nullptr;
        }
        if (field.empty()) return &c->gameObject();
        const auto* f = c->type().FindField(field);
        if (!f) {
            error = "bad query: " + type + " has no field " + field;
            return nullptr;
        }
        engine::SaveContext save;
        json v = f->write(c, save);
        // Only a field that holds a reference can name an object; a number, a text or an unset
        // reference ends here.
        if (!v.is_object() || !v.contains("$id")) {
            error = type + "." + field + " is not set or not a reference";
            return nullptr;
        }
        engine::Object* o = save.seen[v["$id"].get<uint64_t>()]->ptr;
        if (auto* go = dynamic_cast<GameObject*>(o)) return go;
        if (auto* comp = dynamic_cast<engine::Component*>(o)) return &comp->gameObject();
        error = type + "." + field + " points at nothing";
        return nullptr;
    }
    // The name has to match exactly. Inactive objects are collected too, so that a hidden panel
    // can still be named in a query.
    std::vector<GameObject*> named;
    world_.ForEachObject([&](GameObject& g) {
        if (g.name == base) named.push_back(&g);
    });
    if (named.empty()) {
        error = "no object named \"" + base + "\"";
        return nullptr;
    }
    if (named.size() > 1) {
        // Prefer the one active object when the others are inactive copies (templates).
        std::vector<GameObject*> active;
        for (GameObject* g : named)
            if (g->activeInHierarchy()) active.push_back(g);
        if (active.size() == 1) return active.front();
        // Lets the exists query tell a name with several owners from one with none; a null result
        // alone does not say which it was.
        ambiguous_ = true;
        error = "\"" + base + "\" names " + std::to_string(named.size()) + " objects (" + named[0]->Path() +
                ", " + named[1]->Path() + "); add /Child steps or use a path";
        return nullptr;
    }
    return named.front();
}

// Follows a target step by step from its base: "Menu/Buttons/#1" starts at the object Menu, goes
// to its child Buttons and then to that one's second child, as indexes count from 0. Returns null
// with `error` set as soon as a step leads nowhere.
GameObject* ScriptRunner::Resolve(const std::string& target, std::string& error) {
    // Split into the base and its /Child or /#index steps; a '/' inside op:(...) is not a step.
    std::string t = Unquote(target);
    std::vector<std::string> steps;
    std::string cur;
    int depth = 0;
    for (char c : t) {
        if (c == '(') ++depth;
        if (c == ')') --depth;
        // In "op:Open(a/b)/Label" the first slash is at depth 1 and stays in the base; the second,
        // at depth 0, starts the step Label.
        if (c == '/' && depth == 0) {
            steps.push_back(cur);
            cur.clear();
        } else
            cur += c;
    }
    steps.push_back(cur);
    GameObject* go = ResolveBase(steps[0], error);
    // If the base was not found the loop does not run, and the error from ResolveBase stands.
    for (size_t i = 1; go && i < steps.size(); ++i) {
        const std::string& s = steps[i];
        engine::Transform* next = nullptr;
        if (s.empty()) {
            error = "empty step in " + t + " (a '/' needs a child name or #index after it)";
            return nullptr;
        }
        if (s[0] == '#') {
            const std::string digits = s.substr(1);
            // Nine digits at most, so that stoi cannot overflow: it would throw, and an exception
            // ends the whole run instead of failing this one line. Allowing digits alone also
            // rules out a negative index.
            if (digits.empty() || digits.size() > 9 ||
                !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
                error = "bad step " + s + " in " + t + " (#index takes a child number: #0, #1, ...)";
                return nullptr;
            }
            int idx = std::stoi(digits);
            // An index past the last child leaves `next` null and is reported below like a missing
            // name.
            if (idx < go->transform().childCount()) next = go->transform().GetChild(idx);
        } else
            next = go->transform().Find(s);
        if (!next) {
            error = go->Path() + " has no child " + s;
            return nullptr;
        }
        go = &next->gameObject();
    }
    return go;
}

// ----------------------------------------------------------------------------------------
// Queries

std::optional<json> ScriptRunner::Query(const std::string& query, std::string& error) {
    // Errors come in two kinds, and until depends on the difference: a text starting with "bad
    // query" means the query itself is wrong, any other that its answer is not available at the
    // moment.
    auto words = SplitScriptWords(query);
    if (words.empty()) {
        error = "bad query: empty";
        return std::nullopt;
    }
    const std::string& q = words[0];
    std::string arg = words.size() > 1 ? words[1] : "";
    if (q == "timescale") return json(engine::Time::timeScale());
    if (q == "time") return json(engine::Time::time());
    if (q == "scene") return json(world_.sceneManager().ActiveSceneName());
    if (q == "pref") {
        if (arg.empty()) {
            error = "bad query: pref KEY";
            return std::nullopt;
        }
        std::string key = Unquote(arg);
        static const std::string kNone = "\x01none";
        std::string s = world_.store().GetString(key, kNone);
        if (s != kNone) return json(s);
        return json(world_.store().GetInt(key, 0));
    }
    if (q == "count") {
        if (arg.empty()) {
            error = "bad query: count TypeName";
            return std::nullopt;
        }
        // Counts components, not objects: two on one object make 2. Disabled ones count as well,
        // but those about to be destroyed do not, so the number drops as soon as the game lets go
        // of them.
        int n = 0;
        world_.ForEachObject([&](GameObject& g) {
            if (!g.activeInHierarchy()) return;
            for (auto& c : g.components())
                if (c->type().IsA(arg) && !c->IsDestroyPending()) ++n;
        });
        return json(n);
    }
    if (q == "event") {
        if (arg.empty()) {
            error = "bad query: event EventName";
            return std::nullopt;
        }
        // "event Name" counts the events of that name; "event Name.Key" is the value of the
        // parameter Key in the last of them.
        std::string name = Unquote(arg);
        if (size_t dot = name.find('.'); dot != std::string::npos) {
            auto value = engine::EventLog::LastValue(name.substr(0, dot), name.substr(dot + 1));
            // Not a "bad query", because the event may still come; until goes on waiting for it.
            if (!value) {
                error = "no event " + name.substr(0, dot) + " with a parameter " + name.substr(dot + 1);
                return std::nullopt;
            }
            return json(*value);
        }
        return json(engine::EventLog::Count(name));
    }
    if (q == "field") {
        if (arg.size() < 2 || arg[0] != '@' || arg.find('.') == std::string::npos) {
            error = "bad query: field @Type.field";
            return std::nullopt;
        }
        // For "@Door.open" the dot is at 5, so the type is the four characters after the '@' and
        // the field is the rest, "open".
        std::string type = arg.substr(1, arg.find('.') - 1);
        std::string field = arg.substr(arg.find('.') + 1);
        engine::Component* c = world_.FindObjectOfType(type, false);
        if (!c) c = world_.FindObjectOfType(type, true);
        if (!c) {
            error = "no " + type + " in the loaded scenes";
            return std::nullopt;
        }
        return ReadField(c, field, error);
    }
    if (q == "exists") {
        // Whether the target is there now: a card that has closed, a car that has gone.
        if (arg.empty()) {
            error = "bad query: exists TARGET";
            return std::nullopt;
        }
        // Cleared first, because an earlier lookup may have left it set.
        ambiguous_ = false;
        std::string why;
        if (Resolve(arg, why)) return json(true);
        // Several objects with the name are neither a yes nor a no, so the query fails with the
        // list of paths instead of answering.
        if (ambiguous_) {
            error = why;
            return std::nullopt;
        }
        return json(false);
    }
    if (q == "active" || q == "visible" || q == "interactable" || q == "text") {
        if (arg.empty()) {
            error = "bad query: " + q + " TARGET";
            return std::nullopt;
        }
        GameObject* go = Resolve(arg, error);
        if (!go) return std::nullopt;
        if (q == "active") return json(go->activeInHierarchy());
        // The first component with a field called "text" answers, whatever its type.
        if (q == "text") {
            for (auto& c : go->components())
                if (c->type().FindField("text")) return ReadField(c.get(), "text", error);
            error = go->Path() + " has no text";
            return std::nullopt;
        }
        // Visible here means: active, with each drawing component enabled and not fully
        // transparent, and no disabled Canvas on the object or above it. An object that has no
        // drawing component passes. Whether it is on screen or behind something else is not
        // considered.
        auto visible = [&](GameObject* g) {
            if (!g->activeInHierarchy()) return false;
            bool drawable = false;
            for (auto& c : g->components()) {
                const auto& t = c->type();
                if (t.IsA("Graphic") || t.IsA("MeshRenderer") || t.IsA("SpriteRenderer") ||
                    t.IsA("LineRenderer")) {
                    if (!c->enabled()) return false;
                    drawable = true;
                    if (const auto* f = t.FindField("color")) {
                        engine::SaveContext s;
                        json col = f->write(c.get(), s);
                        // The fourth number of a color is its opacity; anything up to 0.001 counts
                        // as not drawn.
                        if (col.is_array() && col.size() == 4 && col[3].get<double>() <= 0.001) return false;
                    }
                }
            }
            // Starts at the object itself and climbs to the root, since a Canvas further up
            // governs what is drawn below it.
            for (GameObject* p = g; p; p = p->ParentObject())
                for (auto& c : p->components())
                    if (c->type().IsA("Canvas") && !c->enabled()) return false;
            (void)drawable;
            return true;
        };
        bool vis = visible(go);
        if (q == "visible") return json(vis);
        // A control's own word, which counts the controls it sits in (a locked group).
        if (const auto* control = go->GetComponent<engine::Selectable>())
            return json(vis && control->IsInteractable());
        // For components that are not a Selectable but have an "interactable" field of their own.
        // The first of them decides, and it must be enabled with the field set to true.
        for (auto& c : go->components())
            if (const auto* f = c->type().FindField("interactable")) {
                engine::SaveContext s;
                json v = f->write(c.get(), s);
                return json(vis && c->enabled() && v.is_boolean() && v.get<bool>());
            }
        // An object with nothing to interact with is simply not interactable; that is an answer
        // and not an error.
        return json(false);
    }
    error = "bad query: unknown query \"" + q + "\"";
    return std::nullopt;
}

// ----------------------------------------------------------------------------------------
// Ordinary movement and look input

bool ScriptRunner::Look(GameObject* target, std::string& error) {
    // Each round measures how far the view is off, sets the axes in proportion and runs a frame,
    // so the game's own look code does the turning. It gives up after 600 frames, which is 10 s of
    // game time.
    GameObject* eye = PlayerEye();
    engine::Input& in = world_.input();
    // Closed loop on the look axes: feed "Mouse X"/"Mouse Y" until the camera faces the target.
    float gainX = 0.05f, gainY = 0.05f;
    // Larger than any possible angle, so the first round cannot take its error for a worsening and
    // reverse an axis.
    float lastYawErr = 1e9f, lastPitchErr = 1e9f;
    for (int frame = 0; frame < 600; ++frame) {
        engine::Vec3 from = eye->transform().position();
        engine::Vec3 to = target->transform().position() - from;
        if (glm::length(to) < 1e-4f) return true;
        engine::Vec3 fwd = eye->transform().forward();
        // Yaw is 0 when facing -Z and 90 degrees when facing -X. The difference goes through
        // DeltaAngle because angles wrap: from 170 to -170 plain subtraction gives -340 where a
        // turn of 20 is meant.
        float yawNow = std::atan2(-fwd.x, -fwd.z), yawWant = std::atan2(-to.x, -to.z);
        float yawErr = engine::math::DeltaAngle(glm::degrees(yawNow), glm::degrees(yawWant));
        // Rounding can leave the y of a unit vector a little above 1, for which asin returns NaN;
        // hence the clamp.
        float pitchNow = glm::degrees(std::asin(std::clamp(fwd.y, -1.0f, 1.0f)));
        float pitchWant = glm::degrees(std::asin(std::clamp(glm::normalize(to).y, -1.0f, 1.0f)));
        float pitchErr = pitchWant - pitchNow;
        if (std::fabs(yawErr) < kLookToleranceDeg && std::fabs(pitchErr) < kLookToleranceDeg) {
            // Set back to zero before leaving, so the last deflection is not carried into the
            // commands that follow.
            in.SetAxisOverride("Mouse X", 0);
            in.SetAxisOverride("Mouse Y", 0);
            return true;
        }
        // If an input made the error worse, the axis runs the other way round.
        if (std::fabs(yawErr) > std::fabs(lastYawErr) + 0.01f) gainX = -gainX * 0.5f;
        // The gain is turned round and halved, from 0.05 to -0.025, so that a view swinging past
        // the target settles down as well. The margin of 0.01 degrees ignores jitter. Each axis is
        // judged on its own.
        if (std::fabs(pitchErr) > std::fabs(lastPitchErr) + 0.01f) gainY = -gainY * 0.5f;
        lastYawErr = yawErr;
        lastPitchErr = pitchErr;
        // At the starting gain an error of 5 degrees gives a deflection of 0.25, and from 20
        // degrees on the axis is at its full 1. The push weakens as the target comes near.
        in.SetAxisOverride("Mouse X", std::clamp(-yawErr * gainX, -1.0f, 1.0f));
        in.SetAxisOverride("Mouse Y", std::clamp(pitchErr * gainY, -1.0f, 1.0f));
        Frame();
    }
    in.SetAxisOverride("Mouse X", 0);
    in.SetAxisOverride("Mouse Y", 0);
    error = "could not turn the view to " + target->Path();
    return false;
}

// Steers the player with the movement axes until the target is within reach, so walls and the
// game's own movement rules apply. The caller has checked that there is a player and a target.
bool ScriptRunner::WalkTo(GameObject* targetObject, float within, std::string& error) {
    GameObject* player = Player();
    // The target may go while the walk is under way (a car driving off).
    engine::Ref<GameObject> target(targetObject);
    // Kept as text now, because the object may no longer exist when the error message needs its
    // path.
    const std::string targetPath = targetObject->Path();
    engine::Input& in = world_.input();
    // With a navigation mesh the walk goes round walls and through doors: corner by corner
    // along the planned route, then straight at the target (which may have moved since).
    std::vector<engine::Vec3> corners;
    // Without a surface, a mesh or a route, `corners` stays empty and the walk heads straight for
    // the target.
    if (engine::NavMeshSurface* surface = engine::NavMeshSurface::Active(world_))
        if (engine::NavMesh* mesh = surface->navMesh()) {
            engine::NavMeshPath route;
            // The first and last corners are the start and the goal, so only those between are
            // kept: of A, B, C, D the walk uses B and C. A route of two corners is a straight line
            // and needs none. The route is planned once, at the start.
            if (mesh->CalculatePath(player->transform().position(), target->transform().position(), route) &&
                route.corners.size() > 2)
                corners.assign(route.corners.begin() + 1, route.corners.end() - 1);
        }
    size_t next = 0;
    int frames = static_cast<int>(kWalkTimeout / kFrame);
    for (int i = 0; i < frames; ++i) {
        auto toward = [&](const engine::Vec3& goal) {
            engine::Vec3 v = goal - player->transform().position();
            // Height is left out, so an object on a high shelf counts as reached from the floor
            // beneath it.
            v.y = 0;
            return v;
        };
        // Tested in every round before the target is used, since any frame may have destroyed it.
        if (!target) {
            in.SetAxisOverride("Horizontal", 0);
            in.SetAxisOverride("Vertical", 0);
            error = "the walk's target " + targetPath + " went away";
            return false;
        }
        while (next < corners.size() && glm::length(toward(corners[next])) <= kCornerReach) ++next;
        engine::Vec3 d = toward(next < corners.size() ? corners[next] : target->transform().position());
        // `within` applies to the target alone, and only after the last corner; otherwise a target
        // close by on the far side of a wall would end the walk too early.
        if (next == corners.size() && glm::length(d) <= within) {
            in.SetAxisOverride("Horizontal", 0);
            in.SetAxisOverride("Vertical", 0);
            // One frame with the axes at zero, so the game has seen the player let go before the
            // next command starts.
            Frame();
            return true;
        }
        // Walk in the player's own frame: forward/back and strafe toward the target.
        engine::Vec3 f = player->transform().forward(), r = player->transform().right();
        // Flattened so that a player looking up or down still walks along the ground; the
        // shortened vectors are brought back to unit length below.
        f.y = r.y = 0;
        engine::Vec3 dir = glm::normalize(d);
        float v = glm::dot(dir, glm::normalize(f)), h = glm::dot(dir, glm::normalize(r));
        // Scales the pair so that the larger axis is at full deflection. A target 45 degrees to
        // the right gives 0.707 on both and so 1 and 1; at 30 degrees, 0.866 and 0.5 become 1 and
        // about 0.58. The direction stays the same.
        float m = std::max(std::fabs(v), std::fabs(h));
        in.SetAxisOverride("Vertical", v / m);
        in.SetAxisOverride("Horizontal", h / m);
        Frame();
    }
    // Out of time: the axes are released here too, or the player would walk on during the rest of
    // the script.
    in.SetAxisOverride("Horizontal", 0);
    in.SetAxisOverride("Vertical", 0);
    error = "did not reach " + targetPath + " within " + std::to_string(within) + " m in " +
            std::to_string(static_cast<int>(kWalkTimeout)) + " s";
    return false;
}

}  // namespace app
