#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/TextRun.h"

namespace engine {

// Label mark-up: <color=#RRGGBB>, <color=#RRGGBBAA>, <color=red> (optionally quoted),
// <b>, <i>, <size=N>, each closed by its </...> tag, nested freely. Anything that is not a
// well-formed known tag, or a closing tag that matches no open one, stays in the text as
// written, so a stray '<' never makes text disappear. An unclosed tag lasts to the end.
class RichText {
  public:
    // Runs in order; neighbouring runs of the same style are merged; no empty runs.
    static std::vector<TextRun> Parse(std::string_view markup);
    // The text with every recognised tag removed.
    static std::string Strip(std::string_view markup);
};

}  // namespace engine
