#pragma once

#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace engine {

// The one way our own JSON files (scenes, prefabs, settings, animators, player settings) are
// read: within limits of size and nesting, comments allowed, and every failure (bad syntax,
// a number too large for a double, nesting too deep) a message naming the file and the
// place instead of an exception.
class JsonText {
  public:
    static constexpr size_t kMaxBytes = 16u << 20;
    // Levels of arrays and objects; our deepest scene uses 16.
    static constexpr int kMaxDepth = 256;

    // Null with `error` ("<origin>: line 3, column 7: ...") when `text` is not one JSON value
    // within the limits.
    static std::optional<nlohmann::json> Parse(const std::string& text, const std::string& origin,
                                               std::string* error);
};

}  // namespace engine
