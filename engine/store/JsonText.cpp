#include "engine/store/JsonText.h"

namespace engine {

using nlohmann::json;

namespace {

// "[json.exception.parse_error.101] parse error at line 1, column 3: ..." reads better
// without the library's tag.
std::string Plain(const std::string& what) {
    if (what.rfind("[json.exception.", 0) == 0)
        if (size_t close = what.find("] "); close != std::string::npos) return what.substr(close + 2);
    return what;
}

}  // namespace

std::optional<json> JsonText::Parse(const std::string& text, const std::string& origin, std::string* error) {
    auto fail = [&](const std::string& why) -> std::optional<json> {
        if (error) *error = origin + ": " + why;
        return std::nullopt;
    };
    if (text.size() > kMaxBytes)
        return fail("file of " + std::to_string(text.size()) + " bytes is larger than the limit of " +
                    std::to_string(kMaxBytes) + " bytes");
    // The library parses without recursion, but copying, comparing and printing a value
    // recurse, so a file nested thousands deep is refused before it is built.
    bool tooDeep = false;
    json::parser_callback_t limit = [&](int depth, json::parse_event_t event, json&) {
        if ((event == json::parse_event_t::object_start || event == json::parse_event_t::array_start) &&
            depth >= kMaxDepth)
            tooDeep = true;
        return !tooDeep;
    };
    try {
        json j = json::parse(text, limit, /*allow_exceptions=*/true, /*ignore_comments=*/true);
        if (tooDeep) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return j;
    } catch (const json::out_of_range& e) {
        // The parser reports a number beyond a double's range this way (1e309).
        return fail(Plain(e.what()) + " (a number too large)");
    } catch (const json::exception& e) {
        if (tooDeep) return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return fail(Plain(e.what()));
    }
}

}  // namespace engine
