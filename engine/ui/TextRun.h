#pragma once

#include <string>

#include "engine/core/Color.h"

namespace engine {

// A stretch of a label's text that draws in one style.
struct TextRun {
    std::string text;       // plain text, may contain '\n'
    Color color;            // meaningful when hasColor
    bool hasColor = false;  // false: the label's own colour
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the label's font size

    bool operator==(const TextRun&) const = default;
};

}  // namespace engine
